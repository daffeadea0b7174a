#pragma once

#include <optional>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "game/presentation/ParticleEffects.h"
#include "game/presentation/Skins.h"
#include "game/presentation/WheelsUV.h"
#include "game/presentation/Windshield.h"
#include "game/presentation/Wipers.h"
#include "game/trailer/TipperHinge.h"
#include "game/truck/TruckVisuals.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Vehicle;
class Axle;
class Wheel;

enum class HoodStatus { Open = 0, Closed = 1, Opening = 2, Closing = 3 };
enum class ForceAxle { none = 0, x = 1, y = 2, z = 3 };
enum class RotationType { mesh = 0, uv = 1 };

// How the truck rocks with its engine at a standstill.
struct EngineMovement {
    engine::AnimationCurve forceCurve;  // share of `force` by the rpm's place between min and max
    int minRPM = 600, maxRPM = 2100;
    int force = 0;  // N·m about `axle`
    ForceAxle axle = ForceAxle::z;
};

struct EngineRotableObjects {
    engine::Ref<engine::Transform> go;
    float rotSpeed = 0.0f;  // mesh: degrees per rpm per second; uv: texture widths per rpm per second
    RotationType rotType = RotationType::mesh;
};

struct ObjectsToVibe {
    std::string name;  // "Engine" binds the engine model, whichever is fitted
    engine::Ref<engine::Transform> go;
    engine::Quaternion initRot;  // local rotation at set-up
    float engineTorqueMove = 0;  // degrees at full rocking
    ForceAxle engineTorqueMoveAxle = ForceAxle::none;
    float engineRPMVibe = 0;  // degrees at idle
    float speedVibe = 0;      // degrees at 120 km/h
    ForceAxle speedVibeAxle = ForceAxle::none;
};

struct AxlesToMove {
    engine::Ref<engine::Transform> go;                     // the axle beam
    engine::Ref<engine::Transform> wheelLeft, wheelRight;  // the two wheel models
    float posFactor = 0.0f;                                // m above the wheels' mean height
    int rotFactor = 0;                                     // degrees of tilt per m of height difference

    // The beam of the axle object `axle` (its "Axle<number>Model" between "WheelL" and "WheelR"),
    // none when the model has no beam there.
    static std::optional<AxlesToMove> Of(engine::Transform& axle, int number);
    // Each beam between its two wheels: at their mean height, tilted by their difference.
    static void Follow(std::vector<AxlesToMove>& axles);
};

// A cardan shaft that keeps pointing at its target (the driven axle it turns) as that axle rides up
// and down. The shaft runs back from its origin along its own -z.
struct CardansToMove {
    engine::Ref<engine::Transform> go;
    engine::Ref<engine::Transform> target;

    static void Follow(std::vector<CardansToMove>& cardans);
};

struct GuardaBarros {
    engine::Ref<engine::Transform> parentGO;
    engine::AnimationCurve heightCurve;  // m of lift by the lowest linked axle height
    std::vector<int> linkedAxleIndex;
    std::vector<Axle*> linkedAxles;

    // The carrier at the curve's height for the lowest linked axle (at most 1).
    void Follow();
};

enum class HoodType { Hood = 0, Cabin = 1 };

// What opens over the engine: a hood, a node turned about its own x axis between two angles, or
// the whole cab, tilted on its hinge by moving the hinge spring's target angle.
struct HoodToOpen {
    HoodType type = HoodType::Hood;
    HoodStatus status = HoodStatus::Closed;
    engine::Ref<engine::Transform> go;  // the hood's hinge node
    engine::Ref<TipperHinge> joint;     // the cab's hinge
    float rotSpeed = 1.5f;              // degrees per physics step
    float closedAngle = 0.0f;           // degrees, 0..360
    float openAngle = 60.0f;            // degrees, 0..360

    // Swings the hood or cab away from where `targetAngle` says it stands (closed: it opens), one
    // step of `rotSpeed` a physics step; `lerpAngle` takes the angle of each step.
    static engine::Routine Swing(HoodToOpen& hood, float& targetAngle, float& lerpAngle);
};

// The fitted engine's model and the pieces of it the looks move.
struct EngineModel {
    bool isModelLoaded = false;
    engine::Ref<engine::GameObject> engineGo;  // the instance, named "Engine"
    engine::Ref<engine::Transform> engineSP;   // the truck's engine mount
    engine::Ref<engine::Transform> cardanSP;   // where the cardan shaft leaves the gearbox
    engine::Ref<engine::Transform> radiador, polea, correa, fan;
    engine::Ref<engine::Transform> cardan;  // the truck's cardan shaft
};

// The player's truck as the player sees it: the engine's turning parts and rocking, vibrating
// pieces, the steering wheel, mudguards and axle beams following the wheels, the hood, the windscreen
// with its rain and wipers, the particle effects, skins and tint, and the tyres' wear look.
class VehicleVisuals : public TruckVisuals {
  public:
    VehicleVisuals();

    // ---- Set-up (the truck calls these in this order) ----
    void Init(const EngineSpecs* engineSpecs, const engine::Vector3& engineSpawnPoint,
              const TruckSpecs* truckSpecs) override;
    void SetEngineModel(const EngineSpecs* engineSpecs, const engine::Vector3& point) override;
    void SetInitSkinsMats() override;
    void SetRimSparks() override;
    void SetRimDust() override;
    void SetRimSmoke() override;
    void StartSetWheelsUVMeshes() override;
    engine::Routine InflarTyre(Wheel& wheel, int targetPressure) override;

