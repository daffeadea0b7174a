/*
 * Drives one traffic vehicle along a graph of waypoints, from its placing until it is handed back
 * to the manager. The route is a window of three nodes, current, next and future, which Restart
 * fills and CheckDistanceToNextWaypointLogic moves on as each node is passed. FixedUpdate runs the
 * rest on separate timers: LowLogic turns motorInput and brakeInput into wheel torques and lamps,
 * SteeringLogic holds the vehicle on the line between current and next. A vehicle that finds no
 * way on, leaves its rail or gets stuck is marked through MissTrack, and FixedUpdate then retires
 * it. Crashes come in through OnHit and end through CheckForCrashEnd.
 */
#include "game/traffic/IAVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/traffic/IAStateRuta.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAViewSensorLongRange.h"
#include "game/traffic/TrafficManager2.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/traffic/ParkingControllerGame.h"

namespace game {

namespace {

using engine::Vector3;

constexpr float kDegrees = 57.29578f;  // per radian

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }
// To the right of a horizontal direction (left-handed, y up).
Vector3 RightOf(const Vector3& dir) { return Vector3(dir.z, 0, -dir.x); }

// A node flagged as a curve but lacking a centre or a radius is treated as the start of a straight
// segment.
bool HasCurve(const WaypointGame& node) { return node.isCurve && node.wpCurveCenter && node.curveRadius != 0; }

// The lane's direction abreast of `point` on the segment from `cur` to `next`: along the chord, or
// the arc's tangent there.
Vector3 RailDirection(const Vector3& point, const WaypointGame& cur, const WaypointGame& next) {
    Vector3 chord = Flat(next.transform()->position() - cur.transform()->position());
    if (HasCurve(cur)) {
        // The tangent is the radius turned by a quarter, and the chord picks which of its two
        // senses is the way of travel. With the point 10 m along x from the centre, radial (10, 0,
        // 0) gives (0, 0, -10); a chord towards +z flips it to (0, 0, 10).
        const Vector3 radial = Flat(point - cur.wpCurveCenter->position());
        Vector3 tangent(radial.z, 0, -radial.x);
        if (Vector3::Dot(tangent, chord) < 0) tangent = -tangent;
        chord = tangent;
    }
    // Zero when the two nodes coincide seen from above, or when the point lies on the curve's
    // centre, so a caller has to allow for having no direction.
    const float m = chord.magnitude();
    return m < 1e-5f ? Vector3::zero() : chord / m;
}

// The lane direction on arrival at `next` from `cur`.
Vector3 ArrivalDirection(const WaypointGame& cur, const WaypointGame& next) {
    return RailDirection(next.transform()->position(), cur, next);
}

}  // namespace

// A node with neither flag is open to all three kinds. With both flags set it still admits cars
// and trucks, but not a Colectivo.
bool IAVehicle::Fits(VehicleType type, const WaypointGame& node) {
    switch (type) {
        case VehicleType::Auto: return !(node.onlyForTrucks && !node.onlyForCars);
        case VehicleType::Camion: return !(node.onlyForCars && !node.onlyForTrucks);
        case VehicleType::Colectivo: return !node.onlyForCars && !node.onlyForTrucks;
    }
    return false;
}

// Signed distance in metres, height ignored. On a straight, positive is to the right of the lane:
// for a lane along +z, a point 2 m towards +x gives 2. On a curve, positive is outside the circle,
// which is the left side in a right-hand bend. Multiplying by dirHelper turns both cases into
// "positive is right", so a caller that needs a side has to use the two together.
float IAVehicle::HorizontalDistanceToRail(const Vector3& point, const WaypointGame& cur, const WaypointGame& next,
                                          float* dirHelper) {
    const Vector3 a = Flat(cur.transform()->position());
    if (HasCurve(cur)) {
        const Vector3 c = Flat(cur.wpCurveCenter->position());
        const Vector3 chord = Flat(next.transform()->position()) - a;
        // The centre on the right of the lane is a right-hand curve.
        const float helper = Vector3::Dot(c - a, RightOf(chord)) > 0 ? -1.0f : 1.0f;
        if (dirHelper) *dirHelper = helper;
        const float g = (Flat(point) - c).magnitude() - std::fabs(cur.curveRadius);
        return std::isfinite(g) ? g : 0.0f;
    }
    if (dirHelper) *dirHelper = 1.0f;
    Vector3 dir = Flat(next.transform()->position()) - a;
    const float m = dir.magnitude();
    if (m < 1e-5f) return 0.0f;
    dir = dir / m;
    return Vector3::Dot(Flat(point) - a, RightOf(dir));
}

// Measured along the lane's direction at `next`, so it turns negative once the point crosses the
// line drawn across the lane there, even if it passes the node some way to the side. On a curve it
// is this projection and not the length of arc left to drive.
float IAVehicle::DistanceToWP(const Vector3& point, const WaypointGame& cur, const WaypointGame& next) {
    const Vector3 dir = ArrivalDirection(cur, next);
    return Vector3::Dot(Flat(next.transform()->position() - point), dir);
}

