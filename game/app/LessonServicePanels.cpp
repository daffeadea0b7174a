/*
 * Gives the lesson runner direct references to the buttons, pour objects and close buttons of the
 * pump and engine-bay panels. Registering stores a function in the runner's static hook; when that
 * hook is called, it obtains both panels and fills in the fields of the runner it is passed. A
 * missing piece becomes a null field.
 */
#include "game/app/LessonServicePanels.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PanelSurtidor.h"
#include "game/workshop/PropAction.h"

namespace game {

namespace {

// The panel's choices in their order on the panel.
std::vector<engine::Button*> Choices(const engine::Ref<engine::GameObject>& box) {
    return box ? box->GetComponentsInChildren<engine::Button>(true) : std::vector<engine::Button*>{};
}

engine::GameObject* PourOf(const engine::Ref<PropAction>& action) { return action ? action->gameObject() : nullptr; }

// Null stands for both a missing action and an action without a close button.
engine::Button* CloseOf(const engine::Ref<PropAction>& action) { return action ? action->closeButton.get() : nullptr; }

void FindServicePanels(UITutorial2& runner) {
    PanelSurtidor* pump = PanelSurtidor::Ensure();
    PanelCapot* bay = PanelCapot::Ensure();
    runner.panelSurtidor = pump->botones;
    runner.panelCapot = bay->botones;
    const std::vector<engine::Button*> fuels = Choices(pump->botones), fluids = Choices(bay->botones);
    runner.btnNafta = fuels.empty() ? nullptr : fuels.front();
    // Position alone tells the fluids apart: the first button is taken as oil, the second as
    // coolant. With one button, btnAceite is set and btnAgua is null; swapping the two on the
    // panel would swap them in the lessons.
    runner.btnAceite = fluids.empty() ? nullptr : fluids[0];
    runner.btnAgua = fluids.size() < 2 ? nullptr : fluids[1];
    runner.panelFuelAction = PourOf(pump->fuelAction);
    runner.panelOilAction = PourOf(bay->oilAction);
    runner.panelCoolantAction = PourOf(bay->coolantAction);
    runner.btnCloseNaftaGauge = CloseOf(pump->fuelAction);
    runner.btnCloseAceiteGauge = CloseOf(bay->oilAction);
    runner.btnCloseAguaGauge = CloseOf(bay->coolantAction);
    // The search keeps a repeated call on the same runner from listing a panel twice, and entries
    // already in the list stay.
    for (engine::Transform* panel : {pump->transform(), bay->transform()})
        if (std::find(runner.panelsToBlockButtons.begin(), runner.panelsToBlockButtons.end(),
                      engine::Ref<engine::Transform>(panel)) == runner.panelsToBlockButtons.end())
            runner.panelsToBlockButtons.emplace_back(panel);
}

}  // namespace

// No panel is touched here; that waits until the hook is called.
void LessonServicePanels::Register() { UITutorial2::findServicePanels = FindServicePanels; }

void LessonServicePanels::Unregister() { UITutorial2::findServicePanels = nullptr; }

}  // namespace game
