/*
 * Turns the dents in the truck's meshes into a damage percentage, prices and carries out the
 * repair, and applies air drag to the rigid body. Setup subscribes to the vehicle's crash event
 * and gives each piece a share of the total; a crash then rebuilds the damage from the present
 * mesh deformation. RepairBody undoes the dents, computes the damage again and saves. The list of
 * pieces has to be filled before Setup, because the shares cap what each piece can count.
 */
#include "game/truck/Bodywork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerManager.h"
#include "game/data/CrashData.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/truck/PartPrices.h"
#include "game/truck/TruckServices.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

// What a piece that can hang off adds once it is as deformed as its falling point: its whole share.
float FrameDamage(const DeformableMesh& mesh, float share);

// A piece that never falls (no falling point) counts its dents as the cab does.
float HangingDamage(const DeformableMesh& mesh, float share) {
    if (mesh.percentToFall <= 0) return FrameDamage(mesh, share);
    // Damage grows with the nearness to the falling point: with percentToFall 4, a share of 15 and
    // a deformation of 2 it is 2 / 4 * 15 = 7.5 points.
    const float damage =
        mesh.meshDeformation / static_cast<float>(mesh.percentToFall) * 100.0f * share / 100.0f;
    // NaN would pass through the clamp and spoil the total, so a non-finite figure counts as the
    // full share.
    return std::isfinite(damage) ? std::clamp(damage, 0.0f, share) : share;
}

// The cab and chassis are fully charged at a deformation of 2.
float FrameDamage(const DeformableMesh& mesh, float share) {
    // The factors reduce to deformation * share / 2, so a cab with a share of 34 and a deformation
    // of 1 takes 17 points.
    const float damage = mesh.meshDeformation / 50.0f * 100.0f * share * 0.25f;
    return std::isfinite(damage) ? std::clamp(damage, 0.0f, share) : share;
}

}  // namespace

void Bodywork::Setup(Vehicle& vehicle) {
    vehicle_ = &vehicle;
    const TruckSaveData* record = vehicle.saveData.get();
    // The saved figure stands until the first crash or repair, when ProcessCrashDamage replaces it
    // with one taken from the meshes.
    if (record && record->bodyData) totalDamage = record->bodyData->bodyDamage;
    if (!std::isfinite(totalDamage)) totalDamage = 0.0f;
    // The handler captures this, so the object must stay at the same address; the handle is kept
    // so that DesuscribirEventos can remove the handler.
    crashHandle_ = vehicle.Crashed +=
        [this](const CrashData& crash, const engine::Vector3& at) { OnCrash(crash, at); };
    ComputeShares();
}

// Works in two passes: the cab and chassis can get their part only once the first pass has found
// which kinds are present. The flags start from false, so a call after the list has changed keeps
// no old answers.
void Bodywork::ComputeShares() {
    hasAleron = hasCapot = hasFrontBumper = hasSunshield = hasAirFilter = false;
    for (DeformableBodyParts& piece : deformableBodyParts) {
        switch (piece.part) {
            case TruckPartMesh::Aleron:
                hasAleron = true;
                piece.porcentajeDelDanoTotal = 12.0f;
                break;
            case TruckPartMesh::Capot:
                hasCapot = true;
                piece.porcentajeDelDanoTotal = 15.0f;
                break;
            case TruckPartMesh::FrontBumper:
                hasFrontBumper = true;
                piece.porcentajeDelDanoTotal = 11.0f;
                break;
            case TruckPartMesh::Sunshield:
                hasSunshield = true;
                piece.porcentajeDelDanoTotal = 2.0f;
                break;
            case TruckPartMesh::AirFilter:
                hasAirFilter = true;
                piece.porcentajeDelDanoTotal = 4.0f;
                break;
            default:
                break;
        }
    }
    // The shares of the missing pieces go to the cab and the chassis.
    float cab = 34.0f;
    float frame = 28.0f;
    // Each pair adds up to the missing piece's own share, which keeps the sum unchanged: without a
    // bonnet its 15 points split into 8 and 7, so the cab takes 42 and the chassis 35.
    if (!hasAleron) cab += 7.0f, frame += 5.0f;
    if (!hasCapot) cab += 8.0f, frame += 7.0f;
    if (!hasFrontBumper) cab += 5.0f, frame += 6.0f;
    if (!hasSunshield) cab += 1.0f, frame += 1.0f;
    if (!hasAirFilter) cab += 2.0f, frame += 2.0f;
    for (DeformableBodyParts& piece : deformableBodyParts) {
        if (piece.part == TruckPartMesh::Cabin) piece.porcentajeDelDanoTotal = cab;
        if (piece.part == TruckPartMesh::Chasis) piece.porcentajeDelDanoTotal = frame;
    }
}

void Bodywork::ApplyAerodynamicsForces(engine::Rigidbody& rb, float forwardVelocity) const {
    // 0.6125 is half the density of air; the cube keeps the sign, so the force opposes the motion.
    const float v = forwardVelocity;
    // With the default area and coefficient a velocity of 20 gives about -700 and -20 about +700;
    // twice the speed meets eight times the force.
    const float force = -0.028f * v * v * v * (frontalSurface * 0.6125f * cx);
    rb.AddRelativeForce(engine::Vector3(0.0f, 0.0f, force), engine::ForceMode::Force);
}

