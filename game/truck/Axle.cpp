/*
 * Sets the suspension of an axle's two wheel colliders from stock data, and passes the placing of
 * wheel models to WheelModelFollow with the frame time.
 */
#include "game/truck/Axle.h"

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "game/data/FullAxle.h"
#include "game/truck/WheelModelFollow.h"

namespace game {

void Axle::SetSuspension(const FullAxle& stockAxle, float height) {
    // Kept as a plain pointer, so the specs must outlive their use by this axle.
    axleSpecs = stockAxle.axleSpecs.get();
    axleHeight = height;
    heightCurve = stockAxle.axleHeightCurve;
    // Without specs the height and curve are still taken, but the colliders keep their suspension.
    if (!axleSpecs) return;
    const engine::JointSpring spring{static_cast<float>(axleSpecs->spring),
                                     static_cast<float>(axleSpecs->damper), axleSpecs->targetPosition};
    for (Wheel* wheel : {&rightWheel, &leftWheel}) {
        if (engine::WheelCollider* collider = wheel->wc.get())
            collider->SetSuspensionDistance(axleSpecs->suspensionDistance);
    }
    for (Wheel* wheel : {&rightWheel, &leftWheel}) {
        if (engine::WheelCollider* collider = wheel->wc.get()) collider->SetSuspensionSpring(spring);
    }
}

void Axle::ApplyLocalPositionToVisuals(engine::WheelCollider& collider) {
    WheelModelFollow::Apply(collider, engine::Time::deltaTime());
}

}  // namespace game
