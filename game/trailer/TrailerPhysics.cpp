// The trailer's physics step: speed and direction, rolling resistance, air brakes with ABS, wheel
// models, axle loads, the pull-away nudge, ground contact, slip and surface, the slips for audio,
// suspension travel from tyre pressure, the scale weight, brake temperature, a broken joint, the
// automatic sleep and wake, and last the alignment for coupling.

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/WheelCollider.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerSounds.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"
#include "game/truck/WheelModelFollow.h"

namespace game {

using engine::Mathf;

namespace {

constexpr float kLiftAndBrakeAir = 4.0f;  // the truck's two tanks together must hold more

// Compares the whole material name, suffix included. No collider, no material or another name
// gives None, and Process then leaves the wheel's four audio slips at zero.
Surface SurfaceOf(const engine::WheelHit& hit) {
    engine::Collider* ground = hit.collider;
    const engine::PhysicMaterial* material = ground ? ground->material() : nullptr;
    if (!material) return Surface::None;
    const std::string& name = material->name();
    if (name == "Asfalto (Instance)") return Surface::Ruta;
    if (name == "Banquina (Instance)") return Surface::Banquina;
    if (name == "Tierra (Instance)") return Surface::Terreno;
    if (name == "CaminoTierra (Instance)") return Surface::CaminoTierra;
    return Surface::None;
}

// Drag as a brake torque, growing as the tyre goes soft. At full speedFactor a pressure of 20 or
// less gives 750, 65 gives 500, 110 gives 250, and above that it falls to 0 at 200. The
// forwardSlip tested here is still that of the previous step, because Process refreshes it further
// down.
float RollingResistance(const Wheel& wheel, float speedFactor) {
    if (wheel.status == WheelStatus::SoloLlanta || wheel.forwardSlip >= 0.1f) return 0.0f;
    const float p = wheel.airPressure;
    if (p > 110.0f) return speedFactor * (250.0f - 250.0f * Mathf::Clamp01((p - 110.0f) / 90.0f));
    return speedFactor * (750.0f - 500.0f * Mathf::Clamp01((p - 20.0f) / 90.0f));
}

// The empty case needs its own answer, since max_element would return the end iterator and that
// must not be dereferenced.
float MaxOf(const std::vector<float>& values) {
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
}

}  // namespace

// Without a truck the sum is 0, which fails the air test in Process.
float Trailer::TruckAirInTanks() const {
    const Vehicle* truck = vehicle.get();
    return truck ? truck->brake.airPressTank1 + truck->brake.airPressTank2 : 0.0f;
}

// Process goes first because it reads the wheel contacts and refreshes slip, surface and
// suspension travel for this step.
void Trailer::FixedUpdate() {
    if (!initialized_) return;
    Process();
    ProcessTyres();
    ProcessAxlesHeight();
}

// Uncouple does not clear vehicle, so truck can be non-null on a trailer standing alone. Brakes,
// nudge and scale weight therefore depend on the coupled flag, which is read once here and holds
// for the whole axle loop.
void Trailer::Process() {
    const float dt = engine::Time::fixedDeltaTime();
    Vehicle* truck = vehicle.get();
    const bool coupled = status == ConnectionStatus::Connected;
    const engine::Vector3 position = transform()->position();
    direction = position - lastPosition;
    lastPosition = position;
    engine::Rigidbody* body = rb.get();
    // Speed along the trailer's own z axis, without sign, so reversing reads the same as driving
    // forward and sideways sliding does not count.
    kmhRigidbody = body ? std::fabs(transform()->InverseTransformDirection(body->velocity()).z) * 3.6f : 0.0f;
    // Starts from InitPower each step, not from the last Power, so brake fade does not compound.
    // The result is cut to a whole number: 1001 at a multiplier of 0.6 gives 600. A curve without
    // keys counts as 1.
    brake.SetPower(static_cast<float>(static_cast<int>(
        (brake.powerByTempMultiplier.length() > 0 ? brake.powerByTempMultiplier.Evaluate(brake.Temp())
                                                  : 1.0f) *
        static_cast<float>(brake.InitPower()))));
    weight.totalWeightWithError = 0.0f;
    wheelsGrounded = 0;

    const float motorTorque = truck ? truck->chasis.totalMotorTorque : 0.0f;
    const bool tractionGrounded = truck && truck->chasis.isTractionWheelGrounded;
    const PlayerDriveAssist* assist = truck ? truck->playerDriveAssist.get() : nullptr;
    const float brakeInput = assist ? assist->brake : 0.0f;
    const bool airForBrakes = TruckAirInTanks() > kLiftAndBrakeAir;
    // Fades rolling drag in between 0.5 and 1 km/h, so a standing trailer has none: 0.75 km/h
    // gives 0.5.
    const float speedFactor = kmhRigidbody <= 0.5f ? 0.0f : Mathf::Clamp01((kmhRigidbody - 0.5f) * 2.0f);
    const float ambient = TruckWorld::AirTemperature();
    const float speedometre = truck ? truck->kmhSpeedometre : kmhRigidbody;
    const bool sleeping = body && body->isKinematic();

    for (size_t i = 0; i < axles.size(); ++i) {
        TrailerAxle& axle = axles[i];
        Wheel* wheels[2] = {&axle.leftWheel, &axle.rightWheel};
        // Each wheel reads its own contact of the last step before anything uses it.
        for (Wheel* wheel : wheels) wheel->ReadContact();
        leftHit = axle.leftWheel.hit;
        rightHit = axle.rightWheel.hit;

        for (Wheel* wheel : wheels) {
            const engine::WheelCollider* wc = wheel->wc.get();
            // Turns per minute times circumference is metres per minute, and 0.06 makes that km/h.
            // A radius of 0.5 m at 100 rpm gives about 18.8 km/h.
            wheel->speedKmh = wc ? wc->rpm() * (2.0f * wc->radius() * Mathf::PI) * 0.06f : 0.0f;
            wheel->tyreFriction = RollingResistance(*wheel, speedFactor);
        }
        // Must stay between the drag calculation and the brake torque: it removes the drag at
        // walking pace while the truck pulls, so the trailer does not resist moving off.
        if (kmhRigidbody < 3.0f && motorTorque != 0.0f) {
            for (Wheel* wheel : wheels) wheel->tyreFriction = 0.0f;
        }

        // Brakes: only coupled, on braked axles and with air in the truck's tanks.
        const bool braking = coupled && axle.hasBrake && airForBrakes;
        for (Wheel* wheel : wheels) {
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            float torque = wheel->tyreFriction;
            if (braking) {
                // ABS works on the plain mean of the raw slips. With a bias of 0.3, slips of 0.5
                // and 0.2 average 0.35, so this wheel gets no torque for the step, not even its
                // rolling drag.
                const float halfSlip =
                    (std::fabs(wheel->hit.forwardSlip) + std::fabs(wheel->hit.sidewaysSlip)) * 0.5f;
                torque = brake.hasABS && wheel->grounded && halfSlip > brake.absBias
                             ? 0.0f
                             : brake.Power() * brakeInput + wheel->tyreFriction;
            }
            wc->SetBrakeTorque(torque);
            wheel->frenoAplicado = wc->brakeTorque();
        }

        for (Wheel* wheel : wheels) {
            engine::WheelCollider* wc = wheel->wc.get();
            // While the body is kinematic a grounded wheel's model stays as it is; a wheel without
            // contact still follows its collider.
            if (!wc || (sleeping && wheel->grounded)) continue;
            if (!WheelModelFollow::Apply(*wc, dt)) engine::Log::Error("Wheels Structure error");
        }

        // A wheel off the ground counts as zero force, so lifting off or landing is also a load
        // change that can trigger the sound.
        const float leftForce = axle.leftWheel.grounded ? axle.leftWheel.hit.force : 0.0f;
        const float rightForce = axle.rightWheel.grounded ? axle.rightWheel.hit.force : 0.0f;
        // A sudden change of a wheel's load is a hit in the suspension.
        if (TrailerSounds* sound = GetComponent<TrailerSounds>()) {
            const float bang = sound->bumpMetalSoundMinForce;
            // Compares with the force stored last step, so the stored values may be overwritten
            // only after both checks. At a threshold of 80000 N, going from 20000 to 105000 sounds
            // and going to 90000 does not.
            if (std::fabs(leftForce - axle.leftWheelForce) > bang) sound->PlayBumpMetalSound(leftForce, bang);
            if (std::fabs(rightForce - axle.rightWheelForce) > bang)
                sound->PlayBumpMetalSound(rightForce, bang);
        }
        axle.weight = leftForce + rightForce;
        weight.totalWeightWithError += axle.weight;
        axle.leftWheelForce = leftForce;
        axle.rightWheelForce = rightForce;

        // A standing coupled trailer gets a nudge when the truck starts pulling, so its wheels turn.
        if (coupled && tractionGrounded) {
            // The torque is rewritten on each step spent coupled with a traction wheel on the
            // ground, so the nudge drops back to 0 once the trailer reaches 0.05 km/h.
            const bool nudge = kmhRigidbody < 0.05f && motorTorque != 0.0f;
            for (Wheel* wheel : wheels) {
                if (engine::WheelCollider* wc = wheel->wc.get())
                    wc->SetMotorTorque(nudge && wheel->grounded ? 1.0f : 0.0f);
            }
        }

        for (int w = 0; w < 2; ++w) {
            Wheel& wheel = *wheels[w];
            if (wheel.grounded) {
                ++wheelsGrounded;
                wheel.forwardSlip = std::fabs(wheel.hit.forwardSlip);
                // Sideways slip weighs five times as much as forward slip here: raw values of 0.1
                // forward and 0.02 sideways give a combined slip of 0.1. The ABS test above uses
                // the unscaled values.
                wheel.sidewaysSlip = std::fabs(wheel.hit.sidewaysSlip) * 5.0f;
            } else {
                wheel.forwardSlip = wheel.sidewaysSlip = 0.0f;
            }
            wheel.slip = (wheel.forwardSlip + wheel.sidewaysSlip) * 0.5f;
            wheel.surface = Surface::None;
            if (wheel.grounded) {
                wheel.surface = SurfaceOf(wheel.hit);
                wheel.hitPoint = wheel.hit.point;
            }
            // All four channels are cleared first, so a wheel that changes surface leaves no old
            // slip behind and at most one channel is filled below.
            wheel.slipForAudioAsphalt = wheel.slipForAudioBanquina = wheel.slipForAudioTerrain =
                wheel.slipForAudioSoloLlanta = 0.0f;
            switch (wheel.surface) {
                case Surface::Banquina:
                    wheel.slipForAudioBanquina = wheel.slip;
                    break;
                case Surface::Terreno:
                case Surface::CaminoTierra:
                    wheel.slipForAudioTerrain = wheel.slip;
                    break;
                case Surface::Ruta:
                    (wheel.status == WheelStatus::SoloLlanta ? wheel.slipForAudioSoloLlanta
                                                             : wheel.slipForAudioAsphalt) = wheel.slip;
                    break;
                case Surface::None:
                    break;
            }
            // Two slots per axle, left then right: the right wheel of axle 1 uses slot 3. One size
            // check covers all four lists, so they must have the same length.
            const size_t slot = 2 * i + static_cast<size_t>(w);
            if (slot < slipDataAudioAsphalt.size()) {
                slipDataAudioAsphalt[slot] = wheel.slipForAudioAsphalt;
                slipDataAudioBanquina[slot] = wheel.slipForAudioBanquina;
                slipDataAudioTerreno[slot] = wheel.slipForAudioTerrain;
                slipDataSoloLlanta[slot] = wheel.slipForAudioSoloLlanta;
            }
        }
        slipForAudioAsphalt = MaxOf(slipDataAudioAsphalt);
        slipForAudioBanquina = MaxOf(slipDataAudioBanquina);
        slipForAudioTerreno = MaxOf(slipDataAudioTerreno);
        slipForAudioSoloLlanta = MaxOf(slipDataSoloLlanta);

        // A softer tyre gives the suspension more travel.
        const float travel = axle.axleSpecs ? axle.axleSpecs->suspensionDistance : 0.0f;
        for (Wheel* wheel : wheels) {
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            // With the calculations switched off the travel is zero, stock travel included, which
            // holds the springs shut.
            float distance = 0.0f;
            wheel->suspensionDistanceAirPressCorrection = 0.0f;
            if (useSuspensionDistanceCalulations) {
                if (wheel->status == WheelStatus::SoloLlanta) {
                    distance = travel + 0.09f;
                } else {
                    // Adds up to 6 cm for an empty tyre: pressure 55 gives 3 cm, and 110 or more
                    // gives nothing.
                    wheel->suspensionDistanceAirPressCorrection =
                        0.06f - 0.06f * Mathf::Clamp01(wheel->airPressure / 110.0f);
                    distance = travel + wheel->suspensionDistanceAirPressCorrection;
                }
            }
            if (wc->suspensionDistance() != distance) wc->SetSuspensionDistance(distance);
        }

        if (!coupled) {
            // Standing alone, the scale shows the full mass as soon as a wheel carries load, and 0
            // when none does. The sum grows axle by axle, so the value left by the last axle is
            // the one that counts.
            weight.totalWeight = weight.totalWeightWithError == 0.0f ? 0.0f : weight.totalMass;
        } else {
            weight.totalWeight = truck ? truck->chasis.trailerWeight : 0.0f;
        }

        // Brake temperature, once per axle.
        const float speedShare = std::min(kmhRigidbody / 100.0f, 1.0f);
        // Because this runs per axle, more axles heat and cool the shared temperature faster. With
        // a heatingSpeed of 0.012, full braking at 80 km/h adds 0.96 per second for each axle.
        float temp = brake.Temp();
        if (kmhRigidbody > 2.0f && brakeInput > 0.0f && coupled) {
            temp += brake.heatingSpeed * speedometre * dt * brakeInput;
        } else {
            temp -= (speedShare * 9.0f + 1.0f) * dt * brake.coolingSpeed;
        }
        // Airflow lowers the temperature that cooling may reach: with 20 outside, the floor is 20
        // at a standstill and 8 from 100 km/h up.
        const float floor = ambient * (1.0f - 0.6f * speedShare);
        brake.SetTemp(temp < floor ? floor : std::min(temp, 500.0f));
    }

    // Connected without a joint means the joint broke. Handling it here lets the two calls below
    // work with the uncoupled state and the rebuilt joint.
    if (coupled && !cj) UnhookTrailerByCrash();
    ProcessAutoPhysics();
    ProcessAlignment();
}

bool Trailer::IsHeldAwake() const {
    return forcedPhysicsInflatingTyre || forcedPhysicsAxlesMod || isLegsRaising || oneShotActivatePhysics;
}

// Makes a trailer kinematic after more than a second without movement or a reason to stay awake,
// about fifty steps of 0.02 s. Each sign of activity restarts the timer, so the still steps must
// follow one another.
void Trailer::ProcessAutoPhysics() {
    if (!autoPhysicsCheckerIsOn) return;
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const Vehicle* truck = vehicle.get();
    const bool pulling = truck && truck->chasis.totalMotorTorque != 0.0f;
    const float v = body->isKinematic() ? 0.0f : body->velocity().magnitude();
    const float dt = engine::Time::fixedDeltaTime();
    const bool held = IsHeldAwake();
    if (status == ConnectionStatus::Connected) {
        if (body->isKinematic()) {
            tiltCheckerTimer = 0.0f;
            if (pulling || isLiftAxleRunning || held) ActivatePhysics(true);
            return;
        }
        if (pulling || v >= 0.02f || isLiftAxleRunning || held) {
            tiltCheckerTimer = 0.0f;
            return;
        }
    } else {
        if (body->isKinematic()) {
            tiltCheckerTimer = 0.0f;
            // legsRaiseChecker is a request to wake an uncoupled trailer; it is cleared below on
            // the first step that finds the body awake.
            if (legsRaiseChecker || held) ActivatePhysics(true);
            return;
        }
        legsRaiseChecker = false;
        if (v >= 0.02f || held) {
            tiltCheckerTimer = 0.0f;
            return;
        }
    }
    tiltCheckerTimer += dt;
    if (tiltCheckerTimer > 1.0f) ActivatePhysics(false);
}

// Also switches the travel calculation, so putting the trailer to rest this way closes its springs
// on the next Process.
void Trailer::ActivatePhysicAndWheels(bool value) {
    ActivatePhysics(value);
    useSuspensionDistanceCalulations = value;
    if (delayedInitFinished && !hasEnteredRestAfterInit) hasEnteredRestAfterInit = true;
}

// Both bodies change together, since a drawbar trailer's two halves hang on one joint; rb2 is null
// on trailers with a single body.
void Trailer::ActivatePhysics(bool value) {
    for (engine::Rigidbody* body : {rb.get(), rb2.get()}) {
        if (!body) continue;
        body->SetIsKinematic(!value);
        body->SetUseGravity(value);
    }
}

void Trailer::OneShotActivatePhysics() {
    StartCoroutine(OneShotActivatePhysicsSteps());
}

engine::Routine Trailer::OneShotActivatePhysicsSteps() {
    // IsHeldAwake reads this flag, so ProcessAutoPhysics wakes a resting trailer while it is set.
    oneShotActivatePhysics = true;
    co_await engine::WaitForFixedUpdate();
    oneShotActivatePhysics = false;
}

}  // namespace game
