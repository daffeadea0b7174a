/*
 * Works out in each physics step how hard the air brakes hold, what air that costs and how hot
 * they get. Process applies the service brake first, because the air use depends on the force it
 * leaves in powerAverage. The results feed the next step: tank pressure decides whether the pedal
 * works and whether the spring brake holds, and temperature scales the power. Setup has to run
 * first; SizeFor, when the axles are rated, replaces the nominal power it stored.
 */
#include "game/truck/Brake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/truck/Engine.h"
#include "game/truck/PartCurves.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

void Brake::Setup(PowertrainContext& truck) {
    vehicle = &truck;
    // Taken while power is still nominal, since Process overwrites power with the heat-scaled
    // value.
    initPower = static_cast<int>(std::trunc(power));
    axlesForBrake.assign(truck.axles.size(), AxleForBrake{});
    currentBalance = balance;
    LoadPP();
}

void Brake::SizeFor(std::span<const BrakeAxleInput> axles) {
    float front = 0.0f;
    float total = 0.0f;
    for (const BrakeAxleInput& axle : axles) {
        if (!axle.hasBrake) continue;
        // One braked axle without a rating cancels the sizing before any field has been written,
        // so the brake is never half sized.
        if (axle.ratedLoad <= 0.0f) return;
        total += axle.ratedLoad;
        if (axle.isFrontAxle) front += axle.ratedLoad;
    }
    if (total <= 0.0f) return;
    // Rated at 7000 kg in front and 11000 behind, the brake gets 1.53036 * 18000, about 27546 N·m,
    // an airScale of about 0.44 and a balance of about 0.39.
    power = kTorquePerRatedKg * total;
    initPower = static_cast<int>(std::trunc(power));
    airScale = kAirReferencePower / static_cast<float>(initPower);
    ratedTotal = total;
    balance = front / total;
    currentBalance = balance;
}

void Brake::LoadPP() {
    const BrakeSaveData* saved = vehicle->saveData ? vehicle->saveData->brakeData.get() : nullptr;
    if (!saved) {
        engine::Log::Warning("[Brake] The truck record has no brake data: the air tanks start empty.");
        return;
    }
    hasABS = saved->hasABS;
    airPressTank1 = saved->airPressTank1;
    airPressTank2 = saved->airPressTank2;
}

void Brake::SetInput() {
    const DriverInputs& in = vehicle->inputs;
    if (in.inputMode == ControllerMode::Touch && in.touchMode == TouchMode::Slider) usingInputSlider = true;
}

void Brake::Process(std::span<const BrakeAxleInput> axles, float brake, float brakeInput) {
    const float dt = engine::Time::fixedDeltaTime();
    // Scaled from initPower and not from the last power, or the loss to heat would compound with
    // every step.
    power = PartCurves::Factor(powerByTempMultiplier, temp) * static_cast<float>(initPower);
    powerAverage = 0.0f;
    currentBalance = balance;
    absActing = false;
    ApplyServiceBrake(axles, brake, brakeInput);
    // The park and spring brakes hold every axle that has a hand brake with the same force.
    const bool anyHandBrake =
        std::any_of(axles.begin(), axles.end(), [](const BrakeAxleInput& a) { return a.hasHandBrake; });
    // The low-pressure flag is the previous step's, as ProcessAir renews it further down.
    handBrakeForce = anyHandBrake && (isParkBrakeActive || isLowPressAutoBrakeActive) ? power : 0.0f;
    // A truck with no axles has no average force (and must not divide by zero).
    powerAverage = axles.empty() ? 0.0f : powerAverage * 0.5f / static_cast<float>(axles.size());
    ProcessAir(brake, dt);
    ProcessTemperature(brake, dt);
}

void Brake::ApplyServiceBrake(std::span<const BrakeAxleInput> axles, float brake, float brakeInput) {
    if (axlesForBrake.size() != axles.size()) axlesForBrake.assign(axles.size(), AxleForBrake{});
    const bool pressed = brake > 0.0f && HasServiceAir();
    const bool fullBraking = vehicle->driveAssist && vehicle->driveAssist->isFullBraking;
    const bool sliderFloored = usingInputSlider && brakeInput > 0.8f;
    // The balance shares the force between the front axles and the others; within each group an
    // axle gets its part by its rated load (evenly when unrated), so a third axle does not add a
    // whole rear share of its own and a heavy axle brakes more than a light one.
    float frontRated = 0.0f;
    float otherRated = 0.0f;
    int frontAxles = 0;
    int otherAxles = 0;
    for (const BrakeAxleInput& axle : axles) {
        if (!axle.hasBrake) continue;
        ++(axle.isFrontAxle ? frontAxles : otherAxles);
        (axle.isFrontAxle ? frontRated : otherRated) += std::max(0.0f, axle.ratedLoad);
    }
    const auto partOf = [](const BrakeAxleInput& axle, float rated, int count) {
        return rated > 0.0f ? std::max(0.0f, axle.ratedLoad) / rated : 1.0f / static_cast<float>(count);
    };
    for (size_t i = 0; i < axles.size(); ++i) {
        const BrakeAxleInput& axle = axles[i];
        AxleForBrake& force = axlesForBrake[i];
        force = {};
        if (axle.hasBrake && pressed) {
            // Unrated, with a balance of 0.4, a power of 12000 and half pedal, a single front axle
            // gets 2400 N·m per wheel and each of two rear axles 1800.
            const float share = axle.isFrontAxle ? currentBalance * partOf(axle, frontRated, frontAxles)
                                                 : (1.0f - currentBalance) * partOf(axle, otherRated, otherAxles);
            float full = share * power * brake;
            // A sized brake follows the present load: with 27546 N·m over 18000 kg, an axle rated
            // at 11000 but carrying 4000 gets about 6121 per wheel at full pedal. A negative load
            // keeps the balance split.
            if (ratedTotal > 0.0f && axle.ratedLoad > 0.0f && axle.load >= 0.0f)
                full = power * std::min(axle.load, axle.ratedLoad) / ratedTotal * brake;
            // Without ABS, full braking and a floored slider keep the force on a locked wheel.
            const bool holdLocked = !hasABS && (sliderFloored || fullBraking);
            const bool leftSlips = !holdLocked && axle.leftSlip > absBias;
            const bool rightSlips = !holdLocked && axle.rightSlip > absBias;
            force.leftBrakeForce = leftSlips ? 0.0f : full;
            force.rightBrakeForce = rightSlips ? 0.0f : full;
            if (hasABS && (leftSlips || rightSlips)) absActing = true;
        }
        powerAverage += force.leftBrakeForce + force.rightBrakeForce;
    }
}

