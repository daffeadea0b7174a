// The chassis' drive and brake torque distribution, first in its physics step: engine drive and
// drag, the brake's per-wheel forces, the automatic left/right lock and the lock between driven axles,
// rolling resistance and slope hold, wheel loads, slips, speeds and surfaces.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/math/Mathf.h"
#include "game/truck/Chasis.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Mathf;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kLockBrakeTorque = 20000.0f;  // N·m a lock term adds to a wheel's brake

// Speed of a wheel's rim, km/h, signed.
float RimSpeedKmh(const engine::WheelCollider& wc) {
    // Revolutions per minute times the circumference gives metres per minute, and 0.06 turns that
    // into km/h. A 0.5 m wheel at 500 rpm gives 500 * 3.1416 * 0.06, about 94 km/h.
    return wc.rpm() * 2.0f * wc.radius() * kPi * 0.06f;
}

// Mean of the two slip magnitudes, read straight from the contact. Unlike Wheel::slip it has no
// fourfold sideways factor for driven wheels, so the two values are not interchangeable.
float ContactSlip(const engine::WheelHit& hit) {
    return (std::fabs(hit.forwardSlip) + std::fabs(hit.sidewaysSlip)) * 0.5f;
}

// The ground under a contact, from its physic material's name as the physics engine reports it.
Surface SurfaceOf(engine::Collider* ground) {
    if (!ground) return Surface::None;
    const engine::PhysicMaterial* material = ground->material();
    if (!material) return Surface::None;
    const std::string_view name = material->name();
    // The comparison is exact, "(Instance)" suffix included. Any other name ends as None, which
    // leaves the wheel out of every slip sound channel.
    if (name == "Asfalto (Instance)") return Surface::Ruta;
    if (name == "Banquina (Instance)") return Surface::Banquina;
    if (name == "Tierra (Instance)") return Surface::Terreno;
    if (name == "CaminoTierra (Instance)") return Surface::CaminoTierra;
    return Surface::None;
}

// Rolling resistance of a tyre at pressure p, as a torque: S at 110 PSI falling to 0 at 200 PSI, and
// rising towards W at 20 PSI and below.
float RollingResistance(float p, float speedFactor, float standard, float low) {
    // With 60 N·m standard and 300 low at full speed factor, 155 PSI gives 60 * (1 - 0.5) = 30,
    // 110 PSI gives 60, and 65 PSI gives 300 - 240 * 0.5 = 180.
    if (p > 110.0f) return speedFactor * standard * (1.0f - Mathf::Clamp01((p - 110.0f) / 90.0f));
    return speedFactor * (low + (standard - low) * Mathf::Clamp01((p - 20.0f) / 90.0f));
}

float MaxOf(const std::vector<float>& values) {
    // max_element returns end() for an empty range, which must not be dereferenced, so a truck
    // without slots reads as zero slip.
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
}

}  // namespace

