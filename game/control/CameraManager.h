#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "game/control/FirstPersonController.h"
#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the level cameras are built: the walker the camera manager holds, the level
// camera and its current position (0 cockpit, 1 dashboard, 2 stereo, 3 GPS, 4 right mirror,
// 5 outside chase).
class CameraManager : public Singleton<CameraManager> {
  public:
    static constexpr int kCockpit = 0;
    static constexpr int kOutside = 5;

    engine::Ref<FirstPersonController> firstPersonController;
    engine::Ref<engine::Camera> cameraGame;
    int currentPosition = kOutside;
    int recenters = 0;

    bool IsFirstPerson() const { return firstPersonController && firstPersonController->isActive; }
    void SetCam(int position) {
        NotMoved();
        currentPosition = position;
    }
    void RecenterCamera() {
        NotMoved();
        ++recenters;
    }

  private:
    static void NotMoved() { StandIn::NotBuiltYet("CameraManager", "the level camera does not move"); }
};

}  // namespace game