bool IAVehicle::running() const {
    return trafficManager && transform()->parent() == trafficManager->runningContainer() && gameObject()->activeSelf();
}

// The trailer's Init has to come before Restart: it records the local position that Restart puts
// the trailer back to. The lamps are put out here first, so the vehicle starts dark whatever state
// its template was in.
void IAVehicle::Init() {
    if (!iaStateRuta) iaStateRuta = GetComponent<IAStateRuta>();
    if (IAStateRuta* s = iaStateRuta.get()) s->myVehicle = this;
    if (rb) rb->SetCenterOfMass(Vector3(0, 0.55f, 0));
    randomMinDesiredFrontDist = engine::Random::Range(2.0f, 3.0f);
    for (engine::GameObject* go : {loGO.get(), brakeGO.get(), turnRightGO.get(), turnLeftGO.get()}) SetLamp(go, false);
    if (IATrailer* t = iATrailer.get()) {
        t->Init(this);
        for (engine::GameObject* go : {t->brakeGO.get(), t->turnRightGO.get(), t->turnLeftGO.get()}) SetLamp(go, false);
    }
    Restart();
}

// Readies the vehicle for another run. curWaypoint has to be set beforehand: without it the bodies
// are brought to rest and the route is emptied, but the timers, the crash and lost marks and the
// lamps stay as they were.
void IAVehicle::Restart() {
    CancelInvoke("UnmuteEngine");
    connectedWPs.clear();
    wasCrashedByPlayer = false;
    if (IATrailer* t = iATrailer.get()) {
        t->Restart();
        // The trailer stands straight behind the truck again, at rest.
        t->transform()->SetLocalPosition(t->initLocalPosition);
        t->transform()->SetLocalRotation(engine::Quaternion::identity());
        // A kinematic body is left out, as it is moved by its transform and not by a velocity.
        if (t->rb && !t->rb->isKinematic()) {
            t->rb->SetVelocity(Vector3::zero());
            t->rb->SetAngularVelocity(Vector3::zero());
        }
    }
    indexNextWaypoint = 0;
    futureWaypoint = nullptr;
    nextWaypoint = nullptr;
    if (rb && !rb->isKinematic()) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    if (!curWaypoint) return;
    waypointCheckActive = false;
    timerWP = 0;
    nextWPInterval = 0.02f;
    hasCrashed = checkingForCrashEnd = hasMissedTrack = false;
    fail.clear();
    isContactOn = true;
    timerWheelsOnAir = 0;
    standingSeconds = 0;
    rigHoldSeconds = 0;
    wedgedSeconds = 0;
    lostInViewSeconds = 0;
    // Comes after the resets above because it can set hasMissedTrack and fail itself, and can
    // start the delayed contact-off of a parked or refuelling vehicle. Clearing the marks later
    // would hide that the first node has no way on.
    CheckFirstWaypoint();
    IAStateRuta::SetApuroDelConductor(*this);
    ApagarBaliza();
    ApagarGiros();
    if (IAStateRuta* s = iaStateRuta.get()) s->stateInitiated = false;
    timerLow = timerHigh = 0;
    nextSteerInterval = 0.08f;
    const float t = Clamp01((80.0f - distanceToNextWaypoint) / 78.0f);
    nextWPInterval = std::clamp(3.0f - 2.98f * t, 0.02f, 3.0f);
}

// The timer restarts the grace period in which WheelsInAirCheck and the wedged count hold off
// while the vehicle settles. What was seen ahead belongs to the previous run and would otherwise
// still count.
void IAVehicle::OnEnable() {
    spawnDelayTimer = 0;
    ahead = {};
}

// A delayed call left pending would act on the next run of the same vehicle, switching its contact
// off or ending a crash it never had.
void IAVehicle::OnDisable() {
    CancelInvoke("UnmuteEngine");
    CancelInvoke("ContactOff");
    CancelInvoke("FuelDone");
    CancelInvoke("CrashEnd");
    StopAllCoroutines();
}

void IAVehicle::CancelChargeFuel() {
    chargingFuel = false;
    CancelInvoke("FuelDone");
}

void IAVehicle::CancelParking() {
    parking = false;
    CancelInvoke("ContactOff");
}

// The manager's veto comes first. A node with no way on is accepted just as a parking place, and
// there the vehicle's kind is not asked about.
bool IAVehicle::MayEnter(const WaypointGame& node) const {
    if (trafficManager && trafficManager->KeepsOut(*this, &node)) return false;
    if (node.connectedWaypoints.empty()) return node.isParking;
    return Fits(vehicleType, node);
}

// Searches the graph to a limited depth, which also ends it on loops. The node itself counts as
// already admitted by the caller; with depth 2 it needs a child the vehicle may enter, which in
// turn is a dead end or has such a child. Occupied nodes and full lots are not looked at, since
// they may have changed by the time the vehicle gets there.
bool IAVehicle::LeadsOn(const WaypointGame& node, int depth) const {
    if (depth <= 0 || node.connectedWaypoints.empty()) return true;
    for (const auto& ref : node.connectedWaypoints)
        if (const WaypointGame* w = ref.get(); w && MayEnter(*w) && LeadsOn(*w, depth - 1)) return true;
    return false;
}

