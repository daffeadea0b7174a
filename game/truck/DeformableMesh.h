#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class Mesh;
class MeshCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class Vehicle;
class GameOptions;

// Which piece of the truck a deformable mesh is; the values are stored in the models.
enum class DeformablePart {
    None = 0,
    FrontBumper = 1,
    Engine = 2,
    Radiador = 3,
    Polea = 4,
    EngineFan = 5,
    CapotBig = 6,
    CapotSmall = 7,
    PolyV = 8,
    AleronBig = 9,
    AleronSmall = 10,
    Sunshield = 11
};

// How far a piece's own tuning says it may dent before it tears off, and what it weighs then.
struct DeformableTuning {
    float volume = 0.0f;    // m³, normalises the deformation measure
    int percentToFall = 0;  // deformation measure at which the piece tears off; 0 never
    float rbMass = 0.0f;    // kg once loose
};

// A piece of the truck that dents where it is hit: its own copy of its mesh has its vertices pushed
// away from the hit point, and a measure of how deformed it is feeds the body and engine damage. Past
// its falling point it tears off and becomes a loose body.
class DeformableMesh : public engine::Behaviour {
  public:
    engine::Ref<Vehicle> vehicle;  // the driving truck among the parents; none on a showroom truck
    DeformablePart partPreset = DeformablePart::None;
    engine::Ref<engine::GameObject> lightsEnergy;  // lamps switched off while the piece is off
    int savedAngleCorrection = 0;                  // degrees about x applied to replayed directions
    int percentToFall = 0;                         // deformation measure to tear off; 0 never
    float meshDeformation = 0.0f;                  // deformation measure, no unit
    float acumuladorDeformacion = 0.0f;            // sum of the attenuated pushes since the repair
    float promDesplazamientoVertex = 0.0f;         // that sum per vertex
    float meshVolume = 0.0f;                       // m³
    float rbMass = 0.0f;                           // kg once torn off
    std::vector<engine::Ref<engine::MeshCollider>> meshColliders;  // enabled once torn off
    std::vector<engine::Ref<engine::BoxCollider>> boxColliders;    // enabled once torn off
    engine::Ref<engine::Transform> initParent;
    engine::Vector3 initLocalPos;  // m
    engine::Quaternion initLocalRot;
    bool isUnHooked = false;
    std::vector<engine::Ref<DeformableMesh>> childsDeformableMeshes;  // this piece and every one below
    engine::Ref<engine::Rigidbody> rb;
    std::shared_ptr<engine::Mesh> deformingMesh;
    std::vector<engine::Vector3> originalVertices;   // m, local, at set-up
    std::vector<engine::Vector3> displacedVertices;  // m, local
    std::vector<engine::Vector3> vertexVelocities;   // m, local push of the current crash
    float uniformScale = 1.0f;

    float MeshDeformation() const { return meshDeformation; }
    bool IsUnHooked() const { return isUnHooked; }
    DeformablePart PartPreset() const { return partPreset; }
    bool IsSetUp() const { return setUp_; }

    // The pieces of the engine bay belong to the engine model, not to the body.
    bool IsEngineBayPiece() const;
    // Volume, falling point and loose mass of a preset from the tuning; `bounds` is the mesh's local
    // size, used for pieces without a preset.
    static DeformableTuning TuningOf(DeformablePart preset, const GameOptions& options,
                                     const engine::Vector3& bounds);

    void Start() override;
    // Runs the set-up now if the object has not started yet (a crash in the first frame).
    void EnsureSetUp();

    // Points and directions are in world space.
    void Crash(const engine::Vector3& point, const engine::Vector3& direction, float force,
               float affectedArea, engine::Transform* crashWith);
    void CrashForSaved(const engine::Vector3& point, const engine::Vector3& direction, float force,
                       float affectedArea, bool affectsBodyParts, bool affectsRadiator, bool affectsEngine);
    void Unhook();
    void Disappear();
    void Repair();
    // Back under its set-up parent at its set-up pose (the repairs that own a torn-off piece).
    void PutBack();

  private:
    void AddDeformingForce(const engine::Vector3& point, const engine::Vector3& direction, float force,
                           float affectedArea);
    void WriteMesh();
    void Detach(bool simulated);
    void CheckDistanceToHide();
    void HidePart();
    bool setUp_ = false;
};

}  // namespace game
