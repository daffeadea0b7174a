#include "game/truck/Differential.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rounding.h"
#include "game/truck/Engine.h"
#include "game/truck/PartPrices.h"
#include "game/truck/PowertrainContext.h"

namespace game {

void Differential::Setup(PowertrainContext& truck, const DifferentialSpecs* differentialSpecs) {
    specs = differentialSpecs;
    vehicle = &truck;
    if (!specs)
        engine::Log::Error("[Differential] No differential specification: no drive reaches the wheels.");
    differentialPrice = specs ? static_cast<int>(std::trunc(truck.Options().differentialsPriceMultiplier *
                                                            static_cast<float>(specs->price)))
                              : 0;
    if (wearingPart.size() < kRecordCount) wearingPart.resize(kRecordCount);
    LoadPP();
}

void Differential::LoadPP() {
    const DifferentialSaveData* saved =
        vehicle->saveData ? vehicle->saveData->differentialData.get() : nullptr;
    if (!saved) {
        engine::Log::Warning("[Differential] The truck record has no differential data: it starts new.");
    } else {
        useHs = saved->useHs;
        oilHs = saved->oilHs;
        oilLevel = saved->oilLevel;
    }
    const GameOptions& o = vehicle->Options();
    wearingPart[kDifferential].SetHoursHealth(useHs, o.differentialUL);
    wearingPart[kOil].SetHoursHealth(oilHs, o.differentialOilUL);
}

void Differential::SetRandomFailures() {
    wearingPart[kDifferential].ArmRandomFailure();
    isRandomFailuresLoaded = true;
}

void Differential::Process() {
    const float dt = engine::Time::fixedDeltaTime();
    const GameOptions& o = vehicle->Options();
    const float axleRPM = vehicle->motion.tractionAxlesAvgRPM;
    const bool turning = std::fabs(axleRPM) > 5.0f;
    WearingPart& differential = wearingPart[kDifferential];
    WearingPart& oil = wearingPart[kOil];
    if (vehicle->engine && vehicle->engine->isOn && turning) {
        // A locked differential at speed fights the road.
        const float lockFactor =
            axleRPM > 280.0f && isAutolockOn ? differential.WearFactor(1, axleRPM) : 1.0f;
        useHs += WearingPart::HoursOfUse(dt, vehicle->mapScale,
                                         differential.WearFactor(0, oil.health) * lockFactor);
    }
    differential.SetHoursHealth(useHs, o.differentialUL);
    if (turning) oilHs += WearingPart::HoursOfUse(dt, vehicle->mapScale);
    oil.SetHoursHealth(oilHs, o.differentialOilUL);
    if (differential.StepFailureCountdown(dt, isRandomFailuresLoaded)) {
        Damage(static_cast<float>(WearingPart::DrawFailureDamage()));
    }
    NotifyChanges();
}

void Differential::SwitchLock() {
    if (!specs || !specs->hasAutolock) return;
    isAutolockOn = !isAutolockOn;
    vehicle->Services().EngageDiffLock();
}

void Differential::Damage(float percentage) {
    useHs += WearingPart::HoursDamage(vehicle->Options().differentialUL, percentage);
}

void Differential::DamageOil(float percentage) {
    oilHs = WearingPart::HoursDamage(vehicle->Options().differentialOilUL, percentage);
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

float Differential::GetRepairOilPrice() const {
    if (!(oilHs > 100.0f)) return 0.0f;
    const GameOptions& o = vehicle->Options();
    return PartPrices::Service(o.priceDifferentialOilChange, vehicle->WorkshopDiscount(), o.menuRepairBonus);
}

int Differential::GetRefillOilPrice() const {
    return 100 - static_cast<int>(engine::RoundHalfEven(oilLevel));
}

void Differential::Repair() {
    useHs = 0.0f;
    vehicle->Services().SaveLiveTruck();
}

void Differential::RepairOil() {
    oilHs = 0.0f;
    vehicle->Services().SaveLiveTruck();
}

void Differential::RefillOil() {
    oilLevel = 100.0f;
    vehicle->Services().SaveLiveTruck();
}

void Differential::NotifyChanges() {
    OnHealthChanged.Invoke(GetHealthPercentage());
    OnOilHealthChanged.Invoke(GetOilHealthPercentage());
}

}  // namespace game