// Leaves in connectedWPs the nodes that can follow `from`, replacing the previous list. A caller
// therefore has to store its pick before building the list for the next node.
void IAVehicle::BuildCandidates(const WaypointGame& from) {
    connectedWPs.clear();
    // A way on that a few nodes later has none for this kind (a lane into a narrow turn or a yard)
    // left a rig standing lost in the lane: such a way is taken only when no other is open.
    std::vector<WaypointGame*> blind;
    for (const auto& ref : from.connectedWaypoints) {
        WaypointGame* w = ref.get();
        if (!w || !MayEnter(*w)) continue;
        // A node this vehicle has reserved itself stays open to it.
        if (w->isOccupied && w->occupiedByID != id) continue;
        if (!w->connectedWaypoints.empty() && w->isParkingAccess && w->parkingController &&
            w->parkingController->IsFullFor(int(vehicleType)))
            continue;
        (LeadsOn(*w, kLookAheadNodes) ? connectedWPs : blind).push_back(w);
    }
    if (connectedWPs.empty()) connectedWPs = std::move(blind);
}

// Each candidate is equally likely. The upper bound of the draw is excluded, so three candidates
// give an index of 0, 1 or 2. Null means that nothing is open.
WaypointGame* IAVehicle::PickCandidate() {
    if (connectedWPs.empty()) return nullptr;
    indexNextWaypoint = engine::Random::Range(0, int(connectedWPs.size()));
    return connectedWPs[std::size_t(indexNextWaypoint)];
}

// Gives up the route. The mark holds until Restart; the hazards and the return to the pool follow
// in FixedUpdate, so this can be called from the middle of any step.
void IAVehicle::MissTrack(const std::string& why) {
    fail = why;
    hasMissedTrack = true;
    curWPSpeed = nextWPSpeed = 0;
}

// Fills the window from curWaypoint, which must not be null: a way on from it becomes next, and a
// way on from that becomes future. Being two nodes ahead lets the vehicle move on at a node
// without having to choose there.
void IAVehicle::CheckFirstWaypoint() {
    WaypointGame* cur = curWaypoint.get();
    if (cur->chargeFuel) {
        ChargeFuel(engine::Random::Range(cur->minMaxChargeFuelTime.x, cur->minMaxChargeFuelTime.y));
    } else if (cur->isParking) {
        // Spawned in a bay: it stays parked and chooses no way on.
        parking = true;
        if (ParkingControllerGame* lot = cur->parkingController.get()) {
            lot->RegistrarLlegadaVehicleAlSpace(id);
            lot->ChequearSiEsAlgunRouteToParking(cur, cur, this);
        }
        DelayTurnOffContact();
        nextWaypoint = futureWaypoint = curWaypoint;
        curWPSpeed = nextWPSpeed = 0;
        waypointCheckActive = false;
        return;
    }
    BuildCandidates(*cur);
    WaypointGame* next = PickCandidate();
    if (!next) {
        MissTrack("first node has no way on for this kind of vehicle");
        nextWaypoint = curWaypoint;
    } else {
        nextWaypoint = next;
        if (ParkingControllerGame* lot = cur->parkingController.get()) lot->ChequearSiEsAlgunRouteToParking(cur, next, this);
        if (next->isParkingAccess && next->parkingController) next->parkingController->ResgistrarIngresoDeVehiculo(this, false);
        curWPSpeed = float(cur->velocidad);
        nextWPSpeed = float(next->velocidad);
        distanceCur_NextWP = Vector3::Distance(cur->transform()->position(), next->transform()->position());
        // A parking place with no way on ends the route, so it stands in as its own successor and
        // the window stays full.
        if (next->isParking && next->connectedWaypoints.empty()) {
            futureWaypoint = next;
        } else {
            BuildCandidates(*next);
            if (WaypointGame* future = PickCandidate()) {
                futureWaypoint = future;
                if (ParkingControllerGame* lot = cur->parkingController.get())
                    lot->ChequearSiEsAlgunRouteToParking(cur, future, this);
                if (future->isParkingAccess && future->parkingController)
                    future->parkingController->ResgistrarIngresoDeVehiculo(this, false);
            } else {
                MissTrack("next node is no parking and has no way on for this kind of vehicle");
            }
        }
    }
    if (parking) return;  // a vehicle spawned in a slot stays there
    // Works out the first distance and check interval at once; with the track missed it just
    // switches the check off.
    CheckDistanceToNextWaypointLogic();
    waypointCheckActive = !hasMissedTrack;
}

