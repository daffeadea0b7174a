// The chassis' tyre model, right after the torque distribution and steering: air pressure from the
// air and the temperature, leaks, heating and cooling, the look of a flat tyre, tread wear and
// health, grip, and bursts and punctures with their messages.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/LevelInfo.h"
#include "game/data/ResourcesManager.h"
#include "game/truck/Chasis.h"
#include "game/truck/OffRoadAbuse.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/TyreShape.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Mathf;

namespace {

// How long a tyre message stays on screen, passed on by the helper in ProcessTyreFailures.
constexpr int kTyreMessageSeconds = 4;

// Burst limits of a tyre by its health when the level starts.
float DrawPressureLimit(float health) {
    // The bands test strictly above, so a health of exactly 85 draws from 135 to 160. Neighbouring
    // bands meet at their ends, which keeps a more worn tyre from drawing a higher limit than a
    // healthier one.
    if (health > 85.0f) return engine::Random::Range(160.0f, 190.0f);
    if (health > 30.0f) return engine::Random::Range(135.0f, 160.0f);
    if (health > 10.0f) return engine::Random::Range(120.0f, 135.0f);
    return engine::Random::Range(110.0f, 120.0f);
}

// Same health bands as the pressure limit. A tyre at health 50 draws a limit between 110 and 150,
// which ProcessTyreFailures compares with the wheel's temperature.
float DrawTemperatureLimit(float health) {
    if (health > 85.0f) return engine::Random::Range(150.0f, 200.0f);
    if (health > 30.0f) return engine::Random::Range(110.0f, 150.0f);
    if (health > 10.0f) return engine::Random::Range(100.0f, 110.0f);
    return engine::Random::Range(90.0f, 100.0f);
}

// Rarely, the healthier the rarer, an undriven wheel starts the level with a slow puncture coming.
void ArmEarlyPuncture(Wheel& wheel, float chanceRange) {
    // One value of the draw, 5, arms the puncture, so a wider range makes it rarer. The callers
    // clamp the range to at least 40, which keeps 5 within reach: a left wheel at health 10 asks
    // for 20 and gets 40.
    const int chances = static_cast<int>(chanceRange);
    if (engine::Random::Range(0, chances) != 5) return;
    wheel.timeToNextPuncture = static_cast<float>(engine::Random::Range(20, 180));
    // The leak waits here until the countdown ends; ProcessTyreFailures then adds it to airLeak.
    // Draws of 0.1 or less will start without a bang or a message.
    wheel.futureAirLeak = engine::Random::Range(0.001f, 0.5f);
    engine::Log::Warningf("[Chasis] A tyre will lose air in {} s.", wheel.timeToNextPuncture);
}

}  // namespace

// Draws the level's tyre luck from the health the wheels have now, so health must be set before
// this runs. The flag set at the end is one of the two that let ProcessTyres check for failures;
// without it the limits would be compared before being drawn. Another call redraws the limits and
// drops a pending puncture.
void Chasis::SetRandomFailures() {
    for (Axle& axle : axles) {
        // Cleared first because ArmEarlyPuncture writes the countdown only when its draw hits.
        axle.leftWheel.timeToNextPuncture = Wheel::kNoPuncturePending;
        axle.rightWheel.timeToNextPuncture = Wheel::kNoPuncturePending;
        if (!axle.hasTraction) {
            ArmEarlyPuncture(axle.leftWheel, Mathf::Clamp(2.0f * axle.leftWheel.health, 40.0f, 200.0f));
            ArmEarlyPuncture(axle.rightWheel, Mathf::Clamp(5.0f * axle.rightWheel.health, 40.0f, 500.0f));
        }
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            wheel->maxSupportedPressure = DrawPressureLimit(wheel->health);
            wheel->maxSupportedTemp = DrawTemperatureLimit(wheel->health);
        }
    }
    isRandomFailuresLoaded = true;
}