// One pass over the axles sets torques and gathers sums, then the steps that compare axles run on
// the finished sums. The lock factors computed here take effect in the next step's torques.
// Contacts (grounded, hit) must already be up to date, since every load, slip and surface below
// comes from them.
void Chasis::ApplyTorques(const Engine& engine, const Brake& brake) {
    // These members are accumulated or set inside the loop, so they must start from zero each step
    // or they would carry over the last one.
    averageForwardSlipTraction = 0.0f;
    frontAxleSupportedWeightWithError = 0.0f;
    rearAxleSupportedWeightWithError = 0.0f;
    totalWeight = 0.0f;
    tractionAxlesAvgRPM = 0.0f;
    totalMotorTorque = 0.0f;
    wheelsGrounded = 0;
    isTractionWheelGrounded = false;

    const Vehicle& truck = *vehicle;
    const engine::Rigidbody* body = truck.rb.get();
    const bool asleep = body && body->isKinematic();
    const float bodyKmh = body ? body->velocity().magnitude() * 3.6f : 0.0f;
    const float kmh = truck.kmhRigidbody;
    const float tilt = truck.frontalTilt;
    const float brakeInput = truck.Context().inputs.brakeInput;
    const PlayerDriveAssist* assist = truck.playerDriveAssist.get();
    // Without a drive assist the brake reads as zero, which lets the slip release further down
    // act.
    const float assistBrake = assist ? assist->brake : 0.0f;
    const TruckSounds* sound = truck.vehicleSound.get();
    // Kept as float for the divisions below. Inside the loop it divides only for driven axles, so
    // qtyTractionAxles must be at least 1 whenever an axle has hasTraction set. After the loop,
    // zero is checked for explicitly.
    const float q = static_cast<float>(qtyTractionAxles);
    const bool lockOn = truck.differential.isAutolockOn;
    // Speed factor of the rolling resistance: nothing at a standstill, all of it from 1 km/h.
    const float rolling = std::fabs(kmh) <= 0.5f ? 0.0f : Mathf::Clamp01((kmh - 0.5f) * 2.0f);

    // The index also selects the axle's entry in brake.axlesForBrake and its two slots in the slip
    // arrays, so all of them must keep the same axle order.
    for (size_t i = 0; i < axles.size(); ++i) {
        Axle& axle = axles[i];
        Wheel& L = axle.leftWheel;
        Wheel& R = axle.rightWheel;
        engine::WheelCollider* wcL = L.wc.get();
        engine::WheelCollider* wcR = R.wc.get();
        if (!wcL || !wcR) continue;
        wheelsGrounded += (L.grounded ? 1 : 0) + (R.grounded ? 1 : 0);
        // Cleared first so that a wheel in the air adds nothing to the loads.
        L.supportedWeightWithError = 0.0f;
        R.supportedWeightWithError = 0.0f;

        // Drive.
        if (axle.hasTraction) {
            // Evaluated before either wheel gets its new torque, because the left collider still
            // holds the previous step's value here.
            const bool holdable =
                wcL->motorTorque() == 0.0f && truck.kmhTractionWheel < 0.5f && brakeInput == 0.0f;
            auto distribute = [&] {
                // The engine torque is split evenly over all driven wheels, then weighted by last
                // step's lock factors. For example, 8000 N·m over two driven axles is 2000 per
                // wheel at factor 1; with 60 N·m of tyre friction the collider gets 1940.
                const float share = engine.motorTorque / (2.0f * q) * axle.autoLockDiffValueFrontBack;
                wcL->SetMotorTorque(share * axle.autoLockDiffValueLeft - L.tyreFriction);
                wcR->SetMotorTorque(share * axle.autoLockDiffValueRight - R.tyreFriction);
            };
            if (tilt > -0.1f && tilt < 0.1f) {
                distribute();
            } else if (tilt <= -0.1f && holdable) {
                // On a slope the hold replaces the engine share by a token torque whose sign is
                // opposite to that of the tilt. A wheel in the air gets none.
                wcL->SetMotorTorque(L.grounded ? 0.1f : 0.0f);
                wcR->SetMotorTorque(R.grounded ? 0.1f : 0.0f);
            } else if (tilt >= 0.1f && holdable) {
                wcL->SetMotorTorque(L.grounded ? -0.1f : 0.0f);
                wcR->SetMotorTorque(R.grounded ? -0.1f : 0.0f);
            } else if (engine.motorTorque == 0.0f) {
                // With no engine torque on a slope the collider is set to exactly zero. Calling
                // distribute() would leave minus the tyre friction, which counts as a powered
                // wheel in the drag calculation below.
                wcL->SetMotorTorque(0.0f);
                wcR->SetMotorTorque(0.0f);
            } else {
                distribute();
            }
            // Read back from the colliders, so the total reflects whichever branch was taken,
            // friction already subtracted.
            totalMotorTorque += wcL->motorTorque() + wcR->motorTorque();
        }

        // Loads and slips.
        axle.weightWithError = 0.0f;
        for (Wheel* wheel : {&L, &R}) {
            wheel->forwardSlip = 0.0f;
            wheel->sidewaysSlip = 0.0f;
            if (wheel->grounded) {
                wheel->supportedWeightWithError = wheel->hit.force;
                wheel->forwardSlip = std::fabs(wheel->hit.forwardSlip);
                // Driven wheels squeal sooner in a turn.
                wheel->sidewaysSlip = std::fabs(wheel->hit.sidewaysSlip) * (axle.hasTraction ? 4.0f : 1.0f);
            }
            wheel->slip = (wheel->forwardSlip + wheel->sidewaysSlip) * 0.5f;
            axle.weightWithError += wheel->supportedWeightWithError;
        }
        (axle.isFrontAxle ? frontAxleSupportedWeightWithError : rearAxleSupportedWeightWithError) +=
            axle.weightWithError;
        if (axle.hasTraction) {
            totalWeightWithError = frontAxleSupportedWeightWithError + rearAxleSupportedWeightWithError;
            // A plain sum over the driven wheels, turned into an average after the loop.
            averageForwardSlipTraction += L.forwardSlip + R.forwardSlip;
        }

        L.speedKmh = RimSpeedKmh(*wcL);
        R.speedKmh = RimSpeedKmh(*wcR);

        // Rolling resistance, taken off the drive in the next step.
        for (Wheel* wheel : {&L, &R}) {
            wheel->tyreFriction = 0.0f;
            // A bare rim or a wheel slipping forward by 0.1 or more gets no rolling resistance. A
            // wheel in the air has its slip zeroed above and therefore passes this test.
            if (wheel->status != WheelStatus::SoloLlanta && wheel->forwardSlip < 0.1f) {
                wheel->tyreFriction = RollingResistance(wheel->airPressure, rolling, tyreFrictionStndPressure,
                                                        tyreFrictionLoPressure);
            }
        }

        // Drag of an unpowered rolling wheel.
        const auto mechanical = [&](const Wheel& wheel, const engine::WheelCollider& wc) {
            // A collider with drive torque already had tyre friction subtracted from it, so
            // returning zero here avoids counting it twice.
            if (wc.motorTorque() != 0.0f || std::fabs(kmh) <= 0.5f) return 0.0f;
            // The fixed part ramps up from 0.5 to 2 km/h: at 1.25 km/h it is 50 N·m, from 2 km/h
            // on it is 100.
            return 100.0f * Mathf::Clamp01((kmh - 0.5f) / 1.5f) + wheel.tyreFriction;
        };
        axle.mechanicalFrictionForceLeft = mechanical(L, *wcL);
        axle.mechanicalFrictionForceRight = mechanical(R, *wcR);

        // Brakes.
        const AxleForBrake service = i < brake.axlesForBrake.size() ? brake.axlesForBrake[i] : AxleForBrake{};
        const float hand = axle.hasHandBrake ? brake.handBrakeForce : 0.0f;
        if (axle.hasTraction) {
            // Engine drag is divided among the driven wheels in the same way as the drive.
            const float drag = engine.brakeTorque / (2.0f * q);
            const float lockFrontBack = axle.autoLockDiffBrakeValueFrontBack * kLockBrakeTorque;
            // Engine drag is dropped once the contact slip reaches 0.15, so it does not add to the
            // braking of a wheel that is already sliding. The lock terms come from the previous
            // step and are worth up to 20000 N·m each.
            float brakeL = service.leftBrakeForce + hand + (ContactSlip(L.hit) < 0.15f ? drag : 0.0f) +
                           axle.autoLockDiffBrakeValueLeft * kLockBrakeTorque + lockFrontBack +
                           axle.mechanicalFrictionForceLeft;
            float brakeR = service.rightBrakeForce + hand + (ContactSlip(R.hit) < 0.15f ? drag : 0.0f) +
                           axle.autoLockDiffBrakeValueRight * kLockBrakeTorque + lockFrontBack +
                           axle.mechanicalFrictionForceRight;
            // A driven wheel that slips while the driver does not brake lets go at low wheel speed.
            const auto unlock = [&](const Wheel& wheel, const engine::WheelCollider& wc, float& torque) {
                const float fs = wheel.hit.forwardSlip;
                // This clears the whole sum, including hand brake, drag and lock terms, so it has
                // to run after the sum is complete and before it reaches the collider.
                if ((fs < -0.1f || fs > 0.1f) && assistBrake == 0.0f && wc.rpm() < 100.0f) torque = 0.0f;
            };
            unlock(L, *wcL, brakeL);
            unlock(R, *wcR, brakeR);
            wcL->SetBrakeTorque(brakeL);
            wcR->SetBrakeTorque(brakeR);
        } else {
            // An undriven wheel has no drive to subtract friction from, so its rolling resistance
            // acts as brake torque, already in this step.
            wcL->SetBrakeTorque(service.leftBrakeForce + hand + L.tyreFriction);
            wcR->SetBrakeTorque(service.rightBrakeForce + hand + R.tyreFriction);
        }
        L.frenoAplicado = wcL->brakeTorque();
        R.frenoAplicado = wcR->brakeTorque();

        // Axle speed: the average below is over the driven axles only.
        axle.differentialRPM = std::fabs((wcL->rpm() + wcR->rpm()) * 0.5f);
        if (axle.hasTraction) tractionAxlesAvgRPM += axle.differentialRPM;

        if (!lockOn) {
            // Neutral factors: full even share and no lock braking. Without this reset, the
            // factors from the last locked step would persist after the lock is switched off. The
            // front/back factors are handled separately and do not depend on this switch.
            axle.autoLockDiffValueLeft = axle.autoLockDiffValueRight = 1.0f;
            axle.autoLockDiffBrakeValueLeft = axle.autoLockDiffBrakeValueRight = 0.0f;
        } else if (axle.hasTraction) {
            ApplyAutoLock(axle);
        }

        if (axle.hasTraction && (L.grounded || R.grounded)) isTractionWheelGrounded = true;

        // Wheel models, unless a sleeping truck's wheel stands on the ground.
        if (!(asleep && L.grounded)) ApplyLocalPositionToVisuals(*wcL);
        if (!(asleep && R.grounded)) ApplyLocalPositionToVisuals(*wcR);

        // Suspension bumps.
        if (sound && bodyKmh > 5.0f) {
            const float threshold =
                axle.isFrontAxle ? sound->suspensionHitFrontTreshold : sound->suspensionHitRearTreshold;
            TruckSounds* bumps = vehicle->vehicleSound.get();
            for (const auto& [wheel, side] : {std::pair<Wheel*, Side>{&L, Side::Left}, {&R, Side::Right}}) {
                if (!wheel->grounded || wheel->hit.force <= threshold) continue;
                if (axle.isFrontAxle) {
                    bumps->PlaySuspensionHitFrontSound(side, wheel->hit.force);
                } else {
                    bumps->PlaySuspensionHitRearSound(side, wheel->hit.force);
                }
            }
        }

        // Surfaces and the slips for sound and smoke.
        for (size_t w = 0; w < 2; ++w) {
            Wheel& wheel = w == 0 ? L : R;
            wheel.surface = wheel.grounded ? SurfaceOf(wheel.hit.collider) : Surface::None;
            // A wheel in the air keeps its last contact point.
            if (wheel.grounded) wheel.hitPoint = wheel.hit.point;
            // All four channels are cleared because the switch fills at most one, and a wheel that
            // changes surface must fall silent on the old one.
            wheel.slipForAudioAsphalt = wheel.slipForAudioTerrain = 0.0f;
            wheel.slipForAudioBanquina = wheel.slipForAudioSoloLlanta = 0.0f;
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
            // Two slots per axle, left then right: the right wheel of axle 1 uses slot 3. The
            // arrays are not resized here and must hold at least twice as many entries as there
            // are axles.
            const size_t slot = 2 * i + w;
            slipDataAudioAsphalt[slot] = wheel.slipForAudioAsphalt;
            slipDataAudioBanquina[slot] = wheel.slipForAudioBanquina;
            slipDataAudioTerreno[slot] = wheel.slipForAudioTerrain;
            slipDataSoloLlanta[slot] = wheel.slipForAudioSoloLlanta;
        }

        ApplySuspensionTravel(axle);
    }
    if (!axles.empty()) UpdateRoadLighting(axles.front());
    // The maximum, not an average, so a single sliding wheel is enough to raise the truck's slip
    // value for that surface.
    slipForAudioAsphalt = MaxOf(slipDataAudioAsphalt);
    slipForAudioBanquina = MaxOf(slipDataAudioBanquina);
    slipForAudioTerreno = MaxOf(slipDataAudioTerreno);
    slipForAudioSoloLlanta = MaxOf(slipDataSoloLlanta);

    // A truck without a driven axle has no driven speed to average.
    tractionAxlesAvgRPM = q > 0.0f ? tractionAxlesAvgRPM / q : 0.0f;
    // Needs tractionAxlesAvgRPM as an average, so it must follow the division above.
    ApplyAxleToAxleLock();
    // Needs the front and rear force sums of all axles, so it cannot move into the loop.
    ApplyLoads();
    // The 0.5 accounts for the two wheels summed per axle.
    averageForwardSlipTraction = q > 0.0f ? averageForwardSlipTraction * 0.5f / q : 0.0f;
}