void IAVehicle::CheckDistanceToNextWaypointLogic() {
    if (hasMissedTrack) {
        waypointCheckActive = false;
        return;
    }
    if (!nextWaypoint || !curWaypoint) return;
    const Vector3 sensor = viewSensorSteering ? viewSensorSteering->position() : transform()->position();
    distanceToNextWaypoint = DistanceToWP(sensor, *curWaypoint, *nextWaypoint);
    // The node has been passed, so the window moves up by one: next becomes current, future
    // becomes next, and a new future is drawn. One call moves it by one node at most.
    if (distanceToNextWaypoint < 0) {
        curWaypoint = nextWaypoint;
        WaypointGame* cur = curWaypoint.get();
        if (cur->chargeFuel && !chargingFuel) {
            ChargeFuel(engine::Random::Range(cur->minMaxChargeFuelTime.x, cur->minMaxChargeFuelTime.y));
        } else if (cur->isParking && !parking) {
            // Arrival ends the route. Current and next are now the same node, and the position
            // check stays off so that nothing is drawn beyond the bay.
            parking = true;
            if (ParkingControllerGame* lot = cur->parkingController.get()) lot->RegistrarLlegadaVehicleAlSpace(id);
            DelayTurnOffContact();
            waypointCheckActive = false;
            return;
        }
        nextWaypoint = futureWaypoint;
        WaypointGame* next = nextWaypoint.get();
        if (!next) {
            MissTrack("no node after the current one");
            return;
        }
        if (ParkingControllerGame* lot = cur->parkingController.get()) lot->ChequearSiEsAlgunRouteToParking(cur, next, this);
        if (next->isParkingAccess && next->parkingController) next->parkingController->ResgistrarIngresoDeVehiculo(this, false);
        curWPSpeed = float(cur->velocidad);
        nextWPSpeed = float(next->velocidad);
        distanceCur_NextWP = Vector3::Distance(cur->transform()->position(), next->transform()->position());
        BuildCandidates(*next);
        // An empty list here means trouble only if the next node is no parking place; a parking
        // place ends the route and repeats itself as future.
        if (!connectedWPs.empty()) {
            if (next->isParking && next->connectedWaypoints.empty()) {
                futureWaypoint = next;
            } else {
                WaypointGame* future = PickCandidate();
                futureWaypoint = future;
                if (ParkingControllerGame* lot = cur->parkingController.get())
                    lot->ChequearSiEsAlgunRouteToParking(cur, future, this);
                if (future->isParkingAccess && future->parkingController)
                    future->parkingController->ResgistrarIngresoDeVehiculo(this, true);
            }
        } else if (next->isParking) {
            futureWaypoint = next;
        } else {
            MissTrack("next node has no way on for this kind of vehicle");
            return;
        }
        // The distance above was to the node just passed and is negative. Kept, it would give the
        // shortest interval below even with the new node far away.
        distanceToNextWaypoint = DistanceToWP(sensor, *curWaypoint, *nextWaypoint);
    }
    // Looks more often the nearer the node is: every 3 s from 80 m on, every 0.02 s within 2 m. At
    // 41 m, t is 39 / 78 = 0.5 and the interval 3 - 1.49 = 1.51 s.
    const float t = Clamp01((80.0f - distanceToNextWaypoint) / 78.0f);
    nextWPInterval = std::clamp(3.0f - 2.98f * t, 0.02f, 3.0f);
}

// Marks the stop and times its end; the contact goes off during it through DelayTurnOffContact and
// comes back with FuelDone. A negative time counts as zero.
void IAVehicle::ChargeFuel(float seconds) {
    chargingFuel = true;
    DelayTurnOffContact();
    Invoke("FuelDone", std::max(seconds, 0.0f), [this] {
        chargingFuel = false;
        isContactOn = true;
    });
}

void IAVehicle::DelayTurnOffContact() {
    Invoke("ContactOff", 2.0f, [this] { isContactOn = false; });
}

void IAVehicle::Update() {
    spawnDelayTimer += engine::Time::deltaTime();
}

void IAVehicle::FixedUpdate() {
    if (!running()) return;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Transform* cam = trafficManager->cameraTransform();
    // With no camera the distance is 0, so the vehicle counts as near: it is not culled, and the
    // checks that retire distant vehicles don't fire.
    camDistSqr = cam ? (transform()->position() - cam->position()).sqrMagnitude() : 0.0f;
    if (hasMissedTrack) {
        // Lost in view it stood in the lane for good, the player's rig waiting behind it: it warns
        // with its hazards and goes after a while even when seen.
        lostInViewSeconds = seen() ? lostInViewSeconds + dt : 0.0f;
        if (!seen() || lostInViewSeconds > kLostInViewSeconds) {
            trafficManager->StartCorDisableVehicle(this);
            return;
        }
        if (!balizaOn) PrenderBaliza();
        // The hazards of a lost vehicle are there to be seen, so visuals stay on at any distance.
        skipVisualsAndAudio = false;
    } else {
        skipVisualsAndAudio = !seen() && camDistSqr > cullDistance * cullDistance;
    }
    timerLow += dt;
    timerHigh += dt;
    timerWP += dt;
    // Subtracting the interval instead of zeroing the timer carries the overshoot into the next
    // round, so the average rate holds when the physics step doesn't divide the interval evenly.
    if (timerLow >= kIntervalLow) {
        LowLogic();
        timerLow -= kIntervalLow;
    }
    if (timerHigh >= nextSteerInterval) {
        IAViewSensorLongRange::Look(*this, *trafficManager);
        SteeringLogic();
        timerHigh -= nextSteerInterval;
    }
    if (waypointCheckActive && timerWP >= nextWPInterval) {
        CheckDistanceToNextWaypointLogic();
        timerWP -= nextWPInterval;
    }
    WheelsInAirCheck();
    // How long it has stood, for the long run's stuck count.
    standingSeconds = curSpeed > 1.0f ? 0.0f : standingSeconds + dt;
    // Pulling with its way free yet standing, it is caught on a kerb, a wall or a building's corner:
    // lost, it goes back to the pool once out of sight, its hazards on until then.
    const bool wayFree = !ahead.found || ahead.distance > kWedgedFreeAhead;
    const bool pulling = motorInput > 0.5f && curSpeed < 1.0f && wayFree && !hasCrashed && !parking && !chargingFuel;
    // The time has to be unbroken: one step with the throttle eased, something close ahead or the
    // vehicle rolling again starts the count over.
    wedgedSeconds = pulling && spawnDelayTimer > kSpawnDelay ? wedgedSeconds + dt : 0.0f;
    if (wedgedSeconds > kWedgedSeconds && !hasMissedTrack) {
        MissTrack("caught on the scenery");
        PrenderBaliza();
    }
}

