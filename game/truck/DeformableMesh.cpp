/*
 * Dents a truck piece by moving its mesh vertices, and tears it off once the summed deformation
 * reaches the limit for its kind. Live and replayed crashes share AddDeformingForce and WriteMesh,
 * but a live one drops the loose piece into the physics while a replayed one makes it vanish. The
 * undented vertices and the starting pose are recorded at set-up; Repair and PutBack use them to
 * restore shape and place.
 */
#include "game/truck/DeformableMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/core/PlayerManager.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/truck/Bodywork.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kHideDistance = 150.0f;    // m from the truck
constexpr float kHiddenHeight = -1500.0f;  // m, where far loose pieces are parked
constexpr float kHideCheckSeconds = 5.0f;

// Beginners dent far less than seasoned drivers for the same crash.
float ExperienceScale() {
    // The step lies strictly above 2000, so 2000 itself still scales by 0.01. Without a player or
    // profile the experience counts as 0, which also gives the weak scale.
    const PlayerManager* players = PlayerManager::Instance();
    const int xp = players && players->profile ? players->profile->xp : 0;
    return xp > 2000 ? 3.5f : 0.01f;
}

const GameOptions& Options() {
    // Stands in while no options are loaded, so callers get a valid reference either way.
    static const GameOptions defaults;
    const GameOptions* options = ResourcesManager::Options();
    return options ? *options : defaults;
}

}  // namespace

bool DeformableMesh::IsEngineBayPiece() const {
    switch (partPreset) {
        case DeformablePart::Engine:
        case DeformablePart::Radiador:
        case DeformablePart::Polea:
        case DeformablePart::EngineFan:
        case DeformablePart::PolyV:
            return true;
        default:
            return false;
    }
}

// Gives volume, percent to fall and mass, in that order. A larger volume makes the same crash
// count for less, and a percent of 0 means the piece does not tear off. None takes the volume of
// its bounding box and a percent of 0, so it dents but stays on.
DeformableTuning DeformableMesh::TuningOf(DeformablePart preset, const GameOptions& o,
                                          const Vector3& bounds) {
    switch (preset) {
        case DeformablePart::None:
            return {bounds.x * bounds.y * bounds.z, 0, 0.0f};
        case DeformablePart::FrontBumper:
            return {o.frontBumperMeshVolume, o.frontBumperPercentToFall,
                    static_cast<float>(o.frontBumperRbMass)};
        case DeformablePart::Engine:
            return {o.engineMeshVolume, o.enginePercentToFall, static_cast<float>(o.engineRbMass)};
        case DeformablePart::Radiador:
            return {o.radiatorMeshVolume, o.radiatorPercentToFall, static_cast<float>(o.radiatorRbMass)};
        case DeformablePart::Polea:
            return {o.poleaMeshVolume, o.poleaPercentToFall, static_cast<float>(o.poleaRbMass)};
        case DeformablePart::EngineFan:
            return {o.engineFanMeshVolume, o.engineFanPercentToFall, static_cast<float>(o.engineFanRbMass)};
        case DeformablePart::CapotBig:
            return {o.capotBigMeshVolume, o.capotBigPercentToFall, static_cast<float>(o.capotBigRbMass)};
        case DeformablePart::CapotSmall:
            return {o.capotSmallMeshVolume, o.capotSmallPercentToFall,
                    static_cast<float>(o.capotSmallRbMass)};
        case DeformablePart::PolyV:
            return {o.polyVMeshVolume, o.polyVPercentToFall, static_cast<float>(o.polyVRbMass)};
        case DeformablePart::AleronBig:
            // Options without a volume for this piece fall back to fixed values, since a volume of
            // 0 would keep its deformation from being counted.
            if (o.aleronBigMeshVolume == 0.0f) return {0.75f, 60, 20.0f};
            return {o.aleronBigMeshVolume, o.aleronBigPercentToFall, static_cast<float>(o.aleronBigRbMass)};
        case DeformablePart::AleronSmall:
            if (o.aleronSmallMeshVolume == 0.0f) return {0.35f, 60, 12.0f};
            return {o.aleronSmallMeshVolume, o.aleronSmallPercentToFall,
                    static_cast<float>(o.aleronSmallRbMass)};
        case DeformablePart::Sunshield:
            return {o.sunshieldMeshVolume, o.sunshieldPercentToFall, static_cast<float>(o.sunshieldRbMass)};
    }
    return {};
}

void DeformableMesh::Start() {
    EnsureSetUp();
}

