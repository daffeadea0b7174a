// The engine's sub-parts as crashes and failures damage them.

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/Engine.h"
#include "game/truck/PowertrainContext.h"

namespace game {

namespace {

// The records whose health is a use counter, and the records that follow the engine block's mesh.
bool IsBlockRecord(int index) {
    // The sump (kCarter) passes this test too, although DamageRecord sets its health directly
    // instead of adding hours.
    return index != Engine::kLubricant && index != Engine::kRadiator && index != Engine::kCoolingFan;
}

}  // namespace

// Picks the block, radiator and fan pieces by preset; if two pieces share a preset, the later one
// in deformableParts wins. A record whose piece is absent gets a null parentMesh, and
// ProcessCrashDamage then skips it. wearingPart must already hold all kRecordCount entries.
void Engine::SetupWearingParts() {
    DeformableMesh* block = nullptr;
    DeformableMesh* radiator = nullptr;
    DeformableMesh* fan = nullptr;
    for (auto& piece : deformableParts) {
        DeformableMesh* mesh = piece.get();
        if (!mesh) continue;
        if (mesh->partPreset == DeformablePart::Engine) block = mesh;
        if (mesh->partPreset == DeformablePart::Radiador) radiator = mesh;
        if (mesh->partPreset == DeformablePart::EngineFan) fan = mesh;
    }
    if (!block && !deformableParts.empty())
        engine::Log::Warning(
            "[Engine] The engine model has no block piece: crashes do not reach its sub-parts.");
    for (int i = kAirFilter; i < kRecordCount; ++i) {
        WearingPart& record = wearingPart[i];
        record.parentMesh =
            i == kRadiator ? radiator : (i == kCoolingFan ? fan : (IsBlockRecord(i) ? block : nullptr));
    }
    wearingPart[kLubricant].parentMesh = nullptr;
    // Must follow the parentMesh assignments, so that dents the new pieces already carry become
    // the baseline and are not charged as fresh damage.
    CacheMeshDeformations();
}

void Engine::CacheMeshDeformations() {
    for (WearingPart& record : wearingPart) {
        const DeformableMesh* mesh = record.parentMesh.get();
        record.cachedMeshDeformation = mesh ? mesh->meshDeformation : 0.0f;
    }
}

// Neither argument affects the result: damage is read from the pieces' meshDeformation, so a dent
// applied after this call is not counted until the next one.
void Engine::OnCrash(const CrashData&, const engine::Vector3&) {
    ProcessCrashDamage();
}

void Engine::ProcessCrashDamage() {
    engine::Log::Info("Processing engine damage.");
    for (int i = kAirFilter; i < kRecordCount; ++i) {
        WearingPart& record = wearingPart[i];
        const DeformableMesh* mesh = record.parentMesh.get();
        if (!mesh) continue;
        const float current = mesh->meshDeformation;
        if (current > record.cachedMeshDeformation) {
            const float r = engine::Random::Range(0.8f, 1.2f);
            // The sump and the fan take their health from the whole deformation, the others add.
            const bool direct = i == kCarter || i == kCoolingFan;
            // With 10 cached, 25 now and r = 1.2, the radiator takes (25 - 10) * 1.2 = 18 points
            // as hours, while the sump takes 25 * 1.2 = 30 and its health becomes 70.
            DamageRecord(static_cast<Record>(i),
                         (direct ? current : current - record.cachedMeshDeformation) * r);
            // Moving the baseline up keeps the next crash from charging the same dent again.
            record.cachedMeshDeformation = current;
            isEngineDeformed = true;
        }
        // Tested outside the growth check, so a torn-off piece counts even without a new dent, and
        // after DamageRecord, so this value replaces the hours just added.
        if (i == kRadiator && mesh->isUnHooked) radiatorHs = vehicle->Options().radiatorUL / 80.0f;
        if (i == kCoolingFan && mesh->isUnHooked) wearingPart[kCoolingFan].SetHealth(0.0f);
    }
    ProcessWearHealth();
}

void Engine::DamageRecord(Record record, float percentage) {
    const GameOptions& o = vehicle->Options();
    switch (record) {
        case kAirFilter:
            airFilterHs += WearingPart::HoursDamage(o.airFilterUL, percentage);
            break;
        case kRings:
            ringsHs += WearingPart::HoursDamage(o.ringsUL, percentage);
            break;
        case kRadiator:
            radiatorHs += WearingPart::HoursDamage(o.radiatorUL, percentage);
            break;
        case kAlternator:
            alternatorHs += WearingPart::HoursDamage(o.alternatorUL, percentage);
            break;
        case kWaterPump:
            waterPumpHs += WearingPart::HoursDamage(o.waterPumpUL, percentage);
            break;
        case kConnectingRods:
            bielasHs += WearingPart::HoursDamage(o.connectingRodsUL, percentage);
            break;
        case kAirCompressor:
            airCompressorHs += WearingPart::HoursDamage(o.airCompressorUL, percentage);
            break;
        case kCarter:
        case kCoolingFan:
            // Replaces the health rather than lowering it, which is why ProcessCrashDamage passes
            // these two the whole deformation.
            wearingPart[record].SetHealth(100.0f - percentage);
            break;
        case kLubricant:
            // Assigned, not added: the oil's earlier hours are dropped, unlike those of the worn
            // parts above.
            lubricantHs = WearingPart::HoursDamage(
                lubricantSpecs ? static_cast<float>(lubricantSpecs->usefulLife) : 0.0f, percentage);
            break;
        default:
            break;
    }
}

}  // namespace game
