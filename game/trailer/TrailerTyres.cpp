// The trailer's tyre step: pressure from air and temperature, leaks, heating and cooling, the look of
// a flat tyre, tread wear and health, grip, and bursts and punctures with their messages; the limits
// drawn at set-up and the tyre services of the workshop and the tow.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/LevelInfo.h"
#include "game/core/PlayerMessages.h"
#include "game/data/ResourcesManager.h"
#include "game/trailer/Trailer.h"
#include "game/truck/OffRoadAbuse.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/TruckVisuals.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/TyreShape.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Mathf;

namespace {

// Seconds each tyre message of this trailer stays up, whatever the failure.
constexpr int kTyreMessageSeconds = 4;

// Health picks a band and the limit is drawn inside it. A health exactly on a border falls into
// the lower band: 85 draws 135 to 160, not 160 to 190. The bands meet at their ends, so a worn
// tyre cannot outlast one from a healthier band.
float DrawPressureLimit(float health) {
    if (health > 85.0f) return engine::Random::Range(160.0f, 190.0f);
    if (health > 30.0f) return engine::Random::Range(135.0f, 160.0f);
    if (health > 10.0f) return engine::Random::Range(120.0f, 135.0f);
    return engine::Random::Range(110.0f, 120.0f);
}

// Same health borders as the pressure limit. Because each tyre draws its own value, two equally
// worn tyres on one axle can burst at different heats.
float DrawTemperatureLimit(float health) {
    if (health > 85.0f) return engine::Random::Range(150.0f, 200.0f);
    if (health > 30.0f) return engine::Random::Range(110.0f, 150.0f);
    if (health > 10.0f) return engine::Random::Range(100.0f, 110.0f);
    return engine::Random::Range(90.0f, 100.0f);
}

// Rarely, the healthier the rarer, a tyre starts the drive with a slow puncture coming: one chance in
// `chances` (a draw of whole numbers, so it does happen).
void ArmEarlyPuncture(Wheel& wheel, float chances) {
    // The 5 is just one value of the draw. The callers clamp `chances` to at least 40, which keeps
    // it within reach.
    if (engine::Random::Range(0, static_cast<int>(chances)) != 5) return;
    // The delay is in seconds, counted down by ProcessTyreFailures. The leak is only stored here
    // and does nothing until that countdown ends.
    wheel.timeToNextPuncture = static_cast<float>(engine::Random::Range(20, 180));
    wheel.futureAirLeak = engine::Random::Range(0.001f, 0.5f);
}

void Message(std::string_view id) {
    PlayerMessages::ShowLiveMessage(id, kTyreMessageSeconds, LiveMessageIcon::Warning, 1.0f);
}

}  // namespace

// Draws the failure limits and early punctures of the drive. Wheel health must be set before this
// call, since the limits and the odds both come from it.
void Trailer::SetRandomFailures() {
    for (TrailerAxle& axle : axles) {
        // Clears both sides first, so a repeated call cannot leave a countdown from an earlier
        // draw running.
        axle.leftWheel.timeToNextPuncture = Wheel::kNoPuncturePending;
        axle.rightWheel.timeToNextPuncture = Wheel::kNoPuncturePending;
        // The two sides have different odds. At health 50 the left tyre has one chance in 100 and
        // the right one in 250; at full health it is one in 200 against one in 500.
        ArmEarlyPuncture(axle.leftWheel, Mathf::Clamp(2.0f * axle.leftWheel.health, 40.0f, 200.0f));
        ArmEarlyPuncture(axle.rightWheel, Mathf::Clamp(5.0f * axle.rightWheel.health, 40.0f, 500.0f));
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            wheel->maxSupportedPressure = DrawPressureLimit(wheel->health);
            wheel->maxSupportedTemp = DrawTemperatureLimit(wheel->health);
        }
    }
    // ProcessTyres runs no failures until this is set, so tyres are not judged against limits that
    // have not been drawn.
    isRandomFailuresLoaded = true;
}