// Called from Start and also from the denting and repair paths, because a crash may reach the
// piece before Start has run. The flag makes later calls return at once; a second pass would
// record dented vertices as the original shape.
void DeformableMesh::EnsureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    vehicle = gameObject()->GetComponentInParent<Vehicle>(true);
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    deformingMesh = filter ? filter->mesh() : nullptr;
    if (deformingMesh) {
        deformingMesh->MarkDynamic();
        originalVertices = deformingMesh->vertices();
    } else {
        engine::Log::Warningf("[DeformableMesh] '{}' has no mesh: it cannot dent.", gameObject()->name());
    }
    displacedVertices = originalVertices;
    // One velocity per vertex: AddDeformingForce indexes this list with the vertex index, so the
    // sizes must match.
    vertexVelocities.assign(originalVertices.size(), Vector3::zero());
    childsDeformableMeshes.clear();
    for (DeformableMesh* piece : GetComponentsInChildren<DeformableMesh>(true))
        childsDeformableMeshes.push_back(piece);
    const Vector3 size = deformingMesh ? deformingMesh->bounds().size() : Vector3::zero();
    const DeformableTuning tuning = TuningOf(partPreset, Options(), size);
    meshVolume = tuning.volume;
    percentToFall = tuning.percentToFall;
    rbMass = tuning.rbMass;
    if (meshVolume <= 0.0f)
        engine::Log::Warningf("[DeformableMesh] '{}' has no volume in the tuning: it dents but never counts.",
                              gameObject()->name());
    // The place on the truck must be recorded before Detach clears the parent, since PutBack
    // returns the piece to it.
    initParent = transform()->parent();
    initLocalPos = transform()->localPosition();
    initLocalRot = transform()->localRotation();
}

// Pushes each vertex within reach along the crash direction, weaker with distance, and adds the
// average push to meshDeformation. It changes the vertex list only; the caller must run WriteMesh
// for the dent to show.
void DeformableMesh::AddDeformingForce(const Vector3& point, const Vector3& direction, float force,
                                       float affectedArea) {
    EnsureSetUp();
    // Vertices are in the piece's own space, so the world point and direction are brought there
    // first. The reach is then compared with distances in that space.
    const Vector3 p = transform()->InverseTransformPoint(point);
    const Vector3 d = transform()->InverseTransformDirection(direction);
    // A direction too short to normalise becomes zero, and the vertices stay where they are.
    const Vector3 u = d.magnitude() > 0.00001f ? d.normalized() : Vector3::zero();
    const float dt = engine::Time::fixedDeltaTime();
    const size_t count = displacedVertices.size();
    if (count == 0) return;
    // Each push is scaled by the experience of the moment it happens, so old dents keep their depth
    // when the driver passes an experience step.
    const float experience = ExperienceScale();
    float pushes = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        Vector3& vertex = displacedVertices[i];
        if ((vertex - p).magnitude() >= affectedArea) continue;
        const Vector3 offset = (vertex - p) * uniformScale;
        // Falls off with the squared distance; the added 1 keeps the centre finite. A force of 10
        // gives 10 at the centre and 1 at a scaled offset of 3.
        const float attenuated = force / (offset.sqrMagnitude() + 1.0f);
        // Limits what one crash can move a vertex: with a step of 0.02 s a push of 50 moves it by
        // 1, and from 75 up it stays at 1.5. A negative force moves nothing.
        const float step = std::clamp(attenuated * dt, 0.0f, 1.5f);
        vertexVelocities[i] += u * step;
        vertex += vertexVelocities[i];
        // Cleared straight after use, so a later crash does not inherit this one's speed.
        vertexVelocities[i] = Vector3::zero();
        uniformScale = transform()->localScale().x * 3.0f;
        acumuladorDeformacion += attenuated;
        pushes += attenuated;
    }
    const float n = static_cast<float>(count);
    promDesplazamientoVertex = acumuladorDeformacion / n;
    // The push is averaged over all vertices, not just those hit, then divided by volume. Pushes
    // totalling 2000 over 1000 vertices with a volume of 0.5 give 4: 14 points at scale 3.5, but
    // 0.04 at 0.01. These points are what the percent to fall is compared with.
    if (meshVolume > 0.0f) meshDeformation += experience * (pushes / n / meshVolume);
}

// Normals and bounds are worked out anew because the moved vertices leave the old ones out of date
// for lighting and culling.
void DeformableMesh::WriteMesh() {
    if (!deformingMesh) return;
    deformingMesh->SetVertices(displacedVertices);
    deformingMesh->RecalculateNormals();
    deformingMesh->RecalculateBounds();
}

void DeformableMesh::Crash(const Vector3& point, const Vector3& direction, float force, float affectedArea,
                           engine::Transform*) {
    AddDeformingForce(point, direction, force, affectedArea);
    WriteMesh();
    // Deformation adds up across crashes, so several light hits can tear a piece off. The
    // isUnHooked test keeps a loose piece from being detached again.
    if (percentToFall > 0 && !isUnHooked && meshDeformation >= static_cast<float>(percentToFall)) Unhook();
}

