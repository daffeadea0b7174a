#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveInputData.h"
#include "game/ui/settings/SettingsPanel.h"

namespace game {

class InputSetup;

// The controls screen: the controller, touch, gearbox, steering and steering-curve modes, the
// steering smoothing, and below them the binding rows of every control. Starting a binding on a
// row offers the apply button; the bindings reach the level's input at its next start.
class SettingsMenuControls : public SettingsPanel {
  public:
    engine::Ref<engine::Dropdown> controllerMode;
    engine::Ref<engine::Dropdown> touchMode;
    engine::Ref<engine::Dropdown> gearboxMode;
    engine::Ref<engine::Dropdown> steeringMode;
    engine::Ref<engine::Dropdown> steeringCurve;
    engine::Ref<engine::Toggle> useSteeringSmooth;
    engine::Ref<InputSetup> inputSetup;

    static SettingsMenuControls* Create(engine::Transform* parent);

    void LoadSavedOptions();
    // The bindings of every row of the scene, in the order the scene search finds the rows.
    SaveInputData uiToButtonsMap() const;
    void OnButtonApply();

  protected:
    void SetUp() override { BuildMenus(); }
    void Showing() override { LoadSavedOptions(); }

  private:
    void BuildMenus();
    void ShowStoredBindings(const SaveInputData& mapping);
};

}  // namespace game
