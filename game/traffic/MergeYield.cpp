/*
 * Ten times a second while enabled, this decides whether a lane's stop line is down. Vehicles
 * listed by the watched detectors, or the player's rig inside their boxes, ask for it; a vehicle
 * on the approach too close to stop overrules both. The result is worked out afresh at each check,
 * so nothing carries over but the cached boxes.
 */
#include "game/traffic/MergeYield.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"

#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/WaypointGame.h"

namespace game {

void MergeYield::OnEnable() {
    InvokeRepeating("MergeCheck", kCheckInterval, kCheckInterval, [this] { Check(); });
}

void MergeYield::OnDisable() {
    CancelInvoke("MergeCheck");
    // No check runs after this, so a line left down would hold its lane for as long as this stays
    // disabled.
    if (line) line->down = false;
}

bool MergeYield::OwnLane(const IAVehicle& v) const {
    const WaypointGame* e = end.get();
    return e && (v.nextWaypoint.get() == e || v.curWaypoint.get() == e);
}

bool MergeYield::Committed(const IAVehicle& v) const {
    if (!line || v.nextWaypoint.get() != end.get()) return false;
    const engine::Transform* t = line->transform();
    // Metres from the vehicle's nose to the line, measured along the line's facing; halfLength
    // takes it from the middle to the bumper.
    const float before = engine::Vector3::Dot(t->position() - v.transform()->position(), t->forward()) - v.halfLength;
    if (before < 0) return true;  // its nose is past the line already
    if (v.curSpeed < kCommittedLeastKmh) return false;
    const float speed = v.curSpeed / 3.6f;  // m/s
    // Stopping distance v²/2a plus the margin: at 36 km/h, 10 m/s, that is 100 / 6 + 1, about 17.7
    // m, so a nose 15 m short goes on and one 20 m short is held.
    return before < speed * speed / (2.0f * kCommittedDecel) + kCommittedMargin;
}

void MergeYield::Check() {
    if (!line) return;
    bool coming = false;
    for (const auto& d : watched) {
        if (!d) continue;
        for (const auto& c : d->vehicles) {
            const IAVehicle* v = CrossDetector::VehicleOf(c.get());
            // Presence alone counts, even standing still. The lane's own vehicles are left out, or
            // one entering the merge would bring the line down behind it.
            if (v && !OwnLane(*v)) coming = true;
        }
    }
    bool committed = false;
    if (approach)
        for (const auto& c : approach->vehicles) {
            const IAVehicle* v = CrossDetector::VehicleOf(c.get());
            if (v && Committed(*v)) committed = true;
        }
    line->down = (coming || RigOnWatchedWay()) && !committed;
}

bool MergeYield::RigOnWatchedWay() const {
    using engine::Vector3;
    const TrafficManager2* traffic = TrafficManager2::Existing();
    if (!traffic || traffic->playerPieces().empty()) return false;
    // Boxes pair with detectors by index, so a changed count empties the cache before it is
    // indexed.
    if (watchedBoxes_.size() != watched.size()) watchedBoxes_.assign(watched.size(), nullptr);
    for (std::size_t i = 0; i < watched.size(); ++i) {
        const CrossDetector* d = watched[i].get();
        if (!d) continue;
        // A box gone, or a detector swapped in, is looked up again.
        if (!watchedBoxes_[i] || watchedBoxes_[i]->gameObject() != d->gameObject())
            watchedBoxes_[i] = d->GetComponent<engine::BoxCollider>();
        const engine::BoxCollider* box = watchedBoxes_[i].get();
        if (!box) continue;
        const engine::Transform* t = d->transform();
        const Vector3 half = box->size() * 0.5f, centre = box->center();
        // Beyond the box's reach and the longest piece, the rig cannot touch it.
        const float reach = half.magnitude() + 20.0f;
        bool on = false;
        for (const TrafficManager2::PlayerPiece& piece : traffic->playerPieces()) {
            if (!piece.transform || (piece.transform->position() - t->position()).sqrMagnitude() > reach * reach) continue;
            piece.ForEachPoint([&](const Vector3& point) {
                // Tested in the detector's own axes, so a turned box works; height is ignored.
                const Vector3 local = t->InverseTransformPoint(point) - centre;
                if (std::fabs(local.x) <= half.x && std::fabs(local.z) <= half.z) on = true;
            });
            if (on) return true;
        }
    }
    return false;
}

}  // namespace game
