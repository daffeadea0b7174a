#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PID.h"
#include "game/traffic/IAObstacle.h"
#include "game/world/AxleIA.h"
#include "game/world/WaypointGame.h"

namespace game {

class TrafficManager2;
class IAStateRuta;
class IATrailer;

// One axle of an AI vehicle or its trailer, with what it does.
struct AxleTraffic {
    AxleIA wheels;
    bool canMotor = false;
    bool canBrake = true;
    bool canSteering = false;
    float leftWheelForwardSlip = 0, rightWheelForwardSlip = 0;  // slip ratio, last low-logic tick
};

// A computer-driven car, van, truck or bus of the traffic pool: a body on wheel colliders that
// follows the lane graph node by node, steers onto the rail between two nodes, picks its speed from
// the lane and from what lies ahead, and shows its lamps. The traffic manager places it on a free
// node and takes it back when it is far, lost or crashed out of sight.
class IAVehicle : public engine::Behaviour {
  public:
    enum class VehicleType { Auto = 0, Camion = 1, Colectivo = 2 };

    static constexpr float kIntervalLow = 0.05f;  // s between two low-logic ticks
    static constexpr float kSpawnDelay = 5.0f;    // s after a spawn without the wheels-in-air rule
    static constexpr float kLostRailDistance = 10.0f;  // m off the rail that makes a vehicle lost
    static constexpr float kWedgedSeconds = 5.0f;      // s on the throttle without moving that make it lost
    static constexpr float kWedgedFreeAhead = 5.0f;    // m free ahead for a standing vehicle to count as wedged
    static constexpr int kLookAheadNodes = 6;          // nodes past a candidate checked for a way on
    static constexpr int kSpawnLookAheadNodes = 24;    // nodes past a spawn point checked for a way on
    static constexpr float kLostInViewSeconds = 30.0f;  // s a lost vehicle stands in view before it goes
    static constexpr int kTangledLooks = 3;            // looks at a wreck still touching it before it gives up

    // The player's truck or trailer hit a traffic vehicle the first time since its spawn: true when
    // it cost the job's safe-driving bonus. The HUD shows the crash message.
    static inline engine::Event<bool> onPlayerCrash;

    // Identity and kind.
    int id = 0;  // index in the pool
    VehicleType vehicleType = VehicleType::Auto;
    std::string kindName;        // "car", "van", "bus", "truck"
    float apuroDelConductor = 0; // -1..1, the driver's hurry, drawn at every spawn
    float halfLength = 2.2f;     // m, centre to bumper (to the trailer's tail for a rig: rearLength)
    float rearLength = 2.2f;     // m, centre to the rearmost point
    float halfWidth = 0.9f;      // m, centre to the body's side

    // Tuning.
    float motorPower = 600;     // N·m of motor torque per driven wheel at full motor input
    float brakePower = 2000;    // N·m of brake torque at full brake input
    float brakeBalance = 0.6f;  // share of the brake on front axles
    float accelTargetMax = 1.2f;  // km/h gained per 0.1 s aimed for above 3 km/h
    int maxSteering = 40;         // degrees
    float cullDistance = 120;     // m
    PID pidSteering{6.0f, 0.0f, 0.6f};  // degrees per metre off the rail
    float headingGain = 1.0f;           // degrees of steering per degree the lane's direction lies off the heading
    PID pidBrake{0.04f, 0.0f, 0.0f};    // brake per km/h
    float brakeLightSensitivity = 0.015f, minBrakeLightDuration = 1.0f;

    // Parts.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> viewSensorSteering;  // the point kept on the rail
    std::vector<AxleTraffic> axles;
    engine::Ref<IATrailer> iATrailer;
    engine::Ref<engine::GameObject> loGO, brakeGO, turnRightGO, turnLeftGO;
    engine::Ref<engine::Light> loLightSpot;  // the head lamps' real light, off unless the budget grants it
    engine::Ref<TrafficManager2> trafficManager;
    engine::Ref<IAStateRuta> iaStateRuta;

    // Route.
    engine::Ref<WaypointGame> curWaypoint, nextWaypoint, futureWaypoint;
    std::vector<WaypointGame*> connectedWPs;
    int indexNextWaypoint = 0;
    float curWPSpeed = 0, nextWPSpeed = 0;  // km/h
    float distanceCur_NextWP = 0;           // m
    float distanceToNextWaypoint = 0;       // m before the crossing line of nextWaypoint, negative past it
    bool waypointCheckActive = false;
    std::string fail;

