#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/truck/FloatEvent.h"
#include "game/ui/framework/Window.h"
#include "game/workshop/PartIconLoads.h"
#include "game/workshop/RepairRefillType.h"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class UIBarIcon;
class UIPartSpecs;
class Vehicle;
class Wheel;

// The confirmation window of one workshop service on one sub-part: what it is, a bar following the
// part live, the question with the live price, and Yes, No and Back. Yes charges (nothing for a
// company truck; nothing happens when the player cannot pay), does the work and says "done"; the
// next price is then 0 and only Back stays.
class WindowPartRepairRefill : public Window {
  public:
    engine::Ref<engine::Text> title, question;
    engine::Ref<engine::Transform> contentList, buttonList;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<engine::Button> btnYes, btnNo, btnBack;
    engine::Ref<UIBarIcon> bar;
    engine::Ref<UIPartSpecs> partSpecs;  // the part's icon over its explanation
    std::string questionText;
    TruckPartType truckPartType = TruckPartType::AirFilter;
    RepairRefillType refillType = RepairRefillType::Repair;
    float price = 0.0f;  // money Yes charges
    bool done = false;

    // The level's window, built the first time and held by the UI hub as its repair window.
    static WindowPartRepairRefill* Ensure();

    // Fills the window for one service; `barReading` is the part's live value for the bar, `wheel`
    // the tyre a patch mends, `icon` the part's picture (when null, the sub-part's own picture, or
    // its drawn symbol where that is missing).
    void Display(const std::string& heading, const std::string& questionLine, const std::vector<std::string>& specs,
                 float startPrice, FloatEvent* barReading, RepairRefillType type, TruckPartType part,
                 Wheel* wheel = nullptr, std::shared_ptr<engine::Sprite> icon = nullptr);
    void UpdatePrice();
    void OnClickYes();
    void OnClickNo();

    void Update() override;

  private:
    void ShowPriceLine();
    // The sub-part's picture: the engine's pieces from the shared icons; the oil, the coolant, the
    // patched tyre, the battery and the final drive by their fitted model.
    std::shared_ptr<engine::Sprite> PictureOf(TruckPartType part);
    PartIconLoads icons_;
    engine::Ref<Vehicle> vehicle_;
    Wheel* wheel_ = nullptr;  // one of vehicle_'s wheels, used only while vehicle_ lives
    static inline engine::Ref<WindowPartRepairRefill> built_;
};

}  // namespace game
