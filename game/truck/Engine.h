#pragma once

// The truck's engine: throttle response and speed limiter, free-revving and coupled speed, drive and
// drag torque at the wheels, fuel, starting, stalling and stopping.
//
// Vehicle interface:
//   Setup(context, engineSpecs, lubricantSpecs, refrigerantSpecs)  once, after Differential::Setup
//   Process(driveAssist.throttle, gearBox, clutch, differential.specs->ratio)
//                                       every physics step, after Clutch::Process, before Brake
//   TurnContactOn / TurnContactOff / StartEngine(stage) / StopEngine   from the ignition routines
//   ChangeSpecs(engineSpecs)            on an engine swap (rebuilds curves and price)
//   SetRandomFailures()                 in the delayed initialisation
// The chassis reads motorTorque and brakeTorque (already through the gear, clutch and, for the
// drive torque, the final drive). Battery::Process writes systemTension.
// Reads of the context: motion.kmhRigidbody, motion.tractionWheelRPM, the fuel pointers, mapScale,
// airTemperature, saveData->engineData, options, battery (one start counted per crank).
//
// The engine's fluids and the wear of its sub-parts (oil, coolant, pre-heater, crash damage,
// random failures of radiator, alternator, water pump and compressor) and the refill prices are not
// advanced here yet: the records hold their saved state and their health follows their saved hours.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/data/EngineSpecs.h"
#include "game/truck/FloatEvent.h"
#include "game/truck/WearingPart.h"

namespace game {

struct PowertrainContext;
struct CrashData;
class GearBox;
class Clutch;
class DeformableMesh;

// The kind of torque the engine produced in its last step.
enum class EngineStatus { Nothing = 0, MotorTorque = 1, BrakeTorque = 2 };

class Engine {
  public:
    using OnTurnOn = engine::Event<>;
    using OnTurnOff = engine::Event<>;

    // Wear record indices.
    enum Record {
        kLubricant = 0,
        kAirFilter = 1,
        kRings = 2,
        kCarter = 3,
        kRadiator = 4,
        kAlternator = 5,
        kCoolingFan = 6,
        kWaterPump = 7,
        kConnectingRods = 8,
        kAirCompressor = 9,
        kRecordCount = 10
    };
    // Curve of the rings' record that gives the power factor at the rings' health.
    static constexpr int kRingsPowerGraph = 4;

