#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/dealer/PointPartSelectorType.h"
#include "game/ui/framework/Window.h"
#include "game/workshop/PropActionType.h"
#include "game/workshop/PartIconLoads.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class EngineSpecs;
class PointPartSelector;
class PropAction;
class TyreSpecs;

// The workshop's first list of what a tapped part point offers: title entries with the part's
// picture and button entries, by where the truck stands (the fuel's charge and the engine's coolant
// and oil at a pump, the engine's and tyre's inspection at a workshop). A refill hides the list and
// the way back to the truck until its pour window closes. Reached from the pump panel's "Actions";
// while it is open a tapped truck point shows its own entries.
class ActionsMenu : public Window {
  public:
    struct Entry {
        std::string text;
        bool button = false;                  // a button entry (else a title with a picture)
        engine::Ref<engine::GameObject> object;  // the entry as shown
    };

    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Button> btnBackToTruck;
    engine::Ref<PropAction> fuelAction, fuelPremiumAction, oilAction, coolantAction;
    engine::Ref<PointPartSelector> selectedPart;
    engine::Ref<engine::Image> icon;  // the picture of the last title entry
    std::vector<Entry> entries;       // as shown, in order

    // The level's menu, built the first time.
    static ActionsMenu* Ensure();
    static ActionsMenu* Existing() { return built_.get(); }

    void OnEnable() override;
    void OnDisable() override;

    void Display(PointPartSelector& point);
    void SetupForEngine(const EngineSpecs& specs);
    void SetupForTyre(const TyreSpecs& specs);
    engine::Image* CreateTitleAction(const std::string& text, std::shared_ptr<engine::Sprite> picture);
    engine::Button* CreateButtonAction(const std::string& text, std::function<void()> action);
    void OnClickChargeFuel();
    void OnClickChargeOil();
    void OnClickChargeCoolant();
    void OnClickInspectPart();
    void ShowActions();
    void HideActions();
    void ClearActions();
    void UnloadAssets();
    // The button entry `index` of `entries`, as a tap presses it; false when it is no button.
    bool OnClickEntry(size_t index);
    void OnClickBackToTruck();
    // The truck points it has entries for: the fuel tank and the engine, the tyres and the parts.
    void ShowPoints();
    bool IsOpen() const;
    size_t IconLoads() const { return loads_.Count(); }

  private:
    // The truck's points the list has entries for.
    static constexpr PointPartSelectorType kListed[] = {
        PointPartSelectorType::Fuel,         PointPartSelectorType::Engine, PointPartSelectorType::Battery,
        PointPartSelectorType::Gearbox,      PointPartSelectorType::Differential, PointPartSelectorType::Rim,
        PointPartSelectorType::Tyre};
    static bool Lists(PointPartSelectorType type);
    void StartRefill(PropAction* action);
    void ChargeAtHood(PropActionType fluid);
    bool refilling_ = false;  // a refill it opened is running
    std::vector<std::function<void()>> actions_;  // per entry; empty for titles
    PartIconLoads loads_;
    engine::EventHandle refillClosed_, leftWalker_, tapped_;
    static inline engine::Ref<ActionsMenu> built_;
};

}  // namespace game