// Compares the two wheels by their share of the axle speed, which adds up to 100 when they turn
// the same way. At 120 and 80 rpm the shares are 60 and 40. With an autolock percentage of 20 the
// range is 30 to 70, so the left wheel gets drive 0.5 and brake share 0.5, the right wheel drive
// 1.5 and no braking.
void Chasis::ApplyAutoLock(Axle& axle) const {
    const float d = axle.differentialRPM;
    const engine::WheelCollider* wcL = axle.leftWheel.wc.get();
    const engine::WheelCollider* wcR = axle.rightWheel.wc.get();
    axle.autoLockDiffValueLeft = axle.autoLockDiffValueRight = 1.0f;
    axle.autoLockDiffBrakeValueLeft = axle.autoLockDiffBrakeValueRight = 0.0f;
    // Prevents a division by zero below; the neutral factors are already in place.
    if (d == 0.0f) return;
    const float shareL = std::fabs(wcL->rpm()) * 100.0f / (2.0f * d);
    const float shareR = std::fabs(wcR->rpm()) * 100.0f / (2.0f * d);
    // The lock acts only when the shares differ by more than 15 points and the axle turns faster
    // than 10 rpm, so small differences and crawling speeds leave the drive even.
    if (!(std::fabs(shareL - shareR) > 15.0f && std::fabs(d) > 10.0f)) return;
    const DifferentialSpecs* specs = vehicle->differential.specs;
    const float a = specs ? specs->autolockPercentage : 0.0f;
    // The faster wheel loses drive and is braked; the slower gets up to twice the drive.
    const auto lock = [a](float share, float& drive, float& brakeShare) {
        const float lo = 50.0f - a;
        const float hi = 50.0f + a;
        const float v = lo == hi ? 0.0f : Mathf::Clamp01(Mathf::InverseLerp(lo, hi, share));
        // A share of 50 gives v = 0.5 and drive 1. Two shares adding up to 100 give drives adding
        // up to 2, so torque moves between the wheels without changing the axle's total.
        drive = 2.0f - 2.0f * v;
        // Braking begins only where the drive factor falls below 1, so the slower wheel is never
        // braked by this.
        brakeShare = 1.0f - Mathf::Clamp01(2.0f - 2.0f * v);
    };
    lock(shareL, axle.autoLockDiffValueLeft, axle.autoLockDiffBrakeValueLeft);
    lock(shareR, axle.autoLockDiffValueRight, axle.autoLockDiffBrakeValueRight);
}

