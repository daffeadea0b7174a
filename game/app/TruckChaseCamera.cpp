/*
 * Trails a target from a damped position and looks straight at it. Snap and LateUpdate both test
 * the target, then set the trailer share that Wanted reads, so the share must be settled before
 * Wanted runs.
 */
#include "game/app/TruckChaseCamera.h"

#include "engine/math/Mathf.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/TruckWorld.h"

namespace game {

engine::Vector3 TruckChaseCamera::Wanted() const {
    const engine::Transform* t = target.get();
    engine::Vector3 back = -t->forward();
    back.y = 0.0f;
    // A target pointing straight up or down has no flat heading to normalise, so the world's back
    // direction stands in.
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : engine::Vector3::back();
    const engine::Vector3 left(back.z, 0.0f, -back.x);
    return t->position() + back * (distance + trailerDistance * trailerShare_) + left * side +
           engine::Vector3::up() * (height + trailerHeight * trailerShare_);
}

void TruckChaseCamera::Snap() {
    if (!target) return;
    const CoupledTrailer* trailer = TruckWorld::LevelTrailer();
    trailerShare_ = trailer && trailer->isHooked ? 1.0f : 0.0f;
    transform()->SetPosition(Wanted());
    transform()->LookAt(target->position());
}

void TruckChaseCamera::LateUpdate() {
    if (!target) return;
    const float t = engine::Mathf::Clamp01(followRate * engine::Time::deltaTime());
    const CoupledTrailer* trailer = TruckWorld::LevelTrailer();
    const float share = trailer && trailer->isHooked ? 1.0f : 0.0f;
    // At half a unit per second, the default move from 14 m to 26 m behind takes two seconds.
    trailerShare_ = engine::Mathf::MoveTowards(trailerShare_, share, 0.5f * engine::Time::deltaTime());
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), Wanted(), t));
    transform()->LookAt(target->position());
}

}  // namespace game
