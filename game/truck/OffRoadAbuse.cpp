#include "game/truck/OffRoadAbuse.h"

#include "engine/math/Mathf.h"
#include "game/truck/Wheel.h"

namespace game {

float OffRoadAbuse::Limit(float health) {
    return kWornTyreSeconds + (kNewTyreSeconds - kWornTyreSeconds) * engine::Mathf::Clamp01(health / 100.0f);
}

bool OffRoadAbuse::Step(Wheel& wheel, float dt) {
    if (wheel.status != WheelStatus::Normal) return false;
    if (wheel.surface != Surface::Terreno) {
        if (wheel.timeOffRoadAbuse > 0.0f) wheel.timeOffRoadAbuse = 0.0f;
        return false;
    }
    if (wheel.speedKmh <= kSpeed) return false;
    wheel.timeOffRoadAbuse += wheel.timeMultOffRoadAbuse * dt;
    if (wheel.timeOffRoadAbuse <= Limit(wheel.health)) return false;
    wheel.status = WheelStatus::Pinchada;
    wheel.timeToNextPuncture = Wheel::kNoPuncturePending;
    wheel.airLeak = 0.5f;
    wheel.timeOffRoadAbuse = 0.0f;
    return true;
}

}  // namespace game