// Brings the scene in line with wheels whose status already says bare rim: the collider shrinks to
// the rim's radius and the tyre model is hidden, not destroyed as in SacarNeumatico. Wheels in any
// other state are left alone.
void Trailer::ApplyDestroyedTyresFromPP() {
    for (TrailerAxle& axle : axles) {
        for (Wheel* wheel : {&axle.rightWheel, &axle.leftWheel}) {
            if (wheel->status != WheelStatus::SoloLlanta) continue;
            if (engine::WheelCollider* wc = wheel->wc.get(); wc && wheel->rimSpecs)
                wc->SetRadius(wheel->rimSpecs->wcRadius);
            if (engine::Transform* model = wheel->tyreModel.get()) model->gameObject()->SetActive(false);
            wheel->airLeak = 0.0f;
            wheel->temperature = TruckWorld::AirTemperature();
            wheel->kms = 0.0;
        }
    }
}

// One physics step for all tyres. The order matters: pressure uses the temperature of the step
// before, heating uses the new pressure, wear uses the new temperature, health follows from wear,
// and grip from health and pressure. Failures come last and judge the values of this step.
void Trailer::ProcessTyres() {
    const float dt = engine::Time::fixedDeltaTime();
    const GameOptions* options = ResourcesManager::Options();
    const engine::AnimationCurve* pressureCurve = options ? &options->tyreTempVsPressCurve : nullptr;
    const float ambient = TruckWorld::AirTemperature();
    const bool raining = TruckWorld::RainAmount() > 0.0f;
    const Vehicle* truck = vehicle.get();
    const float speedometre = truck ? truck->kmhSpeedometre : kmhRigidbody;
    const float mapScale = static_cast<float>(LevelInfo::mapScale());
    // Failures wait for both the drawn limits and the finished change from pressure to volume.
    const bool failuresOn = isRandomFailuresLoaded && isMigrationFromPressureToVolumeDone;

    for (TrailerAxle& axle : axles) {
        Wheel* wheels[2] = {&axle.leftWheel, &axle.rightWheel};
        for (Wheel* wheel : wheels) {
            // Without a curve the factor is 20, so an air volume of 20 gives 20 * 20 * 0.275 = 110
            // of pressure.
            const float factor = pressureCurve && pressureCurve->length() > 0
                                     ? pressureCurve->Evaluate(wheel->temperature)
                                     : 20.0f;
            wheel->airPressure = wheel->airVolume * factor * 0.275f;
            if (wheel->status == WheelStatus::SoloLlanta) {
                // Emptied after the pressure was worked out, so a tyre lost in the last step shows
                // zero pressure one step later.
                wheel->airVolume = 0.0f;
            } else if (!wheel->isBeingInflated) {
                // The leak takes a share of the remaining air, so the loss slows as the tyre
                // empties. At the largest leak of 0.5 and a step of 0.02 s, 1 % goes per step.
                // Leaking pauses while the tyre is being inflated.
                wheel->airVolume += (0.0f - wheel->airVolume) * Mathf::Clamp01(dt * wheel->airLeak);
            }
        }

        // Falls from 1 at standstill to 0.4 at 100 km/h and above, which lowers the temperature a
        // lifted wheel heads for.
        axle.modTemp_airCoolMultiplier = 1.0f - 0.6f * Mathf::Clamp01(kmhRigidbody / 100.0f);
        // Hot brakes warm the tyres: at 20 degrees ambient and brakes at 200 the floor is 130,
        // while with cold brakes it is 19.
        axle.modTemp_minTempGrounded = std::max(ambient * 0.95f, brake.Temp() * 0.65f);
        axle.modTemp_minTempNotGrounded = ambient * axle.modTemp_airCoolMultiplier;
        for (int w = 0; w < 2; ++w) {
            Wheel& wheel = *wheels[w];
            if (wheel.status == WheelStatus::SoloLlanta) {
                wheel.temperature = 0.0f;
            } else if (wheel.grounded) {
                wheel.modTemp_baseTempBySpeed = speedometre / 1.4f;
                // Soft tyres heat more: the factor is 6 at a pressure of 30 or less, 3.5 at 65 and
                // 1 from 100 up.
                wheel.modTemp_Pressure = 6.0f - 5.0f * Mathf::Clamp01((wheel.airPressure - 30.0f) / 70.0f);
                float& byWeight = w == 0 ? axle.modTemp_WeightSupportedL : axle.modTemp_WeightSupportedR;
                // Load adds nothing up to 2800 and triples the heating from 4500 up.
                byWeight = 1.0f + 2.0f * Mathf::Clamp01((wheel.supportedWeight - 2800.0f) / 1700.0f);
                // Slip on asphalt counts in full and on the Banquina at 0.7. A sum of 0.1 or less
                // leaves the factor at 1, and 0.6 or more gives the full 5.
                wheel.modTemp_bySlip =
                    1.0f +
                    4.0f * Mathf::Clamp01(
                               (wheel.slipForAudioAsphalt + 0.7f * wheel.slipForAudioBanquina - 0.1f) * 2.0f);
                // Example with 20 degrees ambient, cold brakes, a light load and no slip at 84
                // km/h: the speed part is 60, so at pressure 100 the target is 19 + 60 = 79, but
                // at 65 it is 19 + 60 * 3.5 = 229.
                wheel.tempTarget = axle.modTemp_minTempGrounded + wheel.modTemp_bySlip * byWeight *
                                                                      wheel.modTemp_baseTempBySpeed *
                                                                      wheel.modTemp_Pressure;
                // Closes about 1.5 % of the gap per second, so a brief skid or a short fast
                // stretch hardly moves the temperature though the target jumps at once.
                wheel.temperature += (wheel.tempTarget - wheel.temperature) * Mathf::Clamp01(dt * 0.015f);
            } else {
                wheel.temperature +=
                    (axle.modTemp_minTempNotGrounded - wheel.temperature) * Mathf::Clamp01(dt * 0.012f);
            }
            wheel.temperature = Mathf::Clamp(wheel.temperature, 0.0f, 400.0f);
        }
        // Done once per axle, as soon as the world can supply a temperature. It comes after the
        // heating above so that it overwrites whatever that made of an unset starting value.
        if (!axle.isInitialWheelTempSetted && TruckWorld::CanReadTempForSettingWheels()) {
            axle.isInitialWheelTempSetted = true;
            for (Wheel* wheel : wheels) wheel->temperature = ambient;
        }

        for (Wheel* wheel : wheels) TyreShape::Follow(*wheel);

        const float rainWear = raining ? 0.2f : 1.0f;
        const float moving = kmhRigidbody < 0.01f ? 0.0f : 1.0f;
        for (Wheel* wheel : wheels) {
            // Lifted wheels and bare rims collect no wear.
            if (!wheel->grounded || wheel->status == WheelStatus::SoloLlanta) continue;
            // Heat adds wear from 70 degrees and reaches its full effect at 300.
            const float heat = Mathf::Clamp01((wheel->temperature - 70.0f) / 230.0f);
            const float slipping = Mathf::Clamp01((wheel->slip - 0.05f) / 0.45f);
            const float surface = wheel->surface == Surface::Banquina
                                      ? 0.7f
                                      : (wheel->surface == Surface::Terreno ? 0.2f : 1.0f);
            // Equals 1 for a cool tyre rolling without slip on a dry normal surface, so `kms` then
            // counts plain distance. At 185 degrees and a slip of 0.275 the factors are 10.5 and
            // 25.5, and their product is cut to 80. Rain cuts wear to a fifth.
            wheel->realTimeDamage = Mathf::Clamp(
                (1.0f + 19.0f * heat) * (1.0f + 49.0f * slipping) * surface * rainWear * moving, 0.0f, 80.0f);
            // Distance of this step in km, multiplied by the wear rate and the map scale. At 90
            // km/h and 0.02 s it is only 0.0005 km, which a float would round badly on a large
            // total, hence the doubles.
            wheel->kms += static_cast<double>(wheel->realTimeDamage) *
                          (static_cast<double>(kmhRigidbody) / 3600.0) * static_cast<double>(dt) *
                          static_cast<double>(mapScale);
        }
        for (Wheel* wheel : wheels) {
            if (wheel->status == WheelStatus::SoloLlanta) {
                wheel->SetHealth(0.0f);
                wheel->kms = 0.0;
                continue;
            }
            const float life = wheel->tyreSpecs ? wheel->tyreSpecs->usefulLife : 0.0f;
            const float kms = static_cast<float>(wheel->kms);
            // Works out as 1 - kms / life: 30,000 km of a 120,000 km life leaves 75. A life of
            // zero, or a wheel without tyre specs, gives health 0 and avoids the division by zero.
            wheel->SetHealth(life == 0.0f ? 0.0f : 100.0f * Mathf::Clamp01((kms - life) / (0.0f - life)));
        }

        const float rainGrip = raining ? 0.98f : 1.0f;
        for (Wheel* wheel : wheels) {
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            const bool onRim = wheel->status == WheelStatus::SoloLlanta;
            // Wear costs grip only below health 70, and at most 5 %.
            const float healthGrip = onRim ? 1.0f : 0.95f + 0.05f * Mathf::Clamp01(wheel->health / 70.0f);
            // Softer tyres grip a little better: 1.05 at a pressure of 50 or less, 1.0 at 110 and
            // 0.95 from 170 up.
            const float pressureGrip =
                onRim ? 1.0f : 1.05f - 0.1f * Mathf::Clamp01((wheel->airPressure - 50.0f) / 120.0f);
            // A wheel slipping almost fully forward keeps a tenth of its sideways grip, so the
            // trailer can slide out.
            const float spin = wheel->forwardSlip > 0.95f ? 0.1f : 1.0f;
            const float surfaceGrip =
                wheel->surface == Surface::Banquina || wheel->surface == Surface::CaminoTierra
                    ? 0.85f
                    : (wheel->surface == Surface::Terreno ? 0.8f : 1.0f);
            const TyreSpecs* tyre = wheel->tyreSpecs;
            if (!onRim && tyre) {
                wheel->forwardFriction.stiffness =
                    healthGrip * pressureGrip * rainGrip * surfaceGrip * tyre->forwardFrictionStiffness;
                wheel->sidewaysFriction.stiffness = rainGrip * sidewaySlipFineTuneValue * surfaceGrip * spin *
                                                    tyre->sidewaysFrictionStiffness * pressureGrip *
                                                    healthGrip;
            } else {
                // Taken by bare rims and also by wheels with no tyre specs: fixed low grip in
                // place of the tyre's stiffness.
                wheel->forwardFriction.stiffness = 0.09f * surfaceGrip * rainGrip;
                wheel->sidewaysFriction.stiffness =
                    0.315f * surfaceGrip * spin * rainGrip * sidewaySlipFineTuneValue;
            }
            wc->SetForwardFriction(wheel->forwardFriction);
            wc->SetSidewaysFriction(wheel->sidewaysFriction);
        }

        if (failuresOn) ProcessTyreFailures(axle, dt);
        // Listeners hear of changes only when a truck is set and asks for it in this step.
        if (truck && truck->shouldNotifyChanges) {
            axle.rightWheel.NotifyChanges();
            axle.leftWheel.NotifyChanges();
        }
    }
}

