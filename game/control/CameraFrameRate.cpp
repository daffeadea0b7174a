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
    // A rate of zero or below would draw every frame forever; a picture every 10 s is the floor.
    return std::max(Mirrors::kStillFps, set ? set->fps : 15.0f);
}

void CameraFrameRate::StartSlowRender() {
    CancelInvoke(kRender);
    // A mirror nobody sees has its camera's object switched off: it starts again when it is seen.
    if (!gameObject()->activeInHierarchy()) return;
    InvokeRepeating(kRender, 0.0f, 1.0f / Fps(), [this] { Render(); });
}

void CameraFrameRate::OnEnable() {
    // Back in view: the timer ended with the object's switching off, and the glass shows a fresh
    // picture at once.
    if (initialized) StartSlowRender();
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
