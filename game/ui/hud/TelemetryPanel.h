#pragma once

#include <array>

#include "engine/core/Core.h"
#include "game/presentation/VehicleTelemetry.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The drawing of the telemetry panel at the HUD's lower left: the page's figure with its unit, the
// clock and outside temperature, the five bars with the oil and overheat warnings, the bonus
// indicators, and the tyre and brake diagrams. It redraws from `VehicleTelemetry` every frame and
// hands the panel's tap to it.
class TelemetryPanel : public engine::Behaviour {
  public:
    // Builds the panel under `parent` (the HUD's driving panel set).
    static TelemetryPanel* Create(engine::Transform* parent);

    void Update() override;
    // What the HUD tells the panel each frame: whether its driving panel is up.
    void SetDrivingPanelUp(bool up) { drivingPanelUp_ = up; }
    // The model it draws, found by the HUD once the level's truck is there (none on the test ground).
    void Bind(VehicleTelemetry* telemetry) { telemetry_ = telemetry; }

    engine::Ref<engine::Text> valueText, unitText, hourText, tempText;
    engine::Ref<engine::Image> pageIcon, background;

    // The five bonus indicators, for the lesson that shows them one by one.
    struct BonusIndicators {
        engine::Image *time = nullptr, *crash = nullptr, *respect = nullptr, *loadPerfect = nullptr,
                      *unloadPerfect = nullptr;
    };
    BonusIndicators Bonus() const {
        return {timeBonusFill_.get(), bonusLamps_[1].get(), bonusLamps_[0].get(), bonusLamps_[2].get(),
                bonusLamps_[3].get()};
    }

  private:
    struct Bar {
        engine::Ref<engine::Image> fill;
        engine::Ref<engine::Image> icon;
    };
    struct TyreColumn {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> left, right, leftTwin, rightTwin, diff;
        engine::Ref<engine::Text> leftText, rightText;
    };

    void Build();
    void DrawFigures(const VehicleTelemetry& t);
    void DrawBars(const VehicleTelemetry& t);
    void DrawBonus(const VehicleTelemetry& t);
    void DrawTyres(const VehicleTelemetry& t);

    engine::Ref<engine::GameObject> figures_, tyres_, bonus_;
    Bar rpm_, fuel_, premium_, oil_, coolant_;
    std::array<engine::Ref<engine::Image>, 4> bonusLamps_;  // respect, safe, load, unload
    engine::Ref<engine::Image> timeBonusFill_;
    std::array<TyreColumn, VehicleTelemetry::kAxleRows> columns_;
    engine::Ref<engine::Image> brakeFill_, tyresVehicleIcon_;
    engine::Ref<engine::Text> brakeText_;
    bool drivingPanelUp_ = true;
    engine::Ref<VehicleTelemetry> telemetry_;
};

}  // namespace game
