#pragma once

#include "game/control/InputSetupHost.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the settings screens are built: the controls screen that hosts the binding
// rows, as far as its apply button.
class SettingsMenuControls : public InputSetupHost {
  public:
    bool applyButtonShown = false;

    void RefreshApplyButton() override {
        applyButtonShown = true;
        StandIn::NotBuiltYet("SettingsMenuControls", "the apply button is not drawn");
    }
};

}  // namespace game