    // Motion.
    float curSpeed = 0, lastSpeed = 0;  // km/h
    float curAccel = 0;                 // km/h per 0.1 s
    float frontTilt = 0;                // degrees, nose up positive
    float targetSpeedBasedOnWP = 0;     // km/h
    float desiredFrontDist = 2;         // m
    float randomMinDesiredFrontDist = 2.5f;  // m
    float motorInput = 0, brakeInput = 0;    // 0..1
    float curSteering = 0;                   // degrees, positive right
    float distanceToRail = 0;                // m, positive right of the rail
    float brakeEngine = 0;                   // 0..1 of brake power
    float tractionControlModLeft = 1, tractionControlModRight = 1;

    // Status.
    bool isVisible = false;         // a camera sees its body (kept by its VisibleToCam)
    bool trailerIsVisible = false;  // a camera sees its trailer
    float camDistSqr = 0;  // m²
    bool skipVisualsAndAudio = false;
    bool hasCrashed = false, checkingForCrashEnd = false, wasCrashedByPlayer = false;
    bool hasMissedTrack = false;
    bool parking = false, chargingFuel = false, isContactOn = true;
    bool areWheelsOnAir = false;
    float timerWheelsOnAir = 0;  // s
    bool balizaOn = false;
    OpcionDeGiro luzDeGiroStatus = OpcionDeGiro::None;
    bool brakeLightOn = false;
    bool allowRealTimeSpotlight = false;  // one of the few the traffic manager lets light the road at night
    float brakeLightTimer = 0;  // s
    float standingSeconds = 0;  // s since it last moved faster than 1 km/h while running
    float rigHoldSeconds = 0;   // s it has stood held back by the player's rig while the rig stood too
    float wedgedSeconds = 0;    // s it has stood on the throttle with its way free: caught on the scenery
    float lostInViewSeconds = 0;  // s it has stood lost while seen
    IAObstacle ahead;           // the look-ahead's last finding
    float lastLookTime = 0;     // s of physics time of that look
    float viewSensorLateralOffsetTarget = 0;  // m: +0.85 keeps left of the rail (something on the right)
    bool leftSideAvoid = false;  // something alongside on the left: it slows down

    // Dispatch timers.
    float timerLow = 0, timerHigh = 0, timerWP = 0;  // s
    float nextSteerInterval = 0.08f, nextWPInterval = 0.02f;  // s
    float spawnDelayTimer = 0;  // s since the last spawn

    void Init();
    void Restart();
    void CancelChargeFuel();
    void CancelParking();
    void HasCrashed(const std::string& crashedWith);
    void ProcessFrontLights();
    void TurnLightsHaloOff();
    void TurnLightsHaloOn();

    // The route's nodes in order from the current one (up to three), for the look-ahead.
    bool running() const;

    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Seen by a camera, the body or the trailer.
    bool seen() const { return isVisible || trailerIsVisible; }

    // A hit on this vehicle by `other`, or on its trailer `via`.
    void OnHit(engine::Collider& other, IATrailer* via = nullptr);

    // Rail geometry: the signed distance of `point` from the rail from `cur` to `next` (positive
    // right of it; on a curve node, outside the arc times the curve's side), and the distance before
    // the line through `next` across the lane.
    static float HorizontalDistanceToRail(const engine::Vector3& point, const WaypointGame& cur,
                                          const WaypointGame& next, float* dirHelper = nullptr);
    static float DistanceToWP(const engine::Vector3& point, const WaypointGame& cur, const WaypointGame& next);
    // Whether `node` suits a vehicle of `type` as a spawn point or a next node.
    static bool Fits(VehicleType type, const WaypointGame& node);

    // The candidates after `from` for this vehicle.
    void BuildCandidates(const WaypointGame& from);
    // Whether this vehicle may drive onto `node`, and whether `node` leads on for it `depth` nodes.
    bool MayEnter(const WaypointGame& node) const;
    bool LeadsOn(const WaypointGame& node, int depth) const;

  private:
    void CheckFirstWaypoint();
    void CheckDistanceToNextWaypointLogic();
    void SteeringLogic();
    void LowLogic();
    void WheelsInAirCheck();
    void ChooseTurnSignal();
    void MissTrack(const std::string& why);
    void ChargeFuel(float seconds);
    void DelayTurnOffContact();
    void PrenderGiro(OpcionDeGiro side);
    void ApagarGiros();
    void PrenderBaliza();
    void ApagarBaliza();
    void CheckForCrashEnd();
    void SetLamp(engine::GameObject* go, bool on);
    WaypointGame* PickCandidate();

    float lateralOffset_ = 0;  // m
    int crashEndLooks_ = 0;    // looks since the crash that found another wreck still touching it
    float lateralReactionSpeed = 8.0f;  // m/s the avoidance offset grows
};

}  // namespace game
