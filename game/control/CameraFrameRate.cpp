#include "game/control/CameraFrameRate.h"

#include <algorithm>

#include "game/control/Mirrors.h"

namespace game {

namespace {
constexpr const char* kRender = "Render";
}

void CameraFrameRate::Init() {
    renderCam = GetComponent<engine::Camera>();
    if (!mirrors) mirrors = GetComponentInParent<Mirrors>(true);
    initialized = true;
    StartSlowRender();
}

float CameraFrameRate::Fps() const {
    const Mirrors* set = mirrors.get();
    // A rate of zero or below would draw every frame forever; one a second is the floor.
    return std::max(1.0f, set ? set->fps : 15.0f);
}

void CameraFrameRate::StartSlowRender() {
    CancelInvoke(kRender);
    InvokeRepeating(kRender, 0.0f, 1.0f / Fps(), [this] { Render(); });
}

void CameraFrameRate::StopSlowRender() {
    CancelInvoke(kRender);
}

void CameraFrameRate::Render() {
    ++rendersAsked;
    if (engine::Camera* cam = renderCam.get()) cam->SetEnabled(true);
}

void CameraFrameRate::OnPostRender() {
    ++framesRendered;
    if (engine::Camera* cam = renderCam.get()) cam->SetEnabled(false);
}

}  // namespace game
