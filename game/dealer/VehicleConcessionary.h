#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/CrashData.h"
#include "game/data/FullAxle.h"
#include "game/data/TruckSaveData.h"
#include "game/data/WheelSaveData.h"
#include "game/dealer/MenuTyreOps.h"
#include "game/dealer/MenuWheels.h"
#include "game/presentation/Skins.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Axle.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class DeformableMesh;
class EngineSpecs;
class MenuManager;
class MenuSound;
class MeshDeformDetection;
class TruckSpecs;
class Vehicle;
class Wheel;

// The truck the menu's stage shows: not the level's driving truck but its model with what the record
// keeps of it: the fitted engine's model, the tyres and rims with their air, wear and blow-outs, the
// lifted axles, the mudguards at the axles' height, the player's skins and tint, and the dents and
// lost pieces of every saved crash. It drops onto the stage, settles on its springs, and is then held
// still. The diagnosis tilts its cab forward over the engine and back, and its tyres are filled or
// let down on the stage.
class VehicleConcessionary : public engine::Behaviour, public MenuTyreOps<VehicleConcessionary> {
  public:
    // The least time on the springs before the truck may be held, the speed at which it counts as at
    // rest, and the most it waits for that: a truck still rocking then is held where it is.
    static constexpr float kSettleDelaySeconds = 0.1f;
    static constexpr float kSettleSeconds = 2.0f;
    static constexpr float kRestSpeed = 0.01f;         // m/s
    static constexpr float kMostSettleSeconds = 4.0f;  // s after the settle began
    static constexpr float kDistanceToCamera = 11.5f;  // m the orbit camera keeps from a truck
    static constexpr float kShadowDistanceNeeded = 30.0f;  // m of shadows the whole truck needs

    // The model's own records, taken from its build.
    std::vector<Axle> axles;
    engine::Ref<engine::Transform> centerOfMass;  // the "CoM" child
    engine::Ref<engine::Transform> engineSP;      // the engine mount
    engine::Ref<engine::Transform> cardan;        // the cardan shaft, placed at the engine's "CardanSP"
    engine::Ref<engine::GameObject> shadowProjector;
    std::vector<engine::Ref<engine::MeshRenderer>> lamps;  // keep their own glowing materials
    HoodToOpen hoodToOpen;
    std::vector<AxlesToMove> axlesToMove;
    std::vector<CardansToMove> cardansToMove;
    GuardaBarros guardaBarros;
    engine::Ref<engine::MeshRenderer> parabrisas;  // the windscreen
    Skins skins;
    float distanceToCamera = kDistanceToCamera;
    float shadowDistanceNeeded = kShadowDistanceNeeded;  // m

    // Set up from the record.
    engine::Ref<engine::Rigidbody> rb;
    std::shared_ptr<TruckSaveData> record;  // the record it was built from
    const TruckSpecs* specs = nullptr;
    float totalMass = 0.0f;  // kg, every body of the model
    float targetHoodAngle = 0.0f;      // degrees the hood heads for
    float targetHoodLerpAngle = 0.0f;  // degrees of the last hood step
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    std::vector<engine::Ref<DeformableMesh>> deformableMeshes;
    std::vector<engine::Ref<DeformableMesh>> deformableMeshesToClear;
    std::vector<engine::Ref<MeshDeformDetection>> meshDeformDetection;
    std::vector<std::shared_ptr<CrashData>> crashData;
    engine::Ref<engine::GameObject> engineModel;
    std::shared_ptr<engine::Material> parabrisasMat;  // the windscreen's own glass
    engine::Ref<MenuManager> menuManager;

    // Makes the menu truck of a stage model from the records its build gave the driving truck's
    // component, which then goes.
    static VehicleConcessionary* TakeOver(engine::GameObject& root, Vehicle& built);
    // Builds the record's truck on its stage model, where the model stands; null (with an error)
    // when the record names no known truck.
    static VehicleConcessionary* Load(const std::shared_ptr<TruckSaveData>& truck);

    void Init(const TruckSpecs& truckSpecs, std::shared_ptr<TruckSaveData> truckData, const EngineSpecs* engineSpecs,
              const std::vector<FullAxle>& fitted, const engine::Vector3& engineSpawnPoint);
    // Gives back the tyre, rim and engine models; the viewer then destroys the truck.
    void UnloadAssets();
    void OpenHood();
    void CloseHood();
    engine::GameObject* GetEngineObject() const { return engineModel.get(); }
    // A piece torn off by a replayed crash: it leaves after the replay, and takes no later crash.
    void RemoveDeformableMesh(DeformableMesh* piece);
    std::vector<Axle>& Axles() { return axles; }

    // Held: the settle is over and the body kinematic.
    bool isHeld() const { return held_; }
    float heldAtSpeed() const { return heldAtSpeed_; }
    bool crashesReplayed() const { return crashesReplayed_; }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void SetTotalMass();
    void ShowShadow();
    void SetMenuLinks();
    bool SetEngine(const EngineSpecs* engineSpecs);
    void SetupHydraulicAxle();
    void SetDeformableMeshes();
    std::vector<engine::MeshRenderer*> SkinnedRenderers() const;
    engine::Routine Settle();
    engine::Routine ApplySavedCrashes();
    void ReplaySavedCrashes();

    engine::Coroutine hoodRoutine_;
    bool held_ = false;
    bool crashesReplayed_ = false;
    float heldAtSpeed_ = 0.0f;  // m/s
};

}  // namespace game
