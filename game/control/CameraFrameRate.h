#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

namespace game {

class Mirrors;

// Draws one mirror camera at a limited rate: the camera is switched on for a single frame every
// 1 / fps seconds, so a mirror costs one rendered frame per period.
class CameraFrameRate : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> renderCam;
    engine::Ref<Mirrors> mirrors;  // whose current rate applies
    bool initialized = false;
    int rendersAsked = 0;    // periods this mirror was switched on for
    int framesRendered = 0;  // frames this mirror has drawn

    // Takes its camera and its mirror set, and starts.
    void Init();
    void StartSlowRender();
    void StopSlowRender();
    void Render();

    void OnPostRender() override;
    void OnEnable() override;

  private:
    float Fps() const;
};

}  // namespace game
