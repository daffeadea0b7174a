/*
 * Builds the pump's choice box once and moves between that box and the two pours. Ensure hands
 * back a new panel with its box hidden; Open shows the box, and picking a fuel opens that
 * PropAction and hides the box again. Close shuts the actions menu, both pours and the box.
 */
#include "game/workshop/PanelSurtidor.h"

#include "engine/ui/Button.h"
#include "game/workshop/ActionsMenu.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/PourPanelLook.h"
#include "game/workshop/PropAction.h"

namespace game {

PanelSurtidor* PanelSurtidor::Ensure() {
    if (PanelSurtidor* panel = Existing()) return panel;
    engine::GameObject* box = nullptr;
    engine::GameObject* canvas = PourPanelLook::Canvas("PanelSurtidor", box);
    auto* panel = canvas->AddComponent<PanelSurtidor>();
    panel->botones = box;
    PourPanelLook::Choice(box->transform(), "fuel", "Fuel", 0)->onClick += [panel] { panel->OnClickChargeFuel(); };
    PourPanelLook::Choice(box->transform(), "premium_fuel", "Premium fuel", 1)->onClick +=
        [panel] { panel->OnClickChargeFuelPremium(); };
    PourPanelLook::Choice(box->transform(), "part_actions", "Actions", 2)->onClick += [panel] { panel->OnClickActions(); };
    panel->fuelAction = PourPanelLook::Action(canvas->transform(), PropActionType::ChargeFuel, "fuel", "Fuel");
    panel->fuelPremiumAction =
        PourPanelLook::Action(canvas->transform(), PropActionType::ChargeFuelPremium, "premium_fuel", "Premium fuel");
    box->SetActive(false);
    return panel;
}

// The panel's own object stays active after Close, so it can't tell. Once a fuel is picked the box
// is hidden, yet the panel still counts as open through that fuel's action.
bool PanelSurtidor::IsOpen() const {
    const engine::GameObject* box = botones.get();
    return (box && box->activeSelf()) || (fuelAction && fuelAction->IsOpen()) ||
           (fuelPremiumAction && fuelPremiumAction->IsOpen());
}

void PanelSurtidor::Open() {
    gameObject()->SetActive(true);
    if (engine::GameObject* box = botones.get()) box->SetActive(true);
}

void PanelSurtidor::OnClickChargeFuel() {
    if (PropAction* action = fuelAction.get()) action->Open();
    if (engine::GameObject* box = botones.get()) box->SetActive(false);
}

void PanelSurtidor::OnClickChargeFuelPremium() {
    if (PropAction* action = fuelPremiumAction.get()) action->Open();
    if (engine::GameObject* box = botones.get()) box->SetActive(false);
}

// Leaves the choice box active, unlike the two fuel handlers.
void PanelSurtidor::OnClickActions() {
    ActionsMenu* menu = ActionsMenu::Ensure();
    menu->Open();
    menu->ShowPoints();
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck())
        for (const auto& ref : selector->points)
            if (PointPartSelector* point = ref.get(); point && point->type == PointPartSelectorType::Fuel) {
                // The first fuel point in the selector's order wins. With no selector or no fuel
                // point the menu stays open and nothing is displayed from here.
                menu->Display(*point);
                break;
            }
}

void PanelSurtidor::Close() {
    // Existing rather than Ensure, so that closing doesn't build a menu nobody opened.
    if (ActionsMenu* menu = ActionsMenu::Existing(); menu && menu->IsOpen()) menu->Close();
    if (PropAction* action = fuelAction.get()) action->Close();
    if (PropAction* action = fuelPremiumAction.get()) action->Close();
    if (engine::GameObject* box = botones.get()) box->SetActive(false);
}

}  // namespace game