// Replays a recorded crash on the pieces its flags name: the radiator, the engine group, or the
// rest as bodywork. A piece that reaches its limit disappears instead of falling beside the truck.
void DeformableMesh::CrashForSaved(const Vector3& point, const Vector3& direction, float force,
                                   float affectedArea, bool affectsBodyParts, bool affectsRadiator,
                                   bool affectsEngine) {
    switch (partPreset) {
        case DeformablePart::Radiador:
            if (!affectsRadiator) return;
            break;
        case DeformablePart::Engine:
        case DeformablePart::Polea:
        case DeformablePart::EngineFan:
        case DeformablePart::PolyV:
            if (!affectsEngine) return;
            break;
        default:
            if (!affectsBodyParts) return;
            break;
    }
    // Turned about the x axis before the dent, while the direction is still in world space, by the
    // piece's own correction in degrees.
    const Vector3 turned =
        engine::Quaternion::AngleAxis(static_cast<float>(savedAngleCorrection), Vector3(1, 0, 0)) * direction;
    AddDeformingForce(point, turned, force, affectedArea);
    WriteMesh();
    if (percentToFall > 0 && !isUnHooked && meshDeformation >= static_cast<float>(percentToFall)) Disappear();
}

// Frees the piece from the truck and gives it a body of its own. With simulated true it falls
// under gravity; with false it stays kinematic for Disappear to park. A body already present is
// reused.
void DeformableMesh::Detach(bool simulated) {
    isUnHooked = true;
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    rb = body;
    // The tuning may give a mass of 0, so at least 1 kg is used.
    body->SetMass(std::max(rbMass, 1.0f));
    // The second argument keeps the world pose, so the piece comes loose where it was on the
    // truck.
    transform()->SetParent(nullptr, true);
    body->SetIsKinematic(!simulated);
    body->SetUseGravity(simulated);
    // The loose piece's colliders move to this layer and are switched on here; empty entries in
    // the lists are skipped.
    const int layer = TruckLayers::Layer(TruckLayers::kWheelColliderPlayer);
    for (auto& collider : meshColliders) {
        if (!collider) continue;
        collider->gameObject()->SetLayer(layer);
        collider->SetEnabled(true);
    }
    for (auto& collider : boxColliders) {
        if (!collider) continue;
        collider->gameObject()->SetLayer(layer);
        collider->SetEnabled(true);
    }
    if (engine::GameObject* lamps = lightsEnergy.get()) lamps->SetActive(false);
    if (Vehicle* truck = vehicle.get()) truck->bodywork.AddDetachedPart(transform(), partPreset);
}

void DeformableMesh::Unhook() {
    engine::Log::Infof("[DeformableMesh] '{}' tore off.", gameObject()->name());
    Detach(true);
    // The distance is checked every 5 s rather than each frame, starting 5 s after the piece tears
    // off.
    InvokeRepeating("CheckDistanceToHide", kHideCheckSeconds, kHideCheckSeconds,
                    [this] { CheckDistanceToHide(); });
}

void DeformableMesh::Disappear() {
    // With no truck to detach from, the child pieces are switched off and no body is made.
    if (!vehicle) {
        // A showroom truck drops the pieces a replayed crash tore off.
        for (auto& piece : childsDeformableMeshes)
            if (piece) piece->gameObject()->SetActive(false);
        return;
    }
    Detach(false);
    HidePart();
}

void DeformableMesh::CheckDistanceToHide() {
    const Vehicle* truck = vehicle.get();
    // Needs the truck to measure from; without one the piece stays where it lies.
    if (truck && (transform()->position() - truck->transform()->position()).magnitude() > kHideDistance)
        HidePart();
}

void DeformableMesh::HidePart() {
    // Physics stops before the move, or gravity would keep pulling the parked piece down.
    if (engine::Rigidbody* body = rb.get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    const Vector3 at = transform()->position();
    transform()->SetPosition(Vector3(at.x, kHiddenHeight, at.z));
}

// Restores the shape, sets the dent sums back to zero, lights the lamps again and removes the
// loose body. It leaves the position alone; PutBack handles that.
void DeformableMesh::Repair() {
    EnsureSetUp();
    displacedVertices = originalVertices;
    std::fill(vertexVelocities.begin(), vertexVelocities.end(), Vector3::zero());
    WriteMesh();
    // Straight again: it may draw as its plain shape until the next dent.
    if (deformingMesh && deformingMesh->plainLook()) deformingMesh->SetPlainLook(deformingMesh->plainLook());
    promDesplazamientoVertex = 0.0f;
    uniformScale = 1.0f;
    meshDeformation = 0.0f;
    acumuladorDeformacion = 0.0f;
    if (engine::GameObject* lamps = lightsEnergy.get()) lamps->SetActive(true);
    // A body left on the piece would let physics move it apart from the truck it is fixed to
    // again.
    if (engine::Rigidbody* body = rb.get()) engine::Object::Destroy(body);
    rb = nullptr;
}

// The parent goes first because the recorded position and rotation are relative to it. EnsureSetUp
// must have run, since it records all three.
void DeformableMesh::PutBack() {
    transform()->SetParent(initParent.get(), false);
    transform()->SetLocalPosition(initLocalPos);
    transform()->SetLocalRotation(initLocalRot);
}

}  // namespace game
