#include "game/truck/Bodywork.h"

#include "engine/physics/Rigidbody.h"
#include "game/core/StandIn.h"
#include "game/truck/Vehicle.h"

namespace game {

void Bodywork::Setup(Vehicle& vehicle) {
    const TruckSaveData* record = vehicle.saveData.get();
    if (record && record->bodyData) totalDamage = record->bodyData->bodyDamage;
}

void Bodywork::ApplyAerodynamicsForces(engine::Rigidbody& rb, float forwardVelocity) const {
    // 0.6125 is half the density of air; the cube keeps the sign, so the force opposes the motion.
    const float v = forwardVelocity;
    const float force = -0.028f * v * v * v * (frontalSurface * 0.6125f * cx);
    rb.AddRelativeForce(engine::Vector3(0.0f, 0.0f, force), engine::ForceMode::Force);
}

void Bodywork::ProcessCrashDamage() {
    StandIn::NotBuiltYet("Bodywork", "crashes leave no damage on the body");
}

}  // namespace game
