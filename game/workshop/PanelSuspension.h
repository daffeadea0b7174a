#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/dealer/PointPartSelectorType.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

enum class SuspensionMode { Truck = 0, Trailer = 1 };

// One axle's ride-height slider: its value is ten times the axle's height setting (0..1).
struct AxleSlider {
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> axleName, valueText;
    int axleIndex = 0;
    bool isFinishedAdjustment = true;
    int startingValue = 0;        // the slider value paid for, tenths of the height setting
    float normalizedValue = 0.0f;  // slider value / 10, height setting 0..1
};

// The workshop's suspension panel: a slider per axle of the truck or the trailer, previewed on the
// live vehicle as it moves, one price for keeping every new height. Closed unpaid, every axle drives
// back to the height it was opened with before the workshop's buttons return. While open it owns
// the workshop screen and holds the truck on its park brake.
class PanelSuspension : public Singleton<PanelSuspension> {
  public:
    static constexpr int kSliderMax = 10;           // height setting 1.0
    static constexpr float kPreviewSpeed = 0.8f;    // height setting per second

    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Transform> sliderContainer;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buttonBuy, buttonDefault, buttonClose;
    engine::Ref<engine::GameObject> bonusImage;
    std::vector<AxleSlider> axleSliders;
    bool shouldForcePhysics = false;
    SuspensionMode mode = SuspensionMode::Truck;
    PointPartSelectorType openedType = PointPartSelectorType::Body;
    int price = 0;  // whole money units, fixed at opening
    int axlesAmount = 0;
    int axlesUnpaidToInitialCount = 0;

    static PanelSuspension* Ensure();

    bool IsOpen() const;
    // From the truck's body point (`Body`) or the trailer's (`BodyTrailer`).
    void Open(PointPartSelectorType from);
    void OnClickApply();
    void OnClickDefault();
    void OnClickClose() { Close(); }
    void OnConfirmApply();
    void Close();
    int GetFinalPrice();
    bool HasUnpaidMod() const;
    void TurnOffPanelTaller();
    void TurnOnPanelTaller(bool checkAxlesPositions);
    // Whether the axles are still driving back after an unpaid close.
    bool IsReturning() const { return returning_; }

    void FixedUpdate() override;

  private:
    float* AxleHeight(int index) const;
    void BuildSliders();
    void SetParkBrake(bool on);
    bool discounted_ = false;
    bool returning_ = false;
};

}  // namespace game