// Runs one physics step for each axle in a fixed order: pressure, temperature, shape, wear,
// health, grip, failures. Pressure is worked out from the temperature the last step left, and
// heating then uses the new pressure. Failures come last, so a burst or puncture found there
// enters these sums from the next step.
void Chasis::ProcessTyres() {
    const Vehicle& truck = *vehicle;
    const float dt = engine::Time::fixedDeltaTime();
    const GameOptions* options = ResourcesManager::Options();
    const engine::AnimationCurve* pressureCurve = options ? &options->tyreTempVsPressCurve : nullptr;
    const float mapScale = static_cast<float>(LevelInfo::mapScale());
    const float ambient = TruckWorld::AirTemperature();
    const bool raining = TruckWorld::RainAmount() > 0.0f;
    const bool canReadAmbient = TruckWorld::CanReadTempForSettingWheels();
    const float kmh = truck.kmhRigidbody;
    const PlayerDriveAssist* assist = truck.playerDriveAssist.get();
    // Without a drive assist the throttle is 0 and the mode 0, which switches off both the
    // driven-wheel grip boost and the sport slide below.
    const float throttle = assist ? assist->throttle : 0.0f;
    const int drivingMode = assist ? assist->selectedDrivingMode : 0;
    const int horsePower = truck.engine.specs ? truck.engine.specs->horsePower : 0;
    // Holds strictly between 15 and 25 km/h, in driving mode 1, out of reverse, with no trailer
    // and at least 301 horsepower. The grip section then cuts the sideways grip of driven rear
    // wheels under strong torque.
    const bool sportSpeed = horsePower >= 301 && !truck.gearBox.isInReverse && kmh > 15.0f && kmh < 25.0f &&
                            drivingMode == 1 && status == ConnectionStatus::NotConnected;
    const float rainGrip = raining ? 0.95f : 1.0f;
    const float rainWear = raining ? 0.7f : 1.0f;
    // Zeroes the wear of a standing truck, whatever the slip and heat say.
    const float moving = kmh < 0.01f ? 0.0f : 1.0f;
    // Until the migration is done the pressure is not derived from the air volume, so burst checks
    // wait for it as well as for the drawn limits.
    const bool failuresOn = isRandomFailuresLoaded && isMigrationFromPressureToVolumeDone;

    for (Axle& axle : axles) {
        Wheel* wheels[2] = {&axle.leftWheel, &axle.rightWheel};
        // Reset each step because the shape code below writes a value only when TyreShape::Follow
        // returns zero or more.
        axle.tyreModelLeftScaleLerp = 0.0f;
        axle.tyreModelRightScaleLerp = 0.0f;

        // Air: the pressure of this step is taken before this step's leak.
        if (isMigrationFromPressureToVolumeDone) {
            for (Wheel* wheel : wheels) {
                // Pressure is volume times a factor read from the curve at the tyre's temperature,
                // or 20 without a curve. A volume of 20 at factor 20 gives 20 * 20 * 0.275 = 110.
                const float factor = pressureCurve ? pressureCurve->Evaluate(wheel->temperature) : 20.0f;
                wheel->airPressure = wheel->airVolume * factor * 0.275f;
                if (wheel->status == WheelStatus::SoloLlanta) {
                    wheel->airVolume = 0.0f;
                } else if (!wheel->isBeingInflated) {
                    // The leak takes a share of the air left, so the loss slows as the tyre
                    // empties. A leak of 0.5 with a step of 0.02 s removes 1 % per step. The clamp
                    // keeps a long step from making the volume negative, and inflating suspends
                    // the leak.
                    wheel->airVolume *= 1.0f - Mathf::Clamp01(dt * wheel->airLeak);
                }
            }
        }

        // Heating and cooling.
        axle.modTemp_airCoolMultiplier = 1.0f - 0.6f * Mathf::Clamp01(kmh / 100.0f);
        // Floor for a rolling tyre: brake heat wins once 65 % of it passes 95 % of the air
        // temperature. Brakes at 200 hold the floor at 130.
        axle.modTemp_minTempGrounded = std::max(0.95f * ambient, 0.65f * truck.brake.temp);
        // In the air the speed cools further: at 50 km/h the multiplier is 0.7, so air at 20 pulls
        // the tyre towards 14.
        axle.modTemp_minTempNotGrounded = ambient * axle.modTemp_airCoolMultiplier;
        for (int w = 0; w < 2; ++w) {
            Wheel& wheel = *wheels[w];
            if (wheel.status == WheelStatus::SoloLlanta) {
                wheel.temperature = 0.0f;
            } else if (wheel.grounded) {
                wheel.modTemp_baseTempBySpeed = truck.kmhSpeedometre / 1.4f;
                // Soft tyres heat more: the factor is 6 at a pressure of 30 or less, 3.5 at 65 and
                // 1 from 100 up.
                wheel.modTemp_Pressure = 6.0f - 5.0f * Mathf::Clamp01((wheel.airPressure - 30.0f) / 70.0f);
                float& weightFactor = w == 0 ? axle.modTemp_WeightSupportedL : axle.modTemp_WeightSupportedR;
                // Load adds up to a quarter more heat: 1 up to 2800, 1.125 at 3650 and 1.25 from
                // 4500.
                weightFactor = 1.0f + 0.25f * Mathf::Clamp01((wheel.supportedWeight - 2800.0f) / 1700.0f);
                const float slipHeat = wheel.slipForAudioAsphalt + 0.6f * wheel.slipForAudioBanquina +
                                       0.1f * wheel.slipForAudioBanquina;
                wheel.modTemp_bySlip = w == 0 ? 1.0f + 4.0f * Mathf::Clamp01((slipHeat - 0.1f) / 0.5f)
                                              : 1.0f + 4.0f * Mathf::Clamp01((slipHeat - 0.2f) / 0.4f);
                // Speed multiplies all the other heat factors, so a standing tyre settles at the
                // floor. At 70 km/h the base is 50; with the other factors at 1 and a floor of 19
                // the target is 69.
                wheel.tempTarget = axle.modTemp_minTempGrounded + wheel.modTemp_baseTempBySpeed *
                                                                      wheel.modTemp_Pressure * weightFactor *
                                                                      wheel.modTemp_bySlip;
                // Closes a small share of the gap each step, with a time constant of about 67 s (1
                // / 0.015); a wheel off the ground takes about 83 s.
                wheel.temperature = Mathf::Lerp(wheel.temperature, wheel.tempTarget, dt * 0.015f);
            } else {
                wheel.temperature =
                    Mathf::Lerp(wheel.temperature, axle.modTemp_minTempNotGrounded, dt * 0.012f);
            }
        }
        for (Wheel* wheel : {wheels[1], wheels[0]})
            wheel->temperature = Mathf::Clamp(wheel->temperature, 0.0f, 400.0f);
        // Once per axle, when the air temperature can be read, the tyres jump to it instead of
        // creeping there at the slow rates above.
        if (!axle.isInitialWheelTempSetted && canReadAmbient) {
            axle.isInitialWheelTempSetted = true;
            for (Wheel* wheel : wheels) wheel->temperature = ambient;
        }

        // A tyre losing air sinks onto its rim and is drawn flatter.
        for (int w = 0; w < 2; ++w) {
            // A negative result means there is nothing to draw flatter, and the axle keeps the 0
            // set at the top of the loop.
            const float t = TyreShape::Follow(*wheels[w]);
            if (t >= 0) (w == 0 ? axle.tyreModelLeftScaleLerp : axle.tyreModelRightScaleLerp) = t;
        }

        // Tread wear, then health from the distance run against the tyre's life.
        for (Wheel* wheel : wheels) {
            // A wheel in the air or on its rim gathers no tread wear.
            if (!wheel->grounded || wheel->status == WheelStatus::SoloLlanta) continue;
            const float heat = Mathf::Clamp01((wheel->temperature - 70.0f) / 230.0f);
            const float slipping = Mathf::Clamp01((wheel->slip - 0.05f) / 0.45f);
            const float surfaceWear = wheel->surface == Surface::Banquina
                                          ? 0.7f
                                          : (wheel->surface == Surface::Terreno ? 0.5f : 1.0f);
            // A multiplier on distance: heat alone reaches 20 and slip alone 50, so the cap of 80
            // holds back their product of 1000. A tyre at 185 degrees without slip wears at 1 + 19
            // * 0.5 = 10.5 on a dry surface of factor 1.
            wheel->realTimeDamage = Mathf::Clamp(
                (1.0f + 19.0f * heat) * (1.0f + 49.0f * slipping) * surfaceWear * rainWear * moving, 0.0f,
                80.0f);
            // This is worn distance, not distance driven: km/h becomes km per second, then is
            // scaled by step, map and wear. At 72 km/h, a step of 0.02 s, and scale and wear of 1,
            // it adds 0.0004 km. The total is a double because steps this small would be lost in a
            // large float.
            wheel->kms += static_cast<double>(kmh / 3600.0f * dt * mapScale * wheel->realTimeDamage);
        }
        for (Wheel* wheel : wheels) {
            if (wheel->status == WheelStatus::SoloLlanta) {
                wheel->SetHealth(0.0f);
                wheel->kms = 0.0;
                continue;
            }
            const float life = wheel->tyreSpecs ? wheel->tyreSpecs->usefulLife : 0.0f;
            const float kms = static_cast<float>(wheel->kms);
            // Equals 100 * (1 - kms / life), clamped: 25000 km of a 100000 km life leaves 75. A
            // missing or zero life gives 0 and avoids the division by zero.
            wheel->SetHealth(life == 0.0f ? 0.0f : 100.0f * Mathf::Clamp01((kms - life) / (0.0f - life)));
        }

        // Grip.
        const float drive = axle.hasTraction && throttle > 0.0f ? 2.5f : 1.0f;
        for (Wheel* wheel : wheels) {
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            const bool onRim = wheel->status == WheelStatus::SoloLlanta;
            const TyreSpecs* tyre = wheel->tyreSpecs;
            const float p = wheel->airPressure;
            const float a = onRim ? 0.3f : 1.0f;
            const float healthGrip = onRim ? 1.0f : 0.8f + 0.2f * Mathf::Clamp01(wheel->health / 50.0f);
            // Softer tyres grip better: 1.1 at a pressure of 50 or less, 1.0 at 110 and 0.9 from
            // 170 up.
            const float pressureGrip = onRim ? 1.0f : 1.1f - 0.2f * Mathf::Clamp01((p - 50.0f) / 120.0f);
            const float coupled = weightStatus == WeightStatus::Weighted && !onRim && tyre
                                      ? tyre->sidewaysFrictionWeightedMultiplier
                                      : 1.0f;
            // A wheel spinning past 0.95 forward slip keeps 15 % of its sideways grip, so the axle
            // can slide out under power.
            const float spin = wheel->forwardSlip > 0.95f ? 0.15f : 1.0f;
            const float surfaceGrip =
                wheel->surface == Surface::Banquina || wheel->surface == Surface::CaminoTierra
                    ? 0.8f
                    : (wheel->surface == Surface::Terreno ? 0.7f : 1.0f);
            const float sport =
                sportSpeed && axle.hasTraction && !axle.isFrontAxle && wc->motorTorque() > 1000.0f ? 0.2f
                                                                                                   : 1.0f;
            // A bare rim or a wheel without specs uses fixed base values and ignores health and
            // pressure. On the rim a is 0.3, so forward starts from 0.3 * 0.3 = 0.09 and sideways
            // from 0.315; without specs they start from 0.3 and 1.05.
            if (!onRim && tyre) {
                wheel->forwardFriction.stiffness = drive * tyre->forwardFrictionStiffness * a * surfaceGrip *
                                                   rainGrip * healthGrip * pressureGrip;
                wheel->sidewaysFriction.stiffness = tyre->sidewaysFrictionStiffness * a * spin * surfaceGrip *
                                                    coupled * sidewaySlipFineTuneValue * sport * rainGrip *
                                                    healthGrip * pressureGrip;
            } else {
                wheel->forwardFriction.stiffness = drive * 0.3f * a * surfaceGrip * rainGrip;
                wheel->sidewaysFriction.stiffness =
                    a * 1.05f * spin * surfaceGrip * coupled * sidewaySlipFineTuneValue * sport * rainGrip;
            }
            wc->SetForwardFriction(wheel->forwardFriction);
            wc->SetSidewaysFriction(wheel->sidewaysFriction);
        }

        if (failuresOn) ProcessTyreFailures(axle, dt);

        // Sent after the failure checks, so listeners hear of this step's punctures too.
        if (truck.shouldNotifyChanges) {
            axle.rightWheel.NotifyChanges();
            axle.leftWheel.NotifyChanges();
        }
    }
}

