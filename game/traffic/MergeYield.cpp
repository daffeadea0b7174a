#include "game/traffic/MergeYield.h"

#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/world/WaypointGame.h"

namespace game {

void MergeYield::OnEnable() {
    InvokeRepeating("MergeCheck", kCheckInterval, kCheckInterval, [this] { Check(); });
}

void MergeYield::OnDisable() {
    CancelInvoke("MergeCheck");
    if (line) line->down = false;
}

bool MergeYield::OwnLane(const IAVehicle& v) const {
    const WaypointGame* e = end.get();
    return e && (v.nextWaypoint.get() == e || v.curWaypoint.get() == e);
}

bool MergeYield::Committed(const IAVehicle& v) const {
    if (!line || v.nextWaypoint.get() != end.get()) return false;
    const engine::Transform* t = line->transform();
    const float before = engine::Vector3::Dot(t->position() - v.transform()->position(), t->forward()) - v.halfLength;
    if (before < 0) return true;  // its nose is past the line already
    if (v.curSpeed < kCommittedLeastKmh) return false;
    const float speed = v.curSpeed / 3.6f;  // m/s
    return before < speed * speed / (2.0f * kCommittedDecel) + kCommittedMargin;
}

void MergeYield::Check() {
    if (!line) return;
    bool coming = false;
    for (const auto& d : watched) {
        if (!d) continue;
        for (const auto& c : d->vehicles) {
            const IAVehicle* v = CrossDetector::VehicleOf(c.get());
            if (v && !OwnLane(*v)) coming = true;
        }
    }
    bool committed = false;
    if (approach)
        for (const auto& c : approach->vehicles) {
            const IAVehicle* v = CrossDetector::VehicleOf(c.get());
            if (v && Committed(*v)) committed = true;
        }
    line->down = coming && !committed;
}

}  // namespace game