    void FixedUpdate() override;
    // One physics step of every look.
    void Process();

    // ---- What the cab's switches and the workshop call ----
    void WipersSwitch();
    // Tilt the hood open or closed (the HUD's button, the workshop); a new request turns it back
    // from where it is.
    void OpenHood();
    void CloseHood();
    // Tilt the cab forward over the engine for work on it (the workshop) and back down. It tilts
    // only with the truck standing, its engine off and the driver out; otherwise the player is told
    // why and false comes back.
    bool TiltCab();
    void LowerCab();
    // Why the cab may not tilt now: the text id of the player's message, or null when it may.
    const char* CabTiltRefusal() const;
    // The fitted engine's model goes (the engine is being swapped).
    void RemoveCurrentEngineModel();
    void OnDestroy() override;
    // The exhaust brake's valve opened: a puff of smoke for 0.2 s.
    void OpenExhaustBrakeReleaseValve();
    // Paint shop.
    void LoadJPGSkin(const std::string& fullPath, SkinType type);
    void TintBody(const engine::Color& color);
    void ResetSkin(SkinType type);

    // ---- State others read ----
    Wipers wipers;
    WipersMode& wipersMode = wipers.mode;  // the HUD colours its wiper icon from it
    HoodToOpen hoodToOpen;
    HoodStatus& hoodStatus = hoodToOpen.status;  // the HUD's hood button reads it
    float targetHoodAngle = 0.0f;                // degrees the running hood routine heads for
    float targetHoodLerpAngle = 0.0f;            // degrees set in the last hood step
    HoodToOpen cabToTilt;                        // the cab on its hinge; the hood is the front flap
    float targetCabAngle = 0.0f;                 // degrees the running cab routine heads for
    float targetCabLerpAngle = 0.0f;             // degrees set in the last cab step
    EngineModel engineModel;
    Windshield windshield;
    Skins skins;
    WheelsUV wheelsUV;
    EngineMovement engineMovement;
    std::vector<EngineRotableObjects> engineRotableObjects;  // 0 fan, 1 pulley, 2 belt
    std::vector<ObjectsToVibe> objectsToVibe;
    std::vector<AxlesToMove> axlesToMove;
    GuardaBarros guardaBarros;
    engine::Ref<engine::Transform> steerWheel;
    engine::Quaternion steerWheelInitRot;
    std::vector<ExhaustSmoke> exhaustSmoke;
    std::vector<WaterVapor> waterVapor;
    std::vector<BrakeSmoke> brakeSmoke;
    RimSparks rimSparks;
    RimDust rimDust;
    RimSmoke rimSmoke;
    RimSpray rimSpray;
    bool isExhaustSmokeEnabledInProfile = true, isWaterVaporEnabledInProfile = true,
         isBrakeSmokeEnabledInProfile = true, isRimSparksEnabledInProfile = true,
         isRimDustEnabledInProfile = true, isRimSmokeEnabledInProfile = true;
    bool isExhaustSmokeEnabled = true, isWaterVaporEnabled = true, isBrakeSmokeEnabled = true,
         isRimSparksEnabled = true, isRimDustEnabled = true, isRimSmokeEnabled = true;
    float engineMovementValue = 0.0f;  // rocking of the last step, 0..1 (+1 while starting)
    bool isExhaustBrakeReleaseValveOpen = false;
    float uvOffset = 0.0f;
    float steerValue = 0.0f;  // degrees, smoothed in tilt steering
    bool isEngineModelLoaded = false;
    bool isInflatingTyre = false;  // an inflation runs; the inflator sound plays while it does
    bool IsInflatingTyre() const { return isInflatingTyre; }

    // The renderers skins and tint treat: the truck's meshes without its lamps.
    std::vector<engine::MeshRenderer*> SkinnedRenderers() const;
    // Rain on the glass this step, 0..1 (0 under a roof).
    static float RainOnTruck();
    // The driver sits in a cockpit view (not on foot).
    static bool InCabView();

  private:
    void ProcessEngineMovement();
    void ProcessEngineRotableObjects();
    void ProcessObjectsToVibe();
    void ProcessWindshield();
    void ProcessSteerWheel();
    void ProcessGuardabarrosHeight();
    void ProcessAxlesToMove();
    void ProcessEffects();
    engine::Routine ProcessWipers();
    engine::Routine WiperPassNoWipeArea();
    engine::Routine WiperPassArea(bool bottom);
    engine::Routine LaunchDrops(int area);
    engine::Routine SetWheelsUVMeshes();
    engine::Routine ReleaseValvePuff();
    engine::Routine OpenOrCloseHood();
    void SetEngineRotableObject();
    void SetObjectsToVibeInitRot();
    void UnloadAsset(engine::GameObject* instance);

    engine::Ref<Vehicle> vehicle_;
    engine::Vector3 rockingTorque_;  // N·m, in the truck's own axes
    engine::Coroutine openCloseHoodRutine_;
    engine::Coroutine tiltCabRutine_;
    std::vector<engine::Ref<engine::GameObject>> loadedAssets_;  // instances loaded by key
    bool wipersStarted_ = false;
    bool isRimSprayEnabled_ = true;
};

}  // namespace game