// Steers from a sensor point towards the rail, shifted sideways by lateralOffset_. Two parts add
// up: the PID on the sideways distance, and a term for the angle between heading and lane.
void IAVehicle::SteeringLogic() {
    if (!curWaypoint || !nextWaypoint) return;
    const Vector3 sensor = viewSensorSteering ? viewSensorSteering->position() : transform()->position();
    // Away from what is alongside; back to the rail eight times slower.
    const float target = viewSensorLateralOffsetTarget;
    const float rate = lateralReactionSpeed * engine::Time::fixedDeltaTime() * (target == 0.0f ? 0.125f : 1.0f);
    const float gap = target - lateralOffset_;
    // Moves by at most `rate` and lands exactly on the target when it is closer than that, so the
    // offset doesn't swing around it.
    lateralOffset_ = std::fabs(gap) <= rate ? target : lateralOffset_ + (gap > 0 ? rate : -rate);
    float dirHelper = 1;
    // Zero when the sensor is lateralOffset_ to the left of the lane, on straights and bends
    // alike. With an offset of 0.5 and the sensor 0.5 m to the left, a straight gives -0.5 + 0.5;
    // a right-hand bend, where left is outside, gives 0.5 - 0.5.
    const float d = HorizontalDistanceToRail(sensor, *curWaypoint, *nextWaypoint, &dirHelper) +
                    dirHelper * lateralOffset_;
    distanceToRail = d;
    if (std::fabs(d) > kLostRailDistance && !hasMissedTrack) MissTrack("pushed off its rail");
    // A crashed or lost vehicle keeps the wheel angle it last had.
    float steer = curSteering;
    if (!hasCrashed && !hasMissedTrack) {
        // dirHelper turns the answer back from "outside the circle" to left and right; without it
        // the vehicle would steer away from the rail in right-hand bends.
        steer = pidSteering.Update(0, d, engine::Time::fixedDeltaTime()) * dirHelper;
        // The distance alone answers late: coming out of a tight turn the body still points across
        // the exit lane while the sensor point is already on it, and it swung a lane wide. Steering
        // also by how far the lane's direction lies from the heading takes the turn's curve from
        // the start and straightens out with the lane.
        const Vector3 rail = RailDirection(sensor, *curWaypoint, *nextWaypoint);
        Vector3 heading = Flat(transform()->forward());
        // The angle is left out when the lane has no direction here or the vehicle points straight
        // up or down.
        if (rail.sqrMagnitude() > 0 && heading.sqrMagnitude() > 1e-6f) {
            heading = heading.normalized();
            // Positive when the lane points to the right of the heading, from -180 to 180 degrees
            // once converted. A lane 10 degrees to the right adds 10 times headingGain to the
            // steering angle.
            const float off = std::atan2(Vector3::Dot(rail, RightOf(heading)), Vector3::Dot(rail, heading));
            steer += headingGain * off * kDegrees;
        }
    }
    curSteering = std::clamp(steer, -float(maxSteering), float(maxSteering));
    // Steers more often at speed: every 0.08 s up to 5 km/h, every 0.04 s from 50 km/h, and 0.06 s
    // at 27.5 km/h.
    const float s = Clamp01((curSpeed - 5.0f) / 45.0f);
    nextSteerInterval = std::clamp(0.08f - 0.04f * s, 0.04f, 0.08f);
}

