/*
 * Orbits a camera around a point: this object holds the pivot position and the drag rotation,
 * while a child container holds the distance and an extra tilt. Pointer events subscribed in
 * OnEnable only open and close a drag, and Update reads the pointer to turn the pivot and change
 * the zoom. Other code sets targets (targetPos, targetDistance, targetRotation, turnTo_), and
 * Update eases towards them frame by frame. LateUpdate closes a finished drag after the frame's
 * Update has run.
 */
#include "game/control/CameraOrbit.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "game/control/MouseTouchManager.h"

namespace game {

// A failed search is not cached, so each later call searches the scene again and logs again until
// one exists. Callers must handle null.
CameraOrbit* CameraOrbit::Instance() {
    if (CameraOrbit* cached = instance_.get()) return cached;
    CameraOrbit* found = engine::FindObjectOfType<CameraOrbit>();
    if (!found) {
        engine::Log::Info(
            "[CameraOrbit] Se necesita colocar el script CameraOrbit en un objeto de la escena.");
        return nullptr;
    }
    instance_ = found;
    return found;
}

void CameraOrbit::Start() {
    initPos = transform()->position();
    targetPos = initPos;
    // Drag divides by this value, so the lower bound of 1 also rules out a division by zero.
    smooth = std::clamp(smooth, 1, 10);
    targetDistance = std::clamp(10.0f, minDistance, maxDistance);
    GetAspectRatio();
}

float CameraOrbit::GetAspectRatio() {
    aspectRatio = static_cast<float>(engine::Screen::width()) /
                  static_cast<float>(std::max(1, engine::Screen::height()));
    return aspectRatio;
}

// Brings the camera closer on wider screens: unchanged up to an aspect of 1.33, 10% closer from
// 2.22 on, linear in between. At 16:9 a distance of 10 becomes about 9.5; TrailerDistance uses the
// same ramp with 28%, giving about 8.6.
float CameraOrbit::TruckDistance(float distanceToCamera) {
    const float t = engine::Mathf::Clamp01((GetAspectRatio() - 1.33f) / 0.89f);
    return distanceToCamera * (1.0f - 0.1f * t);
}

float CameraOrbit::TrailerDistance(float distanceToCamera) {
    const float t = engine::Mathf::Clamp01((GetAspectRatio() - 1.33f) / 0.89f);
    return distanceToCamera * (1.0f - 0.28f * t);
}

void CameraOrbit::SetCamTarget(const engine::Vector3& pos, float zoom) {
    engine::Log::Info("SetCamTarget()");
    targetPos = pos;
    targetDistance = zoom;
    turning_ = false;
}

void CameraOrbit::SetCamView(const engine::Vector3& pos, float distance, const engine::Vector3& euler) {
    // The lens stands behind the container by its own offset; the container makes up the rest.
    float lensOffset = 0.0f;
    if (const engine::Transform* container = camerasContainer.get(); container && container->childCount() > 0)
        lensOffset = -container->GetChild(0)->localPosition().z;
    // Must come before turning_ is set, because SetCamTarget clears it. With a lens 2 behind the
    // container and a distance of 10, the container goes to 8 and the lens ends up at 10.
    SetCamTarget(pos, distance - lensOffset);
    turnTo_ = engine::Vector3(std::clamp(euler.x, 0.0f, kMaxPitch), euler.y, 0.0f);
    turning_ = true;
}

void CameraOrbit::SetCamToInitPos() {
    turning_ = false;
    // Jumps straight to the start, whereas setting targetPos alone would glide there.
    transform()->SetPosition(initPos);
    targetPos = initPos;
    // The distance is worked out again for the current screen shape. A shown truck takes
    // precedence over a trailer, and with neither the zoom stays as it was.
    if (shownTruckDistance > 0.0f) {
        targetDistance = TruckDistance(shownTruckDistance);
    } else if (shownTrailerDistance > 0.0f) {
        targetDistance = TrailerDistance(shownTrailerDistance);
    }
}

// A zero component means "leave this axis alone", so this method cannot move an axis back to zero;
// LookUp does that for x itself. Update eases z back to the zoom distance afterwards.
void CameraOrbit::SetCameraContainerOffset(const engine::Vector3& offset) {
    engine::Transform* container = camerasContainer.get();
    if (!container) return;
    engine::Vector3 p = container->localPosition();
    if (offset.x != 0.0f) p.x = offset.x;
    if (offset.y != 0.0f) p.y = offset.y;
    if (offset.z != 0.0f) p.z = offset.z;
    container->SetLocalPosition(p);
}

// Tilts the container, not the pivot, so the rotation the player dragged to is kept underneath.
void CameraOrbit::LookDown(bool jobsScreenWithoutJob) {
    if (jobsScreenWithoutJob) return;
    targetRotation = engine::Vector3(lookDownValue, 0.0f, 0.0f);
}

void CameraOrbit::LookUp(bool garageStillShowing) {
    if (engine::Transform* container = camerasContainer.get()) {
        engine::Vector3 p = container->localPosition();
        p.x = 0.0f;
        container->SetLocalPosition(p);
    }
    if (!garageStillShowing) targetRotation = engine::Vector3::zero();
}

// Each handler checks the control mode when it fires, so only the device in use starts or ends a
// drag. Without a pointer manager the mode counts as mouse.
void CameraOrbit::OnEnable() {
    auto pointerMode = [] {
        const MouseTouchManager* pointer = MouseTouchManager::Existing();
        return pointer ? pointer->editorControlMode : ControlMode::Mouse;
    };
    touchDown_ = MouseTouchManager::OnTouchADown += [this, pointerMode] {
        const MouseTouchManager* pointer = MouseTouchManager::Existing();
        if (pointer && pointerMode() == ControlMode::Touch) BeginDrag(pointer->touchFingerA.beganPos);
    };
    touchUp_ = MouseTouchManager::OnTouchAUp += [this, pointerMode] {
        if (pointerMode() == ControlMode::Touch) EndDrag();
    };
    mouseDown_ = MouseTouchManager::OnMouseDown += [this, pointerMode] {
        const MouseTouchManager* pointer = MouseTouchManager::Existing();
        if (pointerMode() == ControlMode::Mouse)
            BeginDrag(pointer ? pointer->mouse.beganPos : engine::Input::mousePosition());
    };
    mouseUp_ = MouseTouchManager::OnMouseUp += [this, pointerMode] {
        if (pointerMode() == ControlMode::Mouse) EndDrag();
    };
}

// The handlers capture `this`, so they have to be removed with the handles kept in OnEnable before
// the object goes away.
void CameraOrbit::OnDisable() {
    MouseTouchManager::OnTouchADown -= touchDown_;
    MouseTouchManager::OnTouchAUp -= touchUp_;
    MouseTouchManager::OnMouseDown -= mouseDown_;
    MouseTouchManager::OnMouseUp -= mouseUp_;
}

void CameraOrbit::BeginDrag(const engine::Vector3& at) {
    // The pointer service raises no press that began over the interface.
    if (isDrag) return;
    startTouchPos = at;
    turning_ = false;  // the player's drag wins over an asked view
    // Drag works from this starting rotation and the total pointer travel, so rounding does not
    // build up from frame to frame.
    startEulerRot = transform()->eulerAngles();
    isDrag = true;
    startDrag = true;
}

void CameraOrbit::EndDrag() {
    startDrag = false;
    // isDrag stays true until LateUpdate, so an Update that runs in between still applies the last
    // pointer position.
    endDragPending_ = true;
}

void CameraOrbit::Drag(const engine::Vector3& p) {
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    // Euler angles wrap, so a slight upward tilt reads as 350. Turned into -10 it clamps to 0;
    // left at 350 it would clamp to kMaxPitch.
    float startPitch = startEulerRot.x > 180.0f ? startEulerRot.x - 360.0f : startEulerRot.x;
    const float pitch = std::clamp(
        startPitch - (p.y - startTouchPos.y) * 1080.0f / h / static_cast<float>(smooth), 0.0f, kMaxPitch);
    const float yaw = startEulerRot.y + (p.x - startTouchPos.x) * 1920.0f / w / static_cast<float>(smooth);
    currentEulerRot = engine::Vector3(pitch, yaw, 0.0f);
    transform()->SetEulerAngles(currentEulerRot);
}

void CameraOrbit::Zoom(float delta) {
    targetDistance = std::clamp(targetDistance - delta, minDistance, maxDistance);
}

void CameraOrbit::Update() {
    const MouseTouchManager* pointer = MouseTouchManager::Existing();
    const ControlMode mode = pointer ? pointer->editorControlMode : ControlMode::Mouse;
    if (mode == ControlMode::Mouse) {
        if (isDrag) Drag(engine::Input::mousePosition());
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const float wheel = engine::Input::mouseScrollDelta().y;
        if (enableZoom && std::abs(wheel) > 0.01f && !MouseTouchManager::IsPointerOverUI({mouse.x, mouse.y}))
            Zoom(wheel * scrollSensitivity);
    } else {
        if (isDrag && pointer) Drag(pointer->touchFingerA.currentPos);
        if (enableZoom && engine::Input::touchCount() >= 2) {
            const engine::Touch a = engine::Input::GetTouch(0);
            const engine::Touch b = engine::Input::GetTouch(1);
            if (!MouseTouchManager::IsPointerOverUI(a.position)) {
                const float now = (a.position - b.position).magnitude();
                // The previous finger gap is rebuilt from each finger's movement. A gap growing
                // from 180 to 200 gives a positive delta, which shortens the distance.
                const float before =
                    ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
                Zoom((now - before) * pinchSensitivity);
            }
        }
    }
    const float dt = engine::Time::deltaTime();
    if (engine::Transform* container = camerasContainer.get()) {
        engine::Vector3 p = container->localPosition();
        // The container sits behind the pivot, hence the minus sign. At 0.02 s per frame it closes
        // a tenth of the remaining gap.
        p.z = engine::Mathf::Lerp(p.z, -targetDistance, dt * 5.0f);
        container->SetLocalPosition(p);
        container->SetLocalRotation(engine::Quaternion::Slerp(container->localRotation(),
                                                              engine::Quaternion::Euler(targetRotation),
                                                              std::min(1.0f, dt * 8.0f)));
    }
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), targetPos, dt * 3.0f));
    // A view asked for during a drag waits here until the drag ends.
    if (turning_ && !isDrag) {
        const engine::Quaternion to = engine::Quaternion::Euler(turnTo_);
        const engine::Quaternion now =
            engine::Quaternion::Slerp(transform()->rotation(), to, std::min(1.0f, dt * 3.0f));
        transform()->SetRotation(now);
        // Slerp covers only part of the remaining angle each time, so the last 0.1 degree is
        // snapped to let the turn finish.
        if (engine::Quaternion::Angle(now, to) < 0.1f) {
            transform()->SetRotation(to);
            turning_ = false;
        }
    }
}

void CameraOrbit::LateUpdate() {
    if (endDragPending_) {
        isDrag = false;
        endDragPending_ = false;
    }
}

}  // namespace game
