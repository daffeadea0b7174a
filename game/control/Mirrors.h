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
    engine::Ref<engine::GameObject> camGo;  // the camera's object: active only while the mirror is seen
    bool isVisible = false;                  // the glass was seen by a camera at the last step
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
    // Frames per second without real-time mirrors, in every view: a picture every 10 s.
    static constexpr float kStillFps = 0.1f;
    // m of mirror view for each unit of the graphics settings' mirror view distance.
    static constexpr float kViewDistanceUnit = 10.0f;

    // The rates and the view distance from the graphics settings: real-time mirrors keep the
    // authored rates, otherwise every view draws a mirror once every 10 s; a view distance of 0
    // keeps the cameras' own.
    void SetMirrors(bool realtime, int maxViewDistance);
    // Each step: a mirror whose glass no camera sees has its camera's object switched off, so it
    // draws nothing.
    void ProcessMirrorsState();
    // Restarts every mirror's rate-limited drawing at `fps`.
    void StartMirrorsRender();
    void StopMirrorsRender();

  private:
    bool authoredKept_ = false;
    float authoredFps_ = 15.0f;       // frames per second
    float authoredExternal_ = 4.0f;   // frames per second
    std::vector<float> authoredFar_;  // m, each mirror camera's own far plane
};

}  // namespace game