// Compares each driven axle with the average of all driven axles and stores factors for the next
// step's torques. It needs differentialRPM of every axle from the current step.
void Chasis::ApplyAxleToAxleLock() {
    const Differential& differential = vehicle->differential;
    const bool broken = !differential.wearingPart.empty() &&
                        differential.wearingPart[Differential::kDifferential].health <= 0.0f;
    for (Axle& axle : axles) {
        if (!axle.hasTraction) continue;
        float drive = 1.0f;
        float brakeShare = 0.0f;
        if (broken) {
            // A worn-out differential cuts the drive of every driven axle and brakes it with the
            // full lock torque, whatever its speed.
            drive = 0.0f;
            brakeShare = 1.0f;
        } else if (tractionAxlesAvgRPM != 0.0f && std::fabs(axle.differentialRPM) > 5.0f) {
            // With two driven axles at 240 and 160 rpm the average is 200. The first has ratio
            // 1.2, so it loses its drive and is braked; the second has 0.8 and gets drive factor
            // 2.
            const float r = axle.differentialRPM / tractionAxlesAvgRPM;
            if (r > 1.15f) {
                drive = 0.0f;
                brakeShare = 1.0f;
            } else if (r < 0.85f) {
                // Cancels the division by the number of driven axles, so this axle receives the
                // entire engine torque, half per wheel.
                drive = static_cast<float>(qtyTractionAxles);
            }
        }
        axle.autoLockDiffValueFrontBack = drive;
        axle.autoLockDiffBrakeValueFrontBack = brakeShare;
    }
}

