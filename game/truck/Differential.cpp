/*
 * Works out how fast the differential and its oil wear in each physics step, and turns their state
 * into prices and change events. Setup stores the context and the specs, and the other methods
 * then read the context through vehicle without a null check, so it has to run first. Process
 * derives two conditions and one wear factor from the axle speed, hands them to StepWear and then
 * publishes the new health values.
 */
#include "game/truck/Differential.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rounding.h"
#include "game/truck/Engine.h"
#include "game/truck/PartPrices.h"
#include "game/truck/PowertrainContext.h"

namespace game {

Differential::Differential()
    : GearOilPart({&GameOptions::differentialUL, &GameOptions::differentialOilUL,
                   &GameOptions::priceDifferentialOilChange, "Differential"}) {}

void Differential::Setup(PowertrainContext& truck, const DifferentialSpecs* differentialSpecs) {
    specs = differentialSpecs;
    // Stored before LoadPP, which reads the save data through it.
    vehicle = &truck;
    if (!specs)
        engine::Log::Error("[Differential] No differential data: no drive reaches the wheels.");
    // The fraction is dropped: a multiplier of 1.5 on a price of 333 gives 499. Without specs the
    // price is 0.
    differentialPrice = specs ? static_cast<int>(std::trunc(truck.Options().differentialsPriceMultiplier *
                                                            static_cast<float>(specs->price)))
                              : 0;
    PrepareRecords();
    LoadPP();
}

void Differential::LoadPP() {
    LoadHours(vehicle->saveData ? vehicle->saveData->differentialData.get() : nullptr);
}

void Differential::Process() {
    const float axleRPM = vehicle->motion.tractionAxlesAvgRPM;
    // The absolute value makes rolling backwards count too; at 5 rpm or less the axle is treated
    // as standing.
    const bool turning = std::fabs(axleRPM) > 5.0f;
    const WearingPart& differential = wearingPart[kDifferential];
    // A locked differential at speed fights the road.
    const float lockFactor = axleRPM > 280.0f && isAutolockOn ? differential.WearFactor(1, axleRPM) : 1.0f;
    const bool working = vehicle->engine && vehicle->engine->isOn && turning;
    // Rolling with a dead engine passes working as false but turning as true, which is why the two
    // go in separately.
    StepWear(engine::Time::fixedDeltaTime(), working,
             differential.WearFactor(0, wearingPart[kOil].health) * lockFactor, turning);
    NotifyChanges();
}

void Differential::SwitchLock() {
    if (!specs || !specs->hasAutolock) return;
    isAutolockOn = !isAutolockOn;
    vehicle->Services().EngageDiffLock();
}

float Differential::GetOilLevelPercentage() const {
    return engine::RoundHalfEven(oilLevel);
}

float Differential::GetPrice() const {
    return static_cast<float>(
        PartPrices::Percentage(differentialPrice, vehicle->Options().pricePercentageDifferential));
}

float Differential::GetRepairPrice() const {
    return PartPrices::Repair(GetHealthPercentage(), GetPrice(), vehicle->WorkshopDiscount(),
                              vehicle->Options().menuRepairBonus);
}

int Differential::GetRefillOilPrice() const {
    // One unit of money per missing point of oil: a level of 62.5 rounds to the even 62 and costs
    // 38.
    return 100 - static_cast<int>(engine::RoundHalfEven(oilLevel));
}

void Differential::NotifyChanges() {
    OnHealthChanged.Invoke(GetHealthPercentage());
    OnOilHealthChanged.Invoke(GetOilHealthPercentage());
}

}  // namespace game
