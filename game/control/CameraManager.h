#pragma once

#include "engine/core/Core.h"
#include "game/control/FirstPersonController.h"
#include "game/core/Singleton.h"

namespace game {

// Minimal form until the level cameras are built: the walker the camera manager holds.
class CameraManager : public Singleton<CameraManager> {
  public:
    engine::Ref<FirstPersonController> firstPersonController;
};

}  // namespace game
