/*
 * Turns the clutch pedal into separate couplings for torque and engine speed through the model's
 * curves, and wears the clutch with running time. Setup must come first, since the other steps
 * read the truck context it stores. Process then works out coupling, wear, health, random damage
 * and slipping in that order. Use is kept in useHs, and the health held by wearingPart is derived
 * from it, so damage and repair both work by changing the hours.
 */
#include "game/truck/Clutch.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/truck/Engine.h"
#include "game/truck/GearBox.h"
#include "game/truck/PartPrices.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

namespace {

// The coupling at pedal input `input` (1 released .. 0 pressed); an unshaped curve couples as the
// pedal says.
float Coupling(const engine::AnimationCurve* curve, float input) {
    return curve && curve->length() > 0 ? curve->Evaluate(input) : input;
}

}  // namespace

void Clutch::Setup(PowertrainContext& truck) {
    vehicle = &truck;
    if (!specs)
        engine::Log::Warning("[Clutch] No clutch model on the truck: the coupling follows the pedal.");
    const ClutchSaveData* saved = truck.saveData ? truck.saveData->clutchData.get() : nullptr;
    if (saved) {
        useHs = saved->useHs;
    } else {
        engine::Log::Warning("[Clutch] The truck record has no clutch data: the clutch starts new.");
    }
    wearingPart.SetHoursHealth(useHs, truck.Options().clutchUL);
}

// Walks the leading keys that couple nothing and turns the last one's input into a pedal position.
// With keys (0, 0), (0.3, 0) and (1, 1) the bite is at input 0.3, so the result is 0.7. Without a
// shaped curve it is 1, because coupling then starts as soon as the pedal lifts.
float Clutch::BitePedal() const {
    if (!specs || specs->curveTorque.length() == 0) return 1.0f;
    // The input (1 released) at the last key that still couples nothing before the curve rises.
    float bite = 0.0f;
    for (const engine::Keyframe& key : specs->curveTorque.keys()) {
        if (key.value > 0.0f) break;
        bite = key.time;
    }
    return 1.0f - Mathf::Clamp01(bite);
}

void Clutch::SetRandomFailures() {
    wearingPart.ArmRandomFailure();
    isRandomFailuresLoaded = true;
}

void Clutch::Process() {
    const float dt = engine::Time::fixedDeltaTime();
    const float pedal = vehicle->driveAssist ? vehicle->driveAssist->clutch : 0.0f;
    // The curves take 1 as released, so the pedal is turned round; a negative pedal counts as
    // released.
    const float input = pedal < 0.0f ? 1.0f : 1.0f - Mathf::Clamp01(pedal);
    clutchForTorque = Coupling(specs ? &specs->curveTorque : nullptr, input);
    clutchForRPM = Coupling(specs ? &specs->curveRPM : nullptr, input);

    const Engine* engine = vehicle->engine;
    const bool engineOn = engine && engine->isOn;
    if (engineOn) {
        // Wear grows with engine speed: factor 1 up to 500 rpm, 25.5 at 2250 and 50 from 4000.
        // With the engine off no hours are added.
        const float rpmFactor = 1.0f + 49.0f * Mathf::Clamp01((engine->RPM() - 500.0f) / 3500.0f);
        useHs += WearingPart::HoursOfUse(dt, vehicle->mapScale,
                                         rpmFactor * wearingPart.WearFactor(0, clutchForTorque) * 10.0f);
    }
    const float life = vehicle->Options().clutchUL;
    wearingPart.SetHoursHealth(useHs, life);
    // Damage raises useHs after the health was set, so a random failure shows in the health at the
    // next step.
    if (wearingPart.StepFailureCountdown(dt, isRandomFailuresLoaded)) {
        Damage(static_cast<float>(WearingPart::DrawFailureDamage()));
    }
    ProcessSlipping(dt, engineOn);
    NotifyHealthChanges();
}

// Below 20 % health the clutch alternates between a drawn spell of grip and a fixed spell of slip.
// At health 5 it grips for 1 to 3 s, then slips for 2 s. With the engine off both timers and
// isFailing hold still.
void Clutch::ProcessSlipping(float dt, bool engineOn) {
    const float health = wearingPart.health;
    if (health < 20.0f && isRandomFailuresLoaded && !isActionClutchFailureTimerSet) {
        if (health > 8.0f) {
            notFailTimer = engine::Random::Range(3.0f, 25.0f);
            failTimer = 3.0f;
        } else {
            notFailTimer = engine::Random::Range(1.0f, 3.0f);
            failTimer = 2.0f;
        }
        isFailing = false;
        isActionClutchFailureTimerSet = true;
    }
    if (!isActionClutchFailureTimerSet || !engineOn) return;
    if (notFailTimer > 0.0f) {
        notFailTimer -= dt;
        return;
    }
    failTimer -= dt;
    isFailing = true;
    if (failTimer <= 0.0f) {
        isFailing = false;
        // Releasing the flag lets the next step draw a new cycle if the health is still below 20.
        isActionClutchFailureTimerSet = false;
    }
}

void Clutch::Damage(float percentage) {
    useHs += WearingPart::HoursDamage(vehicle->Options().clutchUL, percentage);
}

float Clutch::GetPrice() const {
    if (GetHealthPercentage() >= 100.0f) return 0.0f;
    const GameOptions& o = vehicle->Options();
    const int gearboxPrice = vehicle->gearBox ? vehicle->gearBox->gearboxPrice : 0;
    // Any wear makes the whole replacement payable.
    const int base = PartPrices::Percentage(gearboxPrice, o.pricePercentageClutch);
    return PartPrices::Repair(0.0f, static_cast<float>(base), vehicle->WorkshopDiscount(), o.menuRepairBonus);
}

void Clutch::Repair() {
    useHs = 0.0f;
    // Mended now, not at the next step: the workshop reads the health for the next price.
    wearingPart.SetHoursHealth(useHs, vehicle->Options().clutchUL);
    vehicle->Services().SaveLiveTruck();
}

}  // namespace game