void Brake::ProcessAir(float brake, float dt) {
    // consumedAir holds the strongest demand of the application, so easing the pedal does not
    // lower the bill.
    if (powerAverage > 0.0f && AirDemand() > consumedAir) consumedAir = AirDemand();
    float release1 = 0.0f;
    float release2 = 0.0f;
    // An application is paid for once, when the brakes let go.
    if (powerAverage == 0.0f && consumedAir > 0.0f && brake == 0.0f) {
        // A peak of 6000 without a trailer takes about 0.21 from tank 1 and 0.19 from tank 2; with
        // one, 0.33 and 0.29. The pedal must be at zero, so wheels let go by slip under a held
        // pedal cost nothing yet.
        const bool trailer = vehicle->trailerConnected;
        release1 = consumedAir / (trailer ? 18000.0f : 28000.0f);
        release2 = consumedAir / (trailer ? 21000.0f : 32000.0f);
        compressorValve = 0.0f;
        consumedAir = 0.0f;
    }
    float fill1 = 0.0f;
    float fill2 = 0.0f;
    const Engine* engine = vehicle->engine;
    if (engine && engine->isOn) {
        const float idle = engine->specs ? static_cast<float>(engine->specs->RPMRalenti) : 0.0f;
        // The load runs from 0 at idle to 1 at ten times idle. With an idle of 600, an engine at
        // 1800 rpm gives 1200 / 5400 = 0.22, so at a wear factor of 1 a tank gains 0.24 per
        // second.
        const float load =
            idle == 0.0f ? 0.0f : Mathf::Clamp01((engine->RPM() - idle) / (10.0f * idle - idle));
        const WearingPart& compressor = engine->wearingPart[Engine::kAirCompressor];
        const float output = (0.1f + 0.9f * load) * compressor.WearFactor(0, compressor.health) * 0.8f;
        if (airPressTank1 < airTanksMaxPressure) fill1 = output * dt;
        if (airPressTank2 < airTanksMaxPressure) fill2 = output * dt;
        // With both tanks full the output drives compressorValve instead; past 1.3 it starts over
        // with the sound.
        if (airPressTank1 >= airTanksMaxPressure && airPressTank2 >= airTanksMaxPressure) {
            compressorValve += output * dt;
            if (compressorValve > 1.3f) {
                compressorValve = 0.0f;
                vehicle->Services().PlaySwitchRelationAirSound();
            }
        }
    }
    // The trailer draws are amounts per step already, so dt does not apply to them.
    airPressTank1 =
        Mathf::Clamp(airPressTank1 + fill1 - release1 - tank1TrailerBrakeConsume, 0.0f, airTanksMaxPressure);
    airPressTank2 =
        Mathf::Clamp(airPressTank2 + fill2 - release2 - tank2TrailerBrakeConsume, 0.0f, airTanksMaxPressure);
    // Judged on the new pressures. As the air falls, the spring brake comes on below 4.2, before
    // the pedal stops working at 4.0.
    isLowPressAutoBrakeActive = airPressTank1 + airPressTank2 < kSpringBrakePressure;
}

void Brake::ProcessTemperature(float brake, float dt) {
    const float speed = vehicle->motion.kmhSpeedometre;
    const float fast = Mathf::Clamp01(speed / 100.0f);
    if (brake > 0.0f && speed > 2.0f) {
        // Full pedal at 50 km/h heats by 40 °C per second; the default cooling runs from 2
        // standing to 20 at 100 km/h.
        temp += dt * brake * speed / 1.25f;
    } else {
        temp -= dt * coolingSpeed * (1.0f + 9.0f * fast);
    }
    const float floor = (1.0f - 0.6f * fast) * vehicle->airTemperature;
    temp = std::max(std::min(temp, 500.0f), floor);
}

void Brake::EngageParkBrake(bool value) {
    isParkBrakeActive = value;
    compressorValve = 0.0f;
    vehicle->Services().PlaySwitchRelationAirSound();
}

void Brake::SetAirTanksPressure(float value) {
    // Stored as given; the next ProcessAir clamps it to the tanks' range and renews the
    // low-pressure flag.
    airPressTank1 = value;
    airPressTank2 = value;
}

}  // namespace game