void Bodywork::AddDetachedPart(engine::Transform* part, DeformablePart type) {
    switch (type) {
        case DeformablePart::FrontBumper:
            detachedPart.frontBumper = part;
            break;
        case DeformablePart::Radiador:
            detachedPart.radiator = part;
            break;
        case DeformablePart::Polea:
            detachedPart.polea = part;
            break;
        case DeformablePart::EngineFan:
            detachedPart.fan = part;
            break;
        // Both bonnet kinds share one slot, so a later one replaces the earlier.
        case DeformablePart::CapotBig:
        case DeformablePart::CapotSmall:
            detachedPart.capot = part;
            break;
        case DeformablePart::PolyV:
            detachedPart.correaPolyV = part;
            break;
        case DeformablePart::Sunshield:
            detachedPart.sunshield = part;
            break;
        default:
            break;
    }
}

void Bodywork::OnCrash(const CrashData&, const engine::Vector3&) {
    ProcessCrashDamage();
}

void Bodywork::DesuscribirEventos() {
    if (vehicle_ && crashHandle_) vehicle_->Crashed -= crashHandle_;
    crashHandle_ = {};
}

// Starts from zero and reads the meshes afresh, so running it twice does not count a dent twice.
void Bodywork::ProcessCrashDamage() {
    totalDamage = 0.0f;
    for (DeformableBodyParts& piece : deformableBodyParts) {
        const float share = piece.porcentajeDelDanoTotal;
        const DeformableMesh* mesh = piece.mesh.get();
        const char* label = nullptr;
        switch (piece.part) {
            case TruckPartMesh::Capot:
            case TruckPartMesh::FrontBumper:
                // A bonnet or bumper that is gone counts in full.
                piece.damage = mesh ? HangingDamage(*mesh, share) : share;
                label = piece.part == TruckPartMesh::Capot ? "Capot" : "FrontBumper";
                break;
            case TruckPartMesh::Aleron:
            case TruckPartMesh::Sunshield:
                piece.damage = mesh ? HangingDamage(*mesh, share) : 0.0f;
                label = piece.part == TruckPartMesh::Aleron ? "Aleron" : "Sunshield";
                break;
            case TruckPartMesh::Cabin:
            case TruckPartMesh::Chasis:
                piece.damage = mesh ? FrameDamage(*mesh, share) : 0.0f;
                label = piece.part == TruckPartMesh::Cabin ? "Cabin" : "Chasis";
                break;
            case TruckPartMesh::AirFilter:
                // The air intake hangs off the cab like the spoiler and counts by the same rule, so
                // the total can reach 100.
                piece.damage = mesh ? HangingDamage(*mesh, share) : 0.0f;
                label = "AirFilter";
                break;
        }
        engine::Log::Infof("{} damage: {}", label, piece.damage);
        totalDamage += piece.damage;
    }
}

int Bodywork::GetRepairCost() {
    if (totalDamage <= 0.0f || !vehicle_) return 0;
    const TruckSpecs* specs = vehicle_->specs;
    const GameOptions& o = vehicle_->Context().Options();
    // full is still price times percent, a hundred times the real amount. For a price of 100000 at
    // 20 percent it is 2000000; full / 100 gives 20000, and 10 points of damage cost 2000.
    const int full = (specs ? specs->defaultPrice : 0) * o.fullBodyRepairPercentage;
    int cost = static_cast<int>(std::trunc(totalDamage * static_cast<float>(full / 100) / 100.0f));
    // Damage above zero costs at least 4 percent of a full repair, 800 in that example.
    cost = std::max(cost, full / 2500);
    repairCost = cost;
    return vehicle_->Context().WorkshopDiscount() ? cost - cost * o.menuRepairBonus / 100 : cost;
}

void Bodywork::PutBack(engine::Ref<engine::Transform>& entry) {
    engine::Transform* piece = entry.get();
    if (!piece) return;
    // A piece without a DeformableMesh is not moved, but its entry is cleared all the same.
    if (DeformableMesh* mesh = piece->gameObject()->GetComponent<DeformableMesh>()) mesh->PutBack();
    entry = nullptr;
}

void Bodywork::RepairBody() {
    if (!vehicle_) return;
    for (auto& crash : vehicle_->crashData)
        if (crash) crash->affectsBodyParts = false;
    if (PlayerManager* players = PlayerManager::Instance();
        players && players->profile && players->profile->currentJob) {
        if (TruckSaveData* truck = players->profile->currentJob->truck.get(); truck && truck->bodyData)
            truck->bodyData->bodyDamage = 0.0f;
    }
    totalDamage = 0.0f;
    for (DeformableBodyParts& piece : deformableBodyParts) {
        if (DeformableMesh* mesh = piece.mesh.get())
            for (DeformableMesh* below : mesh->GetComponentsInChildren<DeformableMesh>(true)) below->Repair();
    }
    PutBack(detachedPart.capot);
    PutBack(detachedPart.frontBumper);
    PutBack(detachedPart.sunshield);
    for (auto& window : windowsMeshes)
        if (window) window->Repair();
    vehicle_->EmptyUnusedCrashData();
    vehicle_->RestoreLamps();
    // Comes after the mesh repairs because it reads their deformation; it also refreshes each
    // piece's own damage, which the reset of totalDamage above leaves untouched.
    ProcessCrashDamage();
    vehicle_->Context().Services().SaveLiveTruck();
}

}  // namespace game
