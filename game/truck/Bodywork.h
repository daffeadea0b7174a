#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Vehicle;
class DeformableMesh;
class MeshDeformDetection;
struct CrashData;
enum class DeformablePart;

// Kind of a damageable body piece.
enum class TruckPartMesh {
    Cabin = 0,
    Chasis = 1,
    FrontBumper = 2,
    Capot = 3,
    Aleron = 4,
    Sunshield = 5,
    AirFilter = 6
};

// One damageable body piece.
struct DeformableBodyParts {
    TruckPartMesh part = TruckPartMesh::Cabin;
    engine::Ref<DeformableMesh> mesh;
    float porcentajeDelDanoTotal = 0.0f;  // percent points of the total damage this piece can take
    float damage = 0.0f;                  // percent points, 0..its share
};

// The pieces torn off the truck, until the repair that puts each back.
struct DetachedParts {
    engine::Ref<engine::Transform> radiator;
    engine::Ref<engine::Transform> polea;
    engine::Ref<engine::Transform> fan;
    engine::Ref<engine::Transform> capot;
    engine::Ref<engine::Transform> correaPolyV;
    engine::Ref<engine::Transform> frontBumper;
    engine::Ref<engine::Transform> sunshield;
};

// The truck's body: the drag it meets, the damage its pieces take in crashes, the price and work of
// repairing it, and the register of torn-off pieces.
class Bodywork {
  public:
    float cx = 0.6f;              // drag coefficient
    float frontalSurface = 8.5f;  // m²
    int repairCost = 0;           // money units before the discount, as last computed
    std::vector<DeformableBodyParts> deformableBodyParts;
    std::vector<engine::Ref<MeshDeformDetection>> windowsMeshes;
    bool hasFrontBumper = false;
    bool hasSunshield = false;
    bool hasAirFilter = false;
    bool hasAleron = false;
    bool hasCapot = false;
    float totalDamage = 0.0f;  // percent points
    DetachedParts detachedPart;

    void Setup(Vehicle& vehicle);
    // Shares of the total damage by kind; the cab and chassis take over those of missing pieces.
    void ComputeShares();
    // A force against the motion along the body's forward axis, growing with the cube of the speed.
    void ApplyAerodynamicsForces(engine::Rigidbody& rb, float forwardVelocity) const;
    void AddDetachedPart(engine::Transform* part, DeformablePart type);
    // A torn-off piece of the register back under its set-up parent and pose; the entry is cleared.
    // An empty entry (the piece was never torn off) is left alone.
    static void PutBack(engine::Ref<engine::Transform>& entry);
    void OnCrash(const CrashData& crash, const engine::Vector3& worldHitPoint);
    void DesuscribirEventos();
    void ProcessCrashDamage();
    int GetRepairCost();
    void RepairBody();

    float Damage() const { return totalDamage; }
    int RepairCost() const { return repairCost; }

  private:
    Vehicle* vehicle_ = nullptr;
    engine::EventHandle crashHandle_;
};

}  // namespace game
