// The truck's crashes: detection from contact impulses, the records kept with the body, and their
// replay when the truck is built again.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameSounds.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Vector3;

namespace {

// Where the crash's pushes go on replay: along the impact as it was recorded, or, for a record from
// before impacts were stored, against the truck's own motion.
Vector3 ReplayDirection(const engine::Transform& truck, const CrashData& crash) {
    // Both stored directions are in the truck's own space, so its present rotation turns them back
    // into the world. A zero impact direction counts as not recorded.
    if (crash.impactDirection.sqrMagnitude() > 0.0f) return truck.rotation() * crash.impactDirection;
    return -(truck.rotation() * crash.direction);
}

}  // namespace

void Vehicle::OnCollisionEnter(const engine::Collision& collision) {
    HandleContact(collision);
}

void Vehicle::HandleContact(const engine::Collision& collision) {
    const Vector3 impulse = collision.impulse;
    // The scale grows with the square of the impulse: 4000 gives 16,000,000 / 1,600,000 = 10, and
    // 8000 gives 40.
    const float force = impulse.sqrMagnitude() / 1600000.0f;
    const GameSounds* sounds = DataCatalogue::gameSounds();
    const float heard = sounds ? sounds->soundCrashThreshold : 0.0f;
    // Without a sound catalogue the threshold is 0, so the force alone rejects nothing. The empty
    // check also protects the average below from a division by zero.
    if (force < heard || collision.contacts.empty()) return;
    Vector3 point = Vector3::zero();
    for (const engine::ContactPoint& contact : collision.contacts) point += contact.point;
    point = point / static_cast<float>(collision.contacts.size());
    if (TruckSounds* sound = vehicleSound.get()) sound->PlayCrashSound(point, force);
    const GameOptions& options = context_.Options();
    // The sound has already played, so a contact between the two thresholds is heard but leaves no
    // dent and no record.
    if (force < options.deformationThreshold) return;

    const Vector3 impact = collision.relativeVelocity;
    const float pushForce = options.impactForceCurve.Evaluate(force);
    // The area is read from the curved push, not from the raw force. That lets a replay work out
    // the same area from the one force value the record keeps.
    const float area = options.impactAreaCurve.Evaluate(pushForce);
    ResetMeshDeformDetection();
    for (auto& sensor : meshDeformDetection)
        if (sensor) sensor->Crash(point, impact, pushForce, area, true);
    for (auto& piece : deformableMeshes)
        if (piece) piece->Crash(point, impact, pushForce, area, collision.transform);

    auto crash = std::make_shared<CrashData>();
    // Point and directions are stored relative to the truck, so a replay hits the same spot
    // wherever the truck then stands.
    crash->hitPoint = transform()->InverseTransformPoint(point);
    crash->direction = transform()->InverseTransformDirection(direction);
    crash->impactDirection = transform()->InverseTransformDirection(impact);
    // This is the output of the force curve; the replay uses it as it is and must not put it
    // through that curve again.
    crash->force = pushForce;
    crash->affectsBodyParts = crash->affectsRadiator = crash->affectsEngine = true;
    crashData.push_back(crash);
    engine::Log::Infof("[Vehicle] Crash of force {} at ({:.2f}, {:.2f}, {:.2f}).", pushForce,
                       crash->hitPoint.x, crash->hitPoint.y, crash->hitPoint.z);
    // Sent after the record is in the list, so a listener already finds it there. The record holds
    // the local point, the second argument the world one.
    Crashed.Invoke(*crash, point);
}

// Live sensors are collected in the second list and swapped back, which keeps their order and
// leaves that list empty for the next call.
void Vehicle::ResetMeshDeformDetection() {
    meshDeformDetectionUpdated.clear();
    for (auto& sensor : meshDeformDetection)
        if (sensor) meshDeformDetectionUpdated.push_back(sensor);
    meshDeformDetection.clear();
    meshDeformDetection.swap(meshDeformDetectionUpdated);
    meshDeformDetectionUpdated.clear();
}

// Works in two passes: every saved crash goes onto the deformable pieces first, then onto the
// sensors. The record's flags go along with each push.
void Vehicle::ReplaySavedCrashes() {
    const GameOptions& options = context_.Options();
    const engine::Transform& t = *transform();
    for (const auto& crash : crashData) {
        if (!crash) continue;
        const float area = options.impactAreaCurve.Evaluate(crash->force);
        const Vector3 at = t.TransformPoint(crash->hitPoint);
        const Vector3 along = ReplayDirection(t, *crash);
        for (auto& piece : deformableMeshes)
            if (piece)
                piece->CrashForSaved(at, along, crash->force, area, crash->affectsBodyParts,
                                     crash->affectsRadiator, crash->affectsEngine);
    }
    for (const auto& crash : crashData) {
        if (!crash) continue;
        ResetMeshDeformDetection();
        const float area = options.impactAreaCurve.Evaluate(crash->force);
        const Vector3 at = t.TransformPoint(crash->hitPoint);
        const Vector3 along = ReplayDirection(t, *crash);
        for (auto& sensor : meshDeformDetection)
            if (sensor) sensor->CrashForSaved(at, along, crash->force, area, false, crash->affectsBodyParts);
    }
    // The engine's sub-parts already carry the replayed damage in their saved hours: what they count
    // from here is only what new crashes add.
    engine.CacheMeshDeformations();
}

engine::Routine Vehicle::ApplySavedCrashes() {
    co_await engine::WaitForFixedUpdate();
    if (!crashData.empty()) engine::Log::Infof("[Vehicle] Replaying {} saved crashes.", crashData.size());
    // Runs even with no saved crashes, because the replay ends by caching the engine's
    // deformations.
    ReplaySavedCrashes();
}

void Vehicle::RestoreLamps() {
    // Windows are left out here. Listeners hear of the restored lamps only after each remaining
    // sensor has been repaired.
    for (auto& sensor : meshDeformDetection)
        if (sensor && !sensor->isWindow) sensor->Repair();
    LampsRestored.Invoke();
}

}  // namespace game
