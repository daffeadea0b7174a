/*
 * Counts wear as seconds of use scaled by factors and turns it into a health percentage. Init sets
 * the life in seconds that CalculateHealth divides by, and AddUse, which the Wear methods call,
 * adds the frame's share.
 */
#include "game/data/SparePartModels.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/data/VelkorMath.h"

namespace game {

void UsefulLifeCounter::Init(float secondsUsed) {
    currentSecondsUsed = secondsUsed;
    usefulLifeInSeconds = VelkorMath::KmToSeconds(UsefulLifeInKms, 100);
}

void UsefulLifeCounter::CalculateHealth() {
    if (!Health) return;
    // With a life of 36000 s, 9000 s used gives 75; 45000 s gives -25, which the clamp raises to
    // 0.
    const float health =
        usefulLifeInSeconds > 0 ? 100.0f - currentSecondsUsed * 100.0f / usefulLifeInSeconds : 0.0f;
    Health->Value = std::clamp(health, 0.0f, 100.0f);
}

void UsefulLifeCounter::AddUse(float factor) {
    currentSecondsUsed += factor * engine::Time::deltaTime();
}

void UsablePart::Tick(bool shouldWear) {
    if (shouldWear) Wear();
    CalculateHealth();
}

void UsablePart::Wear() {
    float factor = 1;
    for (const ValueModificator& modificator : UsefulLifeModificators) factor *= modificator.GetValue();
    AddUse(factor);
}

// Adds use only; Health keeps its old value until CalculateHealth is called.
void Rings::Wear(float engineOilPress, float engineOilHealth, float refrigerantTemp, float airFilterHealth,
                 float engineRPM) {
    AddUse(oilPressModCurve.Evaluate(engineOilPress) * oilHealthModCurve.Evaluate(engineOilHealth) *
           engineTempModCurve.Evaluate(refrigerantTemp) * airFilterModCurve.Evaluate(airFilterHealth) *
           rpmModCurve.Evaluate(engineRPM));
}

}  // namespace game