// Takes the failures in a fixed order. Each check looks at the status again, so a tyre burst by
// pressure is not burst a second time by heat, nor does its puncture countdown go on.
void Trailer::ProcessTyreFailures(TrailerAxle& axle, float dt) {
    Wheel* wheels[2] = {&axle.leftWheel, &axle.rightWheel};
    TruckSounds* sound = vehicle ? vehicle->vehicleSound.get() : nullptr;
    const auto explode = [sound](Wheel& wheel) {
        if (sound) sound->PlayTyreExplode(wheel.wc ? wheel.wc->transform() : nullptr);
    };
    for (Wheel* wheel : wheels) {
        if (wheel->status != WheelStatus::SoloLlanta && wheel->airPressure > wheel->maxSupportedPressure) {
            SacarNeumatico(*wheel, true);
            Message("tire_blew_overpress");
        }
    }
    for (Wheel* wheel : wheels) {
        if (wheel->status != WheelStatus::SoloLlanta && wheel->temperature > wheel->maxSupportedTemp) {
            SacarNeumatico(*wheel, true);
            Message("tire_blew_overheat");
        }
    }
    for (Wheel* wheel : wheels) {
        // kNoPuncturePending marks a wheel with nothing due; any smaller value is a running
        // countdown.
        if (!(wheel->timeToNextPuncture < Wheel::kNoPuncturePending) ||
            wheel->status == WheelStatus::SoloLlanta)
            continue;
        wheel->timeToNextPuncture -= dt;
        if (wheel->timeToNextPuncture > 0.0f) continue;
        // The tyre stays mounted. From the next step ProcessTyres lets its air out through the
        // raised leak.
        wheel->status = WheelStatus::Pinchada;
        wheel->timeToNextPuncture = Wheel::kNoPuncturePending;
        // Leaks of 0.1 or less start without sound or message, so only the falling pressure tells
        // of them.
        if (wheel->futureAirLeak > 0.1f) {
            explode(*wheel);
            Message("tire_possible_puncture");
        }
        // Adds to a leak already there, up to 0.5: 0.3 and a new 0.4 give 0.5.
        wheel->airLeak = std::min(wheel->airLeak + wheel->futureAirLeak, 0.5f);
    }
    for (Wheel* wheel : wheels) {
        if (!OffRoadAbuse::Step(*wheel, dt)) continue;
        explode(*wheel);
        Message("tire_damaged_offroad");
    }
}