    const EngineSpecs* specs = nullptr;
    const LubricantSpecs* lubricantSpecs = nullptr;
    const RefrigerantSpecs* refrigerantSpecs = nullptr;
    int electronicSpeedLimit = 90;  // km/h
    bool isLimiterRemoved = false;
    PowertrainContext* vehicle = nullptr;
    float throttle = 0.0f;  // 0..1 after response delay and limiter
    // An analogue pedal asks for torque: the engine then revs towards its top speed at any pull, so
    // half a pull gives half the pull of a full one at the same speed. A shaped or on/off throttle
    // also sets the speed the engine settles at.
    bool isThrottleTorqueDemand = false;
    float virtualEngineRPM = 0.0f;  // rpm, free-revving
    int axleEngineRPM = 0;          // rpm imposed by the driven wheels
    float maxTorque = 0.0f;         // torque units of the specs' points × hp / 360
    float maxHP = 0.0f;
    int enginePrice = 0;
    float maxRPM = 0.0f;
    int engineRPM = 0;         // rpm
    float motorTorque = 0.0f;  // N·m at the wheels, drive
    float brakeTorque = 0.0f;  // N·m at the wheels, drag
    bool isContactOn = false;
    bool isOn = false;
    bool isStarting = false;
    bool isStopping = false;
    bool isEngineDeformed = false;
    engine::AnimationCurve powerCurveGraph;      // hp by rpm
    engine::AnimationCurve torqueCurveGraph;     // torque by rpm
    engine::AnimationCurve retentionCurveGraph;  // drag factor by rpm (authored with the truck)
    float torqueMultiplierByPremiumFuel = 1.0f;
    int rpmWithMaxTorque = 0;
    bool isEngineBrakeOn = false;
    bool isVirtualEngineBrake = false;
    float virtualEBPower = 0.0f;       // rpm above idle while coasting off throttle
    float fuelRealTimeConsume = 0.0f;  // l/s
    bool clutchRPMSyncReset0 = false;
    bool clutchRPMSyncReset1 = false;
    EngineStatus engineStatus = EngineStatus::Nothing;
    float engineBrakeInertia = 1.0f;  // 1..15
    float engineBrakeMultiplier = 1.0f;
    bool ecuFail = false;
    bool isSparkHeaterOn = false;
    float sparkHeaterTimer = 0.0f;  // s
    float refrigerantTemp = 0.0f;   // °C
    bool isThermostatOpen = false;
    float refrigerantLts = 0.0f;      // l
    float refrigerantLevel = 100.0f;  // percent
    float lubricantPress = 0.0f;      // 0..5.5
    float lubricantPressTarget = 0.0f;
    float lubricantTemp = 0.0f;     // °C
    float lubricantLts = 0.0f;      // l
    float lubricantLevel = 100.0f;  // percent
    float systemTension = 24.0f;    // V
    float lubricantHs = 0.0f;       // model hours of use
    float airFilterHs = 0.0f;
    float radiatorHs = 0.0f;
    float alternatorHs = 0.0f;
    float waterPumpHs = 0.0f;
    float ringsHs = 0.0f;
    float bielasHs = 0.0f;
    float airCompressorHs = 0.0f;
    float lubricantConsumeModByLubricantViscosity = 1.0f;
    float ringsHealthModByLubricantViscosity = 1.0f;
    float refrigerantTypeEnginePartsHealthMod = 1.0f;
    std::vector<engine::Ref<DeformableMesh>> deformableParts;
    std::vector<WearingPart> wearingPart;  // the ten records, in Record order
    bool isRandomFailuresLoaded = false;
    float stoppingTimer = 0.0f;            // s
    float speedElectronicLimitMod = 1.0f;  // 0..1
    float speedLimiterDiff = 0.0f;         // km/h
    float bielasDamage = 0.0f;

    FloatEvent OnAirFilterHealthChanged;
    FloatEvent OnRadiatorHealthChanged;
    FloatEvent OnAlternatorHealthChanged;
    FloatEvent OnCoolingFanHealthChanged;
    FloatEvent OnWaterPumpHealthChanged;
    FloatEvent OnCarterHealthChanged;
    FloatEvent OnRingsHealthChanged;
    FloatEvent OnConnectingRodsHealthChanged;
    FloatEvent OnAirCompressorHealthChanged;
    FloatEvent OnLubricantHealthChanged;
    FloatEvent OnLubricantLevelChanged;
    FloatEvent OnCoolantLevelChanged;

    static inline OnTurnOn onTurnOn;
    static inline OnTurnOff onTurnOff;

    void Setup(PowertrainContext& vehicle, const EngineSpecs* engineSpecs, const LubricantSpecs* lubSpecs,
               const RefrigerantSpecs* refSpecs);
    void Process(float throttleInput, const GearBox& gearBox, const Clutch& clutch, float differentialRatio);

    // Fits another engine model: its curves, maxima and price replace the old ones at once.
    void ChangeSpecs(const EngineSpecs* engineSpecs);
    void SetLubricant(const LubricantSpecs* lubSpecs);
    void SetRefrigerant(const RefrigerantSpecs* refSpecs);

    void TurnContactOn();
    void TurnContactOff() { isContactOn = false; }
    // 1 starts cranking (one battery start), 2 spins the starter up, 3 ends cranking.
    void StartEngine(int stage);
    void StopEngine();
    void SetRandomFailures() { isRandomFailuresLoaded = true; }

    void EngageBrakeEngine(bool value);
    void CheckBrakeEngineStatus();
    void InstallLimiter(bool value) { isLimiterRemoved = !value; }

    // Engine speed the driven wheels would impose in a gear.
    int GetPredictedRPM(float tractionWheelRPM, float differentialRatio, float currentGearRatio) const;
    // Throttle that holds the free-revving speed at `targetRPM`.
    float GetPredictedThrottleForRPM(int targetRPM) const;

    float RPM() const { return static_cast<float>(engineRPM); }
    float AxleRPM() const { return static_cast<float>(axleEngineRPM); }