void IAVehicle::LowLogic() {
    // From m/s to km/h: 10 m/s is 36. The thresholds on curSpeed in this file are in km/h.
    curSpeed = rb ? rb->velocity().magnitude() * 3.6f : 0.0f;
    float motorTorque = motorInput * motorPower;
    // Off the throttle the engine holds back a little: nothing up to 0.3 km/h, rising to 0.09 of
    // the full brake at 3 km/h and staying there, so it fades out as the vehicle comes to rest.
    brakeEngine = motorTorque > 0 ? 0.0f : 0.09f * Clamp01((curSpeed - 0.3f) / 2.7f);
    for (AxleTraffic& axle : axles) {
        engine::WheelCollider* left = axle.wheels.leftWheelCollider.get();
        engine::WheelCollider* right = axle.wheels.rightWheelCollider.get();
        if (!left || !right) continue;
        engine::WheelHit hit;
        // A wheel off the ground reports no slip, so it keeps its torque below.
        axle.leftWheelForwardSlip = left->GetGroundHit(hit) ? hit.forwardSlip : 0.0f;
        axle.rightWheelForwardSlip = right->GetGroundHit(hit) ? hit.forwardSlip : 0.0f;
        if (axle.canMotor) {
            // Traction control works wheel by wheel: one that spins with a slip above 0.2 loses
            // its torque until a later pass finds it gripping, while the other goes on pulling.
            tractionControlModLeft = axle.leftWheelForwardSlip > 0.2f ? 0.0f : 1.0f;
            tractionControlModRight = axle.rightWheelForwardSlip > 0.2f ? 0.0f : 1.0f;
            left->SetMotorTorque(motorTorque * tractionControlModLeft);
            right->SetMotorTorque(motorTorque * tractionControlModRight);
        }
        if (axle.canBrake) {
            // Pedal and engine braking together are capped at the full brake. The balance splits
            // front from rear and not left from right: at a balance of 0.6 each front wheel gets
            // 0.6 of the torque and each rear wheel 0.4.
            const float b = Clamp01(brakeInput + brakeEngine) * brakePower;
            const float share = axle.wheels.isFrontAxle ? brakeBalance : 1.0f - brakeBalance;
            left->SetBrakeTorque(share * b);
            right->SetBrakeTorque(share * b);
        }
        if (axle.canSteering) {
            left->SetSteerAngle(curSteering);
            right->SetSteerAngle(curSteering);
        }
    }
    if (IATrailer* t = iATrailer.get()) {
        float x = transform()->eulerAngles().x;
        // Euler angles run from 0 to 360, so a nose raised by 10 degrees reads 350 and becomes 10,
        // while a nose lowered by 10 becomes -10. Positive is a climb.
        frontTilt = x > 280.0f ? 360.0f - x : -x;
        float engineBrake = brakeEngine;
        for (AxleTraffic& axle : t->axles) {
            engine::WheelCollider* left = axle.wheels.leftWheelCollider.get();
            engine::WheelCollider* right = axle.wheels.rightWheelCollider.get();
            if (!left || !right) continue;
            // From a climb of 2 degrees the trailer's wheels help to push in proportion to the
            // throttle; below that they get just a trace of torque while the truck pulls.
            const float push = frontTilt >= 2.0f ? motorInput * t->auxPower : motorInput > 0 ? 0.1f : 0.0f;
            left->SetMotorTorque(push);
            right->SetMotorTorque(push);
            // The engine's part shrinks from axle to axle: 0.09 gives 0.03 on the first, 0.01 on
            // the second. The pedal's part stays the same for each.
            engineBrake /= 3.0f;
            const float b = Clamp01(brakeInput + engineBrake) * t->brakePower;
            left->SetBrakeTorque(b);
            right->SetBrakeTorque(b);
        }
    }
    if (!skipVisualsAndAudio) {
        // The light stays on for minBrakeLightDuration after the brake eases, so short dabs don't
        // make it flicker. The timer counts in kIntervalLow because this runs once per such
        // interval.
        if (brakeInput > brakeLightSensitivity && isContactOn) {
            brakeLightTimer = 0;
            brakeLightOn = true;
        } else {
            brakeLightTimer += kIntervalLow;
            if (brakeLightTimer > minBrakeLightDuration) brakeLightOn = false;
        }
        SetLamp(brakeGO.get(), brakeLightOn);
        if (IATrailer* t = iATrailer.get()) SetLamp(t->brakeGO.get(), brakeLightOn);
    }
    // The signal's state is kept up unseen too: a crossing far from the camera reads it to hold the
    // oncoming lane for a vehicle turning across it. Only its lamps rest.
    ChooseTurnSignal();
    curAccel = (curSpeed - lastSpeed) * 10.0f;
    lastSpeed = curSpeed;
}

// A single wheel off the ground, on truck or trailer, is enough to start the count, and it starts
// over as soon as they all touch. The trailer is looked at only when the truck's own wheels are
// down.
void IAVehicle::WheelsInAirCheck() {
    if (spawnDelayTimer < kSpawnDelay) {
        areWheelsOnAir = false;
        timerWheelsOnAir = 0;
        return;
    }
    bool onAir = false;
    auto test = [&](const std::vector<AxleTraffic>& list) {
        for (const AxleTraffic& axle : list)
            for (engine::WheelCollider* w : {axle.wheels.leftWheelCollider.get(), axle.wheels.rightWheelCollider.get()})
                if (w && !w->isGrounded()) onAir = true;
    };
    test(axles);
    if (IATrailer* t = iATrailer.get(); t && !onAir) test(t->axles);
    if (!onAir) {
        areWheelsOnAir = false;
        timerWheelsOnAir = 0;
        return;
    }
    areWheelsOnAir = true;
    timerWheelsOnAir += engine::Time::fixedDeltaTime();
    // 10000 is 100 m squared: nearer than that the vehicle is left alone, as it could be seen
    // vanishing.
    if (timerWheelsOnAir > 2.0f && camDistSqr > 10000.0f) trafficManager->StartCorDisableVehicle(this);
}

