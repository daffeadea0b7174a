#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the settings screens are built: the controls screen that hosts the binding
// rows, as far as its apply button.
class SettingsMenuControls : public engine::Behaviour {
  public:
    bool applyButtonShown = false;

    void RefreshApplyButton() { applyButtonShown = true; }
};

}  // namespace game
