#include "game/control/TouchOrbiter.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace game {

namespace {
// A zero sensitivity is a set-up slip: read it as 1 rather than divide by zero.
float Divisor(int sensitivity) {
    return sensitivity != 0 ? static_cast<float>(sensitivity) : 1.0f;
}
}  // namespace

void TouchOrbiter::Start() {
    if (const engine::Transform* t = target.get()) direction = transform()->position() - t->position();
}

engine::Vector3 TouchOrbiter::DragReading() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        isDragging = true;
        dragStartPos = Input::mousePosition();
    }
    if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
        return engine::Vector3::zero();
    }
    if (!isDragging) return engine::Vector3::zero();
    dragCurrentPos = Input::mousePosition();
    return {(dragStartPos.x - dragCurrentPos.x) / Divisor(xSens),
            (dragStartPos.y - dragCurrentPos.y) / Divisor(ySens), dragStartPos.z - dragCurrentPos.z};
}

void TouchOrbiter::LateUpdate() {
    const engine::Vector3 reading = DragReading();
    const engine::Transform* t = target.get();
    if (!t) return;
    const float dt = engine::Time::deltaTime();
    // The horizontal offset is divided by the sensitivity a second time: its square sets the speed.
    angle += reading.x / Divisor(xSens);
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(angle, rotationAxis);
    const float move = std::clamp(dt * static_cast<float>(posSpeed), 0.0f, 1.0f);
    transform()->SetPosition(
        engine::Vector3::Lerp(transform()->position(), t->position() + rotation * direction, move));
    transform()->SetLocalRotation(
        engine::Quaternion::Slerp(transform()->localRotation(), rotation, dt * static_cast<float>(rotSpeed)));
}

}  // namespace game