// Takes the tyre off and leaves the wheel on its rim, with the collider shrunk to match.
// `tyreSpecs` stays set, which lets GetTyresStatus price a new tyre and TowRepairAllTyres fit the
// same one again. With the flag false there is no wrecked tyre and no sound.
void Trailer::SacarNeumatico(Wheel& wheel, bool shouldShowDestroyedTyre) {
    wheel.status = WheelStatus::SoloLlanta;
    if (engine::WheelCollider* wc = wheel.wc.get(); wc && wheel.rimSpecs)
        wc->SetRadius(wheel.rimSpecs->wcRadius);
    if (engine::Transform* model = wheel.tyreModel.get()) engine::Object::Destroy(model->gameObject());
    wheel.airLeak = 0.0f;
    wheel.kms = 0.0;
    wheel.temperature = TruckWorld::AirTemperature();
    if (!shouldShowDestroyedTyre) return;
    if (engine::GameObject* destroyed = wheel.destroyedTyre.get()) destroyed->SetActive(true);
    if (TruckSounds* sound = vehicle ? vehicle->vehicleSound.get() : nullptr)
        sound->PlayTyreBreak(wheel.wc ? wheel.wc->transform() : nullptr);
}

// Returns two sums: x for patching punctured tyres, y for replacing lost ones. With a patch price
// of 50, two punctures and one lost tyre of 400 give (100, 400). Without options patches count as
// 0.
engine::Vector2 Trailer::GetTyresStatus() const {
    const GameOptions* options = ResourcesManager::Options();
    const float patch = options ? static_cast<float>(options->priceParcheCubierta) : 0.0f;
    engine::Vector2 prices(0.0f, 0.0f);
    for (const TrailerAxle& axle : axles) {
        for (const Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            if (wheel->status == WheelStatus::Pinchada) prices.x += patch;
            if (wheel->status == WheelStatus::SoloLlanta && wheel->tyreSpecs)
                prices.y += static_cast<float>(wheel->tyreSpecs->price);
        }
    }
    return prices;
}