// Scales the contact forces so that together they match the known mass, turning newtons into
// kilograms while keeping their proportions. Forces of 30000 N front and 70000 N rear on a 10000
// kg truck give k = 0.1, hence 3000 and 7000 kg.
void Chasis::ApplyLoads() {
    const float F = frontAxleSupportedWeightWithError;
    const float Rr = rearAxleSupportedWeightWithError;
    float k = 0.0f;
    trailerWeight = 0.0f;
    const CoupledTrailer* coupled = trailer.get();
    if (!coupled) {
        // When no wheel carries load k stays 0 and all loads come out as zero instead of dividing
        // by zero.
        if (F + Rr != 0.0f) k = vehicle->weight.totalMass / (F + Rr);
    } else {
        const float T = coupled->TotalWeightWithError();
        // Coupled, truck and trailer share one factor, so load the trailer rests on the truck
        // shows up on the truck's axles. Adding 100000 N and 12000 kg of trailer to the example
        // above gives k = 22000 / 200000 = 0.11: 11000 kg on the truck's axles and 11000 on the
        // trailer's.
        if (F + Rr + T != 0.0f) k = (vehicle->weight.totalMass + coupled->TotalMass()) / (F + Rr + T);
        trailerWeight = T * k;
    }
    frontAxleSupportedWeight = F * k;
    rearAxleSupportedWeight = Rr * k;
    totalWeight = frontAxleSupportedWeight + rearAxleSupportedWeight;
    for (Axle& axle : axles) {
        axle.leftWheel.supportedWeight = axle.leftWheel.supportedWeightWithError * k;
        axle.rightWheel.supportedWeight = axle.rightWheel.supportedWeightWithError * k;
        axle.supportedWeight = axle.leftWheel.supportedWeight + axle.rightWheel.supportedWeight;
    }
}

