// The engine's oil and coolant and the wear of its sub-parts, once per physics step after the fuel.

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/truck/Engine.h"
#include "game/truck/PartCurves.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

namespace {

// Curves of the rings' record that drive ring and rod wear.
constexpr int kWearByOilPressure = 0;
constexpr int kWearByHealth = 1;
constexpr int kWearByCoolantTemp = 2;
constexpr int kWearByRPM = 3;
constexpr float kMaxWearRate = 4000000.0f;
constexpr float kPressureRate = 8.0f;  // per second

// A leak's rate from a record's first curve, percent of the level per second before the tenfold; a
// record without the curve does not leak.
float LeakOf(const WearingPart& record, float health) {
    if (record.damageableGraph.empty() || record.damageableGraph.front().curve.length() == 0) return 0.0f;
    return std::max(record.damageableGraph.front().curve.Evaluate(health), 0.0f);
}

}  // namespace

void Engine::ProcessSparkHeater(float dt) {
    if (isContactOn && sparkHeaterTimer < 10.0f) sparkHeaterTimer += dt;
    isSparkHeaterOn = sparkHeaterTimer < 10.0f && refrigerantTemp < 70.0f && !isOn;
}

void Engine::ProcessFluids(float dt) {
    static const EngineSpecs none;
    const EngineSpecs& s = specs ? *specs : none;
    const GameOptions& o = vehicle->Options();
    const float mapScale = static_cast<float>(vehicle->mapScale);
    const float hours = WearingPart::HoursOfUse(dt, vehicle->mapScale);

    // Oil: pressure, level, temperature, ageing.
    if (isOn) {
        const float base =
            static_cast<float>(engineRPM) > (s.RPMMax - static_cast<float>(s.RPMRalenti)) / 2.53f ? 4.0f
                                                                                                  : 2.0f;
        lubricantPressTarget = (0.5f - 1.3f * Mathf::Clamp01((refrigerantTemp - 25.0f) / 145.0f) +
                                Mathf::Clamp01(throttle) + base) *
                               Mathf::Clamp01(lubricantLevel / 90.0f);
    } else {
        lubricantPressTarget = 0.0f;
    }
    lubricantPress = Mathf::MoveTowards(lubricantPress, lubricantPressTarget, kPressureRate * dt);
    const float leak = LeakOf(wearingPart[kCarter], RecordHealth(kCarter));
    const float consumption =
        isOn ? PartCurves::Factor(s.ringsHealthOilConsumeModifier, RecordHealth(kRings)) * 0.00061f *
                   lubricantConsumeModByLubricantViscosity * mapScale
             : 0.0f;
    if (lubricantLevel > 0.0f) {
        lubricantLevel -= (10.0f * leak + consumption) * dt;
    } else {
        lubricantLevel = 0.0f;
    }
    lubricantLts = lubricantLevel * static_cast<float>(s.carterCapacity) / 100.0f;
    lubricantTemp = Mathf::Lerp(lubricantTemp, refrigerantTemp, 0.07f * dt);
    if (isOn) lubricantHs += hours;

    // Coolant: level, thermostat, temperature.
    const float coolantLeak = LeakOf(wearingPart[kRadiator], RecordHealth(kRadiator));
    if (refrigerantLevel > 0.0f) {
        refrigerantLevel -= 10.0f * coolantLeak * dt;
    } else {
        refrigerantLevel = 0.0f;
    }
    refrigerantLts = refrigerantLevel * static_cast<float>(s.radiatorCapacity) / 100.0f;
    if (isThermostatOpen && refrigerantTemp < 80.0f) isThermostatOpen = false;
    if (!isThermostatOpen && refrigerantTemp > 90.0f) isThermostatOpen = true;
    const float low = Mathf::Clamp01((80.0f - refrigerantLevel) / 80.0f);
    float target = vehicle->airTemperature;
    float rate = 0.004f;
    if (isOn) {
        const bool cooling = isThermostatOpen && RecordHealth(kWaterPump) > 0.0f;
        target = cooling ? 40.0f + 210.0f * low : 150.0f + 200.0f * low;
        rate = 0.008f;
    }
    refrigerantTemp = Mathf::Lerp(refrigerantTemp, target, rate * dt);

    // Sub-parts that age with use; the cooling circuit's faster on plain water.
    if (isOn) {
        airFilterHs += hours;
        alternatorHs += hours;
        airCompressorHs += hours;
        waterPumpHs += hours * refrigerantTypeEnginePartsHealthMod;
        radiatorHs += hours * refrigerantTypeEnginePartsHealthMod;
    }
    ProcessWearHealth();
    for (Record record : {kAlternator, kWaterPump, kRadiator, kAirCompressor}) {
        if (wearingPart[record].StepFailureCountdown(dt, isRandomFailuresLoaded))
            DamageRecord(record, static_cast<float>(WearingPart::DrawFailureDamage()));
    }

    // Piston rings and connecting rods wear with rpm, heat, and the oil's health and pressure.
    const WearingPart& rings = wearingPart[kRings];
    const float ringsWorn = RecordHealth(kRings);
    const float rodsWorn = RecordHealth(kConnectingRods);
    if (isOn) {
        const float common = rings.WearFactor(kWearByRPM, static_cast<float>(engineRPM)) *
                             rings.WearFactor(kWearByCoolantTemp, refrigerantTemp) *
                             rings.WearFactor(kWearByHealth, RecordHealth(kLubricant)) *
                             rings.WearFactor(kWearByOilPressure, lubricantPress) *
                             ringsHealthModByLubricantViscosity * mapScale /
                             GameOptions::kUseHoursPerModelHour;
        const float ringsRate = std::clamp(common * rings.WearFactor(kWearByHealth, RecordHealth(kAirFilter)),
                                           0.0f, kMaxWearRate);
        ringsHs += dt / 3600.0f * ringsRate * mapScale;
        bielasDamage = std::clamp(common, 0.0f, kMaxWearRate);
        bielasHs += dt / 3600.0f * bielasDamage * mapScale;
        // Worn-out rings or rods stop the engine (judged on the health before this step's wear).
        if (ringsWorn <= 0.0f || rodsWorn <= 0.0f) {
            fuelRealTimeConsume = 0.0f;
            isStopping = true;
            vehicle->Services().ShowLiveMessage("engine_damaged", 4, LiveMessageIcon::Engine, 0.85f);
        }
    }
    wearingPart[kRings].SetHoursHealth(ringsHs, o.ringsUL);
    wearingPart[kConnectingRods].SetHoursHealth(bielasHs, o.connectingRodsUL);
}

void Engine::SetLubricantLevel(float percentage) {
    lubricantLevel = 100.0f - percentage;
}

void Engine::SetRefrigerantLevel(float percentage) {
    refrigerantLevel = 100.0f - percentage;
}

}  // namespace game
