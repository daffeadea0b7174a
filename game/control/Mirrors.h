#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

namespace game {

class CameraFrameRate;
class IsMirrorVisible;

// One mirror of the cab: its object, how far the driver may aim it (whole degrees of its local
// angles) and the camera that draws the world into its glass.
struct MirrorGO {
    engine::Ref<engine::GameObject> go;
    int limitRight = 20;    // degrees
    int limitLeft = 340;    // degrees
    int limitBottom = 345;  // degrees
    int limitTop = 15;      // degrees
    engine::Ref<engine::Camera> mirrorCam;
    engine::Ref<IsMirrorVisible> falseRenderer;
    engine::Ref<CameraFrameRate> cameraFrameRate;
};

// The cab's mirror set: the render rate for cab and outside views and the ordered mirrors (the
// first two are the left and the right mirror, whose aim the profile keeps).
class Mirrors : public engine::Behaviour {
  public:
    float fps = 15.0f;            // frames per second the mirrors draw now
    float initFPS = 15.0f;        // frames per second from a cab view
    float externalCamFps = 4.0f;  // frames per second from an outside view
    std::vector<MirrorGO> mirror;

    // Restarts every mirror's rate-limited drawing at `fps`.
    void StartMirrorsRender();
    void StopMirrorsRender();
};

}  // namespace game