// The map piece is the parent of the collider under the wheel. Without contact or parent the last
// piece is kept, so landing again on the same piece raises no event.
void Chasis::UpdateRoadLighting(Axle& axle0) {
    const Wheel& wheel = axle0.leftWheel;
    if (!wheel.grounded || !wheel.hit.collider) return;
    engine::Transform* piece = wheel.hit.collider->transform()->parent();
    if (!piece) return;
    // Raised before currentGO is updated, so a handler still finds the piece being left in it.
    if (piece->gameObject() != axle0.currentGO.get()) onRoadPieceEntered.Invoke(axle0, *wheel.hit.collider);
    axle0.currentGO = piece->gameObject();
}

// Sets the collider's suspension distance from the axle's specs and the state of each tyre, per
// wheel, so the two sides of an axle can differ.
void Chasis::ApplySuspensionTravel(Axle& axle) const {
    const AxleSpecs* specs = axle.axleSpecs;
    for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
        engine::WheelCollider* wc = wheel->wc.get();
        if (!wc) continue;
        if (!useSuspensionDistanceCalulations) {
            // With the calculation switched off the distance is held at zero. As below, the
            // collider is written only when the value changes.
            if (wc->suspensionDistance() != 0.0f) wc->SetSuspensionDistance(0.0f);
            continue;
        }
        const float travel = specs ? specs->suspensionDistance : wc->suspensionDistance();
        wheel->suspensionDistanceAirPressCorrection = 0.0f;
        // A bare rim uses a fixed 8 cm extra, more than the 6 cm of a completely flat tyre.
        float distance = travel + 0.08f;
        if (wheel->status != WheelStatus::SoloLlanta) {
            // A flat tyre lets the axle sink up to 6 cm.
            wheel->suspensionDistanceAirPressCorrection =
                0.06f - 0.06f * Mathf::Clamp01(wheel->airPressure / 110.0f);
            // At 55 PSI the correction is 0.06 - 0.06 * 0.5 = 0.03 m, so a specified travel of
            // 0.20 m becomes 0.23. From 110 PSI upwards it is zero.
            distance = travel + wheel->suspensionDistanceAirPressCorrection;
        }
        if (wc->suspensionDistance() != distance) wc->SetSuspensionDistance(distance);
    }
}

}  // namespace game
