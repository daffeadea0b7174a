#pragma once

#include "engine/core/Core.h"

namespace game {

// The settings screen that hosts the binding screen: told when a binding starts, so that it offers
// its apply button. The controls screen of the settings (SettingsMenuControls) is the one host.
class InputSetupHost : public engine::Behaviour {
  public:
    virtual void RefreshApplyButton() = 0;
};

}  // namespace game
