#pragma once

#include "engine/core/Core.h"

namespace game {

// Loads and applies the stored settings for a drive-test run that did not come through the boot,
// so the window plays at the player's (or the auto-detected) graphics preset. It waits for the
// first frame: only then is the renderer open, and the auto-detection needs to know its device.
class DriveTestSettingsLoader : public engine::Behaviour {
  public:
    void Start() override;
};

}  // namespace game
