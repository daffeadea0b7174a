/*
 * Turns the wiper arms step by step and measures how far the first one has moved from its rest.
 * SetWipers must run before the first Turn, because Distance and Rest both rely on the rotations
 * it records.
 */
#include "game/presentation/Wipers.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

void Wipers::SetWipers() {
    initRot.clear();
    // A missing arm still gets an entry, so initRot and wipersGO keep matching indices.
    for (const WipersGO& arm : wipersGO)
        initRot.push_back(arm.go ? arm.go->localRotation() : engine::Quaternion::identity());
}

void Wipers::Switch() {
    switch (mode) {
        case WipersMode::Off:
            mode = WipersMode::Intermitent;
            break;
        case WipersMode::Intermitent:
            mode = WipersMode::LowSpeed;
            break;
        case WipersMode::LowSpeed:
            mode = WipersMode::HiSpeed;
            break;
        case WipersMode::HiSpeed:
            mode = WipersMode::Off;
            break;
    }
}

float Wipers::Distance() const {
    if (wipersGO.empty() || initRot.empty() || !wipersGO[0].go) return 0.0f;
    return engine::Quaternion::Angle(wipersGO[0].go->localRotation(), initRot[0]);
}

void Wipers::UpdatePosition() {
    // With maxAngle 100, an arm 50 degrees out reads 50; a zero width would divide by zero and
    // reads 0.
    position = maxAngle == 0.0f ? 0.0f : 100.0f * engine::Mathf::Clamp01(Distance() / maxAngle);
}

// Does not refresh `position`; that takes a call to UpdatePosition. At 12 V in low speed an arm
// turns 2.4 x 12 / 25.5, about 1.13 degrees.
void Wipers::Turn(int direction, bool contactOn, float systemTension) {
    if (!contactOn) return;
    speedMultiplier = mode == WipersMode::HiSpeed ? 1.6f : 1.0f;
    const float volts = engine::Mathf::Clamp01(systemTension / kFullSpeedVolts);
    for (const WipersGO& arm : wipersGO) {
        engine::Transform* t = arm.go.get();
        if (!t) continue;
        const float step =
            volts * speed * speedMultiplier * static_cast<float>(arm.isInversed ? -direction : direction);
        t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, step));
    }
}

void Wipers::Rest() {
    for (size_t i = 0; i < wipersGO.size() && i < initRot.size(); ++i) {
        if (engine::Transform* t = wipersGO[i].go.get()) t->SetLocalRotation(initRot[i]);
        UpdatePosition();
    }
    status = WipersStatus::Down;
}

}  // namespace game