void IAVehicle::ChooseTurnSignal() {
    if (hasCrashed || hasMissedTrack) {
        if (luzDeGiroStatus != OpcionDeGiro::None) ApagarGiros();
        return;
    }
    if (!nextWaypoint || !curWaypoint) return;
    // The current node's turn goes before the next one's, so a signal comes on a segment ahead of
    // its node and holds through the segment after it.
    OpcionDeGiro turn = curWaypoint->direccionDeGiro;
    if (turn == OpcionDeGiro::None) turn = nextWaypoint->direccionDeGiro;
    // Returning here keeps the blinking in rhythm; PrenderGiro would start it afresh on each pass.
    if (turn == luzDeGiroStatus) return;
    if (turn == OpcionDeGiro::None)
        ApagarGiros();
    else
        PrenderGiro(turn);
}

// Accepts null, for models without that lamp, and touches the object only when its state changes.
void IAVehicle::SetLamp(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void IAVehicle::PrenderGiro(OpcionDeGiro side) {
    // Stops the other side's blinking and puts out its lamp. It also resets the status to None, so
    // the new side has to be set after it.
    ApagarGiros();
    luzDeGiroStatus = side;
    InvokeRepeating("Blink", 0.0f, 0.5f, [this] {
        if (skipVisualsAndAudio) return;
        engine::GameObject* lamp = luzDeGiroStatus == OpcionDeGiro::Left ? turnLeftGO.get() : turnRightGO.get();
        if (!lamp) return;
        const bool on = !lamp->activeSelf();
        SetLamp(lamp, on);
        // The trailer's lamp is given the truck's state and not toggled by itself, so the two
        // can't fall out of step.
        if (IATrailer* t = iATrailer.get())
            SetLamp(luzDeGiroStatus == OpcionDeGiro::Left ? t->turnLeftGO.get() : t->turnRightGO.get(), on);
    });
}

void IAVehicle::ApagarGiros() {
    luzDeGiroStatus = OpcionDeGiro::None;
    CancelInvoke("Blink");
    // While the hazards are on, the same lamps belong to their blinking and are left to it.
    if (balizaOn) return;
    SetLamp(turnLeftGO.get(), false);
    SetLamp(turnRightGO.get(), false);
    if (IATrailer* t = iATrailer.get()) {
        SetLamp(t->turnLeftGO.get(), false);
        SetLamp(t->turnRightGO.get(), false);
    }
}

void IAVehicle::PrenderBaliza() {
    balizaOn = true;
    InvokeRepeating("Baliza", 0.0f, 0.5f, [this] {
        // The truck's left lamp sets the beat and the others follow it, so they flash together
        // even if a turn signal had left one side lit.
        const bool on = !(turnLeftGO && turnLeftGO->activeSelf());
        for (engine::GameObject* go : {turnLeftGO.get(), turnRightGO.get()}) SetLamp(go, on);
        if (IATrailer* t = iATrailer.get())
            for (engine::GameObject* go : {t->turnLeftGO.get(), t->turnRightGO.get()}) SetLamp(go, on);
    });
}

void IAVehicle::ApagarBaliza() {
    balizaOn = false;
    CancelInvoke("Baliza");
    for (engine::GameObject* go : {turnLeftGO.get(), turnRightGO.get()}) SetLamp(go, false);
    if (IATrailer* t = iATrailer.get())
        for (engine::GameObject* go : {t->turnLeftGO.get(), t->turnRightGO.get()}) SetLamp(go, false);
}

void IAVehicle::ProcessFrontLights() {
    // Lamps show up to 200 m away when the vehicle is seen, and up to 120 m even when it is not;
    // both figures are squared here.
    const bool near = (camDistSqr < 40000.0f && seen()) || camDistSqr < 14400.0f;
    const bool lit = near && running() && !chargingFuel && isContactOn;
    SetLamp(loGO.get(), lit);
    // A real light costs every lit pixel: only the few the manager picks, where the settings allow it.
    if (engine::Light* spot = loLightSpot.get()) {
        const Settings* settings = Settings::Existing();
        const bool on = lit && allowRealTimeSpotlight && settings && settings->graphics.useRealtimeAIVehicleLights;
        if (spot->enabled() != on) spot->SetEnabled(on);
    }
}

void IAVehicle::TurnLightsHaloOff() { SetLamp(loGO.get(), false); }
void IAVehicle::TurnLightsHaloOn() { SetLamp(loGO.get(), true); }

void IAVehicle::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) OnHit(*collision.collider);
}