void Trailer::TowRepairAllTyres() {
    for (TrailerAxle& axle : axles) {
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            // Wheels without specs are skipped, as there is no tyre to refit; the others get their
            // own type back, full of air.
            if (!wheel->tyreSpecs) continue;
            wheel->airVolume = Wheel::kFullAirVolume;
            wheel->ChangeTyre(wheel->tyreSpecs, Wheel::kFullAirVolume);
        }
    }
    OneShotActivatePhysics();
}

// The inflating runs as a coroutine on the level truck's visuals, not on the trailer. Without them
// nothing starts and the returned handle is empty.
engine::Coroutine Trailer::InflarTyre(Wheel& wheel, int targetPressure) {
    Vehicle* truck = TruckWorld::LevelTruck();
    TruckVisuals* visuals = truck ? truck->vehicleVisuals.get() : nullptr;
    if (!visuals) {
        engine::Log::Warning("[Trailer] No truck with looks to run the tyre inflator.");
        return {};
    }
    return visuals->StartCoroutine(visuals->InflarTyre(wheel, targetPressure));
}

// Quiet removal: no wreck and no sound. Wear, air and temperature are not touched here;
// ProcessTyres zeroes them on its next step because of the status.
void Trailer::UnloadTyre(Wheel& wheel) {
    wheel.status = WheelStatus::SoloLlanta;
    if (engine::WheelCollider* wc = wheel.wc.get(); wc && wheel.rimSpecs)
        wc->SetRadius(wheel.rimSpecs->wcRadius);
    if (engine::Transform* model = wheel.tyreModel.get()) engine::Object::Destroy(model->gameObject());
}

}  // namespace game
