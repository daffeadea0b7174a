/*
 * Sets how often and how far the mirror cameras draw, and which of them are active. SetMirrors
 * applies the graphics settings on top of remembered authored values, ProcessMirrorsState switches
 * camera objects by the visibility of their glass, and the start and stop methods pass the call on
 * to each mirror that has a CameraFrameRate.
 */
#include "game/control/Mirrors.h"

#include "game/control/CameraFrameRate.h"

#include <algorithm>

#include "game/control/IsMirrorVisible.h"

namespace game {

void Mirrors::StartMirrorsRender() {
    for (MirrorGO& m : mirror)
        if (CameraFrameRate* rate = m.cameraFrameRate.get()) rate->StartSlowRender();
}

void Mirrors::SetMirrors(bool realtime, int maxViewDistance) {
    // The authored values are taken once, before anything is overwritten; a later call would
    // otherwise store the reduced rates and changed far planes as the originals.
    if (!authoredKept_) {
        authoredKept_ = true;
        authoredFps_ = fps;
        authoredExternal_ = externalCamFps;
        for (const MirrorGO& m : mirror)
            authoredFar_.push_back(m.mirrorCam ? m.mirrorCam->farClipPlane() : 0.0f);
    }
    if (realtime) {
        initFPS = authoredFps_;
        externalCamFps = authoredExternal_;
    } else {
        initFPS = externalCamFps = kStillFps;
    }
    for (size_t i = 0; i < mirror.size(); ++i) {
        MirrorGO& m = mirror[i];
        if (!m.camGo && m.mirrorCam) m.camGo = m.mirrorCam->gameObject();
        engine::Camera* cam = m.mirrorCam.get();
        if (!cam) continue;
        // A mirror added after the first call has no remembered far plane, so its current one is
        // used.
        const float own = i < authoredFar_.size() ? authoredFar_[i] : cam->farClipPlane();
        // A setting of 20 gives a far plane of 200 m. The lower bound keeps the far plane at least
        // 1 m beyond the near one.
        cam->SetFarClipPlane(maxViewDistance > 0
                                 ? std::max(cam->nearClipPlane() + 1.0f,
                                            kViewDistanceUnit * static_cast<float>(maxViewDistance))
                                 : own);
    }
}

void Mirrors::ProcessMirrorsState() {
    for (MirrorGO& m : mirror) {
        const IsMirrorVisible* glass = m.falseRenderer.get();
        // A mirror without a falseRenderer counts as unseen, so its camera object is switched off.
        m.isVisible = glass && glass->IsVisible();
        engine::GameObject* go = m.camGo.get();
        if (go && go->activeSelf() != m.isVisible) go->SetActive(m.isVisible);
    }
}

void Mirrors::StopMirrorsRender() {
    for (MirrorGO& m : mirror)
        if (CameraFrameRate* rate = m.cameraFrameRate.get()) rate->StopSlowRender();
}

}  // namespace game