// Checks over-pressure, overheating, due punctures and off-road abuse in turn. The first three
// test the wheel's status again in their own loops, so a wheel already on its rim is passed over.
void Chasis::ProcessTyreFailures(Axle& axle, float dt) {
    Wheel* wheels[2] = {&axle.leftWheel, &axle.rightWheel};
    PowertrainServices& messages = vehicle->Context().Services();
    TruckSounds* sound = vehicle->vehicleSound.get();
    const auto message = [&messages](std::string_view id) {
        messages.ShowLiveMessage(id, kTyreMessageSeconds, LiveMessageIcon::Warning, 1.0f);
    };
    const auto explode = [sound](Wheel& wheel) {
        if (sound) sound->PlayTyreExplode(wheel.wc ? wheel.wc->transform() : nullptr);
    };
    for (Wheel* wheel : wheels) {
        if (wheel->status != WheelStatus::SoloLlanta && wheel->airPressure > wheel->maxSupportedPressure) {
            SacarNeumatico(*wheel, true);
            message("tire_blew_overpress");
        }
    }
    for (Wheel* wheel : wheels) {
        if (wheel->status != WheelStatus::SoloLlanta && wheel->temperature > wheel->maxSupportedTemp) {
            SacarNeumatico(*wheel, true);
            message("tire_blew_overheat");
        }
    }
    for (Wheel* wheel : wheels) {
        // A countdown runs only while it is below kNoPuncturePending, the mark for none. Wheels on
        // the rim keep theirs untouched.
        if (!(wheel->timeToNextPuncture < Wheel::kNoPuncturePending) ||
            wheel->status == WheelStatus::SoloLlanta)
            continue;
        wheel->timeToNextPuncture -= dt;
        if (wheel->timeToNextPuncture > 0.0f) continue;
        wheel->status = WheelStatus::Pinchada;
        // Put back to the mark so the puncture strikes once.
        wheel->timeToNextPuncture = Wheel::kNoPuncturePending;
        if (wheel->futureAirLeak > 0.1f) {
            explode(*wheel);
            message("tire_possible_puncture");
        }
        // Adds to a leak the tyre already has and caps the sum: 0.3 plus 0.4 gives 0.5.
        // ProcessTyres drains the air with it from the next step.
        wheel->airLeak = Mathf::Clamp(wheel->airLeak + wheel->futureAirLeak, 0.0f, 0.5f);
    }
    for (Wheel* wheel : wheels) {
        if (!OffRoadAbuse::Step(*wheel, dt)) continue;
        explode(*wheel);
        message("tire_damaged_offroad");
    }
    // The caution comes once for the whole chassis, when either wheel passes the limit; the flag
    // is not cleared here.
    if ((wheels[0]->timeOffRoadAbuse > OffRoadAbuse::kCautionSeconds ||
         wheels[1]->timeOffRoadAbuse > OffRoadAbuse::kCautionSeconds) &&
        !_offroadAbuseWarningShown) {
        message("tire_caution_offroad");
        _offroadAbuseWarningShown = true;
    }
}

}  // namespace game