// `via` is the trailer that was touched, or null for the truck's own body. Hits on another traffic
// vehicle or on the player's truck or trailer count; contact with anything else is ignored.
void IAVehicle::OnHit(engine::Collider& other, IATrailer* via) {
    if (!running()) return;
    if (other.transform()->IsChildOf(transform())) return;  // itself or its own trailer
    // A hit through the trailer counts once per trailer, one on the body once per body.
    const bool already = hasCrashed || (via && via->hasCrashed);
    auto mark = [&] { (via ? via->hasCrashed : hasCrashed) = true; };
    if (IAVehicle* partner = other.GetComponentInParent<IAVehicle>(true)) {
        if (partner == this) return;
        if (trafficManager) trafficManager->CountAICollision(id, partner->id);
        if (via) via->crashedTo = partner;
        // `already` was read before any mark is set. With the hazards on the vehicle is already in
        // trouble, so the hit is marked but starts no new crash.
        if (!already && !balizaOn) HasCrashed(partner->gameObject()->name());
        mark();
        return;
    }
    const bool truck = other.GetComponentInParent<Vehicle>(true) != nullptr;
    const bool trailer = !truck && other.GetComponentInParent<Trailer>(true) != nullptr;
    if (!truck && !trailer) return;
    // The player is charged once per run of this vehicle, however many contacts follow; Restart
    // opens it again.
    if (!wasCrashedByPlayer) {
        wasCrashedByPlayer = true;
        const Vector3 at = transform()->position();
        engine::Log::Info("[Traffic] The player's " + std::string(truck ? "truck" : "trailer") + " hit a " + kindName +
                          (via ? "'s trailer" : "") + " at (" + std::to_string(int(at.x)) + ", " +
                          std::to_string(int(at.z)) + ").");
        PlayerManager* manager = PlayerManager::Existing();
        CurrentJobSaveData* job = manager && manager->profile ? manager->profile->currentJob.get() : nullptr;
        // The event carries true only for the hit that first marks an accepted job as crashed.
        // With no job, or one marked before, it carries false.
        if (job && job->acceptedJob && !job->HasCrashed) {
            job->HasCrashed = true;
            onPlayerCrash.Invoke(true);
        } else {
            onPlayerCrash.Invoke(false);
        }
    }
    if (!already && !balizaOn) HasCrashed(truck ? "Player Truck" : "Player Trailer");
    mark();
}

void IAVehicle::HasCrashed(const std::string&) {
    // Out of sight and over 100 m away nobody would see the wreck, so the vehicle is retired at
    // once instead of standing with its hazards on.
    if (!seen() && camDistSqr > 10000.0f && trafficManager) {
        trafficManager->StartCorDisableVehicle(this);
        return;
    }
    hasCrashed = true;
    ApagarGiros();
    // A parked truck or Colectivo keeps its hazards off; a parked car puts them on.
    if (!balizaOn && !(parking && vehicleType != VehicleType::Auto)) PrenderBaliza();
    // A parked or lost vehicle has no drive to resume, so no end of the crash is scheduled for it
    // here.
    if (!hasMissedTrack && !parking) CheckForCrashEnd();
}

void IAVehicle::CheckForCrashEnd() {
    // Reset only when a new wait begins: the repeated looks call this again with the flag still
    // set, and their count has to add up.
    if (!checkingForCrashEnd) crashEndLooks_ = 0;
    checkingForCrashEnd = true;
    // Whole seconds from 8 to 14, as the upper bound is excluded.
    Invoke("CrashEnd", float(engine::Random::Range(8, 15)), [this] {
        if (!checkingForCrashEnd) return;
        if (hasMissedTrack) {
            checkingForCrashEnd = false;
            return;
        }
        // Something still touching it ahead keeps it standing with its hazards on; it looks again in 4 s.
        const bool touching = ahead.found && ahead.distance < 1.0f;
        if (hasCrashed && !touching) {
            hasCrashed = false;
            ApagarGiros();
            ApagarBaliza();
            checkingForCrashEnd = false;
            return;
        }
        // Two vehicles locked together, a wreck and another wreck or one waiting for it to clear,
        // each waited for the other for good, the road queued behind them: a wreck still held so
        // after a few looks is lost, and goes back to the pool once out of sight.
        const IAVehicle* other = touching && ahead.isIACar && trafficManager ? trafficManager->Running(ahead.vehicleId) : nullptr;
        // Locked means that the vehicle ahead can't clear the way: it is a wreck itself, or it has
        // this one ahead of it.
        const bool locked = other && (other->hasCrashed || (other->ahead.found && other->ahead.vehicleId == id));
        // The count goes up just on looks that find the two locked; waiting behind something else
        // doesn't add to it.
        if (locked && ++crashEndLooks_ >= kTangledLooks) {
            checkingForCrashEnd = false;
            MissTrack("locked with another wreck");
            return;
        }
        // This call starts a new wait of 8 to 14 s, so the next look comes 12 to 18 s from now.
        Invoke("CrashEnd", 4.0f, [this] { CheckForCrashEnd(); });
    });
}

}  // namespace game