    // Ties the wear records to the engine model's pieces: the block's for most, the radiator's and
    // the fan's for theirs.
    void SetupWearingParts();
    // What the pieces are deformed now is what later crashes are counted from.
    void CacheMeshDeformations();
    // A crash of the truck: the sub-parts lose health by how much further their pieces were dented.
    void OnCrash(const CrashData& crash, const engine::Vector3& worldHitPoint);
    void ProcessCrashDamage();
    // Damage of `percentage` points to a record: added hours for the worn parts, the health set to
    // 100 − percentage for the sump, the fan and the oil.
    void DamageRecord(Record record, float percentage);

    // Raises every part's and fluid's reading at once (a screen showing them starts from these).
    void NotifyChanges();

    // The test tool's fluid losses: the level becomes 100 − percentage.
    void SetLubricantLevel(float percentage);
    void SetRefrigerantLevel(float percentage);

    // Workshop prices, whole money units: replacing a worn part (free at 98 % or better), a part's
    // base price, repairing what it lost, and topping up a fluid (free when a litre or less is
    // missing); less the workshop discount while the profile holds it.
    float GetAirFilterPrice() const;
    float GetCoolingFanPrice() const;
    float GetWaterPumpPrice() const;
    float GetRingsPrice() const;
    float GetConnectingRodsPrice() const;
    float GetAlternatorPrice() const;
    float GetRadiatorPrice() const;
    float GetCarterPrice() const;
    float GetAirCompressorPrice() const;
    float GetAlternatorRepairPrice() const;
    float GetRadiatorRepairPrice() const;
    float GetCarterRepairPrice() const;
    float GetAirCompressorRepairPrice() const;
    int GetLubricantRefillPrice() const;
    int GetRefrigerantRefillPrice() const;

    // Workshop work; each saves the truck.
    void RefillLubricant();
    void RefillRefrigerant();
    // Fresh oil: its hours back to 0 and its health to full.
    void RestoreLubricantHealth();
    void RepairAirFilter();
    void RepairAlternator();
    void RepairWaterPump();
    void RepairCarter();
    void RepairRings();
    void RepairConnectingRods();
    void RepairAirCompressor();
    // Stops the engine (or switches the contact off) before a repair that opens the engine bay.
    void StopEngineToRepair();
    // The radiator and the fan with its pulley and belt: refitted, unmarked in the stored crashes
    // (so a rebuilt truck shows them whole) and, with their mesh, reshaped.
    void RepairRadiator();
    void RepairRadiatorWithMesh();
    void RepairCoolingFan();
    void RepairCoolingFanWithMesh();
    void RepairAll(bool includeMeshes);
    // Before another engine goes in: the old engine bay's dented pieces leave the truck's lists, and
    // the fan, pulley and belt torn off with it come back.
    void PrepareForEngineReplacement();
    bool GetEngineDeformationStatus() const;
    float GetEngineBlockDeformationStatus() const;

    // Health of a wear record, percent.
    float RecordHealth(Record record) const { return wearingPart[record].health; }

  private:
    void BuildCurves();
    void LoadSavedState();
    void ProcessThrottle(float throttleInput, float dt);
    void ProcessClutchSync(float clutchForRPM);
    void ProcessVirtualRPM(float clutchForRPM, int currentGear, float dt);
    void ProcessEngineRPM(int wheelRPM, float clutchForRPM, float differentialRatio, const GearBox& gearBox,
                          float dt);
    void ProcessTorques(float clutchForTorque, float differentialRatio, const GearBox& gearBox, float dt);
    void ProcessFuel(float dt);
    void ProcessWearHealth();
    void ProcessSparkHeater(float dt);
    void ProcessFluids(float dt);
    void TurnOn();
    void Resynchronise(EngineStatus from);
    float Drag(float k, float clutchForTorque, float gearRatio) const;
    // W × A: the power left by the piston rings and the air filter.
    float WearPowerFactor() const;
    float ReplacementPrice(Record record, int percent) const;
    float BasePrice(int percent) const;
    float RepairPrice(Record record, int percent) const;
    void RepairRadiatorWork(bool reshape);
    void RepairCoolingFanWork(bool reshape);
    int RefillPrice(int capacity, float level, int pricePerLitre, float multiplier) const;
};

}  // namespace game
