/*
 * Keeps the battery's tension and its wear from engine starts. Setup must come first, as it stores
 * the truck context the other methods use. Process then either charges or drains once per physics
 * step and reports health and charge. Health in turn affects the charging rate and the
 * self-discharge.
 */
#include "game/truck/Battery.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/truck/Engine.h"
#include "game/truck/PartPrices.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

namespace {

// Tension lost per second to the lamps; a connected trailer adds 0.003 in each lit mode.
float MainLampsDrain(ElectricLoads::MainLamps lamps, bool withTrailer) {
    switch (lamps) {
        case ElectricLoads::MainLamps::Reglamentary:
            return withTrailer ? 0.006f : 0.003f;
        case ElectricLoads::MainLamps::Lo:
            return withTrailer ? 0.0205f : 0.0175f;
        case ElectricLoads::MainLamps::Hi:
            return withTrailer ? 0.023f : 0.02f;
        default:
            return 0.0f;
    }
}

}  // namespace

void Battery::Setup(PowertrainContext& truck, const BattSpecs* battSpecs) {
    vehicle = &truck;
    specs = battSpecs;
    if (!specs) engine::Log::Error("[Battery] No battery data: the battery counts as worn out.");
    const BatterySaveData* saved = truck.saveData ? truck.saveData->batteryData.get() : nullptr;
    if (saved) {
        // Saved tension is held to the same 0 to 40 range that Drain keeps.
        tension = Mathf::Clamp(saved->battTension, 0.0f, 40.0f);
        battStarts = saved->battStarts;
    } else {
        engine::Log::Warning("[Battery] The truck record has no battery data: the battery starts charged.");
    }
    ProcessInitHealth();
}

void Battery::ProcessInitHealth() {
    wearingPart.usefulLife = specs ? specs->startsUsefulLife : 0;
    const float life = static_cast<float>(wearingPart.usefulLife);
    wearingPart.SetHealth(WearingPart::UsedLifeHealth(static_cast<float>(battStarts), life));
}

void Battery::ProcessStartEngine() {
    ++battStarts;
    ProcessInitHealth();
}

// The borders belong to the weaker kind: exactly 17 is a weak start and exactly 1 is none.
Battery::StartKind Battery::GetStartKind() const {
    if (tension > 17.0f) return StartKind::Normal;
    if (tension > 1.0f) return StartKind::Weak;
    return StartKind::None;
}

void Battery::Process() {
    const float dt = engine::Time::fixedDeltaTime();
    const Engine* engine = vehicle->engine;
    // A running engine with a dead alternator still drains the battery.
    const bool charging = engine && engine->isOn && engine->RecordHealth(Engine::kAlternator) > 0.0f;
    if (charging) {
        Charge(dt);
    } else {
        Drain(dt);
    }
    // Overrides the step's result before listeners are told, so a tutorial battery shows as full.
    if (vehicle->isTutorial) tension = kFullTension;
    NotifyChanges();
}

void Battery::Charge(float dt) {
    Engine& engine = *vehicle->engine;
    engine.systemTension = 25.5f;
    const float idle = engine.specs ? static_cast<float>(engine.specs->RPMRalenti) : 0.0f;
    const float half = engine.specs ? engine.specs->RPMMax * 0.5f : 0.0f;
    // Rises from idle to half of the maximum revs. With idle 600 and maximum 2400, 900 rpm gives
    // 0.5. The check avoids a division by zero, also when there are no specs.
    const float rpmFactor = half == idle ? 0.0f : Mathf::Clamp01((engine.RPM() - idle) / (half - idle));
    const float healthFactor = Mathf::Clamp01((GetHealthPercentage() - 20.0f) / 30.0f);
    // Between 0.04 and 0.15 of the missing tension per second. Health 20 or below halves the rate;
    // from 50 up it is full.
    const float rate = (0.08f + 0.07f * rpmFactor) * (0.5f + 0.5f * healthFactor);
    tension += (kFullTension - tension) * Mathf::Clamp01(rate * dt);
    chargeVsConsumeCurrent = kFullTension - tension;
    realTimeConsume = 0.0f;
}

void Battery::Drain(float dt) {
    Engine* engine = vehicle->engine;
    float starter = 0.0f;
    if (engine && engine->isStarting) {
        // Makes the system tension sag and flicker while cranking: a battery at 24 draws targets
        // from 9.6 to 20, and the lerp smooths the jumps.
        const float sag = engine::Random::Range(tension / 2.5f, tension / 1.2f);
        engine->systemTension = Mathf::Clamp(Mathf::Lerp(engine->systemTension, sag, 6.0f * dt), 0.0f, 40.0f);
        starter = 0.4f;
    } else if (engine) {
        engine->systemTension = tension;
    }
    const float selfDischarge = wearingPart.damageableGraph.empty()
                                    ? 0.0f
                                    : wearingPart.damageableGraph[0].curve.Evaluate(GetHealthPercentage());
    const ElectricLoads& loads = vehicle->electricLoads;
    const bool trailer = vehicle->trailerConnected;
    const float lamps = MainLampsDrain(loads.mainLamps, trailer);
    float drain = selfDischarge + starter + lamps;
    // Fog lamps, stereo and wipers draw only with the contact on; main lamps and self-discharge
    // count regardless.
    if (engine && engine->isContactOn) {
        drain += 0.0025f;  // ignition
        if (loads.frontFogOn) drain += 0.02f;
        if (loads.rearFogOn) drain += trailer ? 0.006f : 0.003f;
        if (loads.stereoOn) drain += 0.04f;
        if (loads.wipersOn) drain += 0.03f;
        chargeVsConsumeCurrent = -3.0f * drain;
    } else {
        chargeVsConsumeCurrent = -10.0f;
    }
    realTimeConsume = drain;
    // Drain is per second: low beams alone, at 0.0175, take off 1 in about 57 s.
    tension = Mathf::Clamp(tension - drain * dt, 0.0f, 40.0f);
}

void Battery::Recharge() {
    tension = kFullTension;
    vehicle->Services().SaveLiveTruck();
}

void Battery::Repair() {
    wearingPart.SetHealth(100.0f);
    vehicle->Services().SaveLiveTruck();
}

float Battery::GetChargePercentage() const {
    return Mathf::Clamp(tension * 100.0f / kFullTension, 0.0f, 100.0f);
}

float Battery::GetChargePrice() const {
    // A battery at 23.5 or more counts as charged and costs nothing.
    if (tension >= 23.5f) return 0.0f;
    const GameOptions& o = vehicle->Options();
    return PartPrices::Service(o.priceChargeBatt, vehicle->WorkshopDiscount(), o.menuRepairBonus);
}

void Battery::NotifyChanges() {
    OnHealthChanged.Invoke(GetHealthPercentage());
    OnChargeChanged.Invoke(GetChargePercentage());
}

}  // namespace game
