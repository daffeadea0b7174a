#include "game/truck/GearOilPart.h"

#include "game/truck/PartPrices.h"

namespace game {

void GearOilPart::PrepareRecords() {
    if (wearingPart.size() < 2) wearingPart.resize(2);
}

void GearOilPart::SetRandomFailures() {
    wearingPart[0].ArmRandomFailure();
    isRandomFailuresLoaded = true;
}

void GearOilPart::UpdateHealths() {
    const GameOptions& o = vehicle->Options();
    wearingPart[0].SetHoursHealth(useHs, o.*tuning_.life);
    wearingPart[1].SetHoursHealth(oilHs, o.*tuning_.oilLife);
}

void GearOilPart::StepWear(float dt, bool unitWorking, float unitFactor, bool oilTurning) {
    const GameOptions& o = vehicle->Options();
    if (unitWorking) useHs += WearingPart::HoursOfUse(dt, vehicle->mapScale, unitFactor);
    wearingPart[0].SetHoursHealth(useHs, o.*tuning_.life);
    if (oilTurning) oilHs += WearingPart::HoursOfUse(dt, vehicle->mapScale);
    wearingPart[1].SetHoursHealth(oilHs, o.*tuning_.oilLife);
    if (wearingPart[0].StepFailureCountdown(dt, isRandomFailuresLoaded)) {
        Damage(static_cast<float>(WearingPart::DrawFailureDamage()));
    }
}

void GearOilPart::Damage(float percentage) {
    useHs += WearingPart::HoursDamage(vehicle->Options().*tuning_.life, percentage);
}

void GearOilPart::DamageOil(float percentage) {
    oilHs = WearingPart::HoursDamage(vehicle->Options().*tuning_.oilLife, percentage);
}

void GearOilPart::Repair() {
    useHs = 0.0f;
    // Mended now, not at the next step: the workshop reads the health for the next price.
    UpdateHealths();
    vehicle->Services().SaveLiveTruck();
}

void GearOilPart::RepairOil() {
    oilHs = 0.0f;
    // Mended now, not at the next step: the workshop reads the health for the next price.
    UpdateHealths();
    vehicle->Services().SaveLiveTruck();
}

void GearOilPart::RefillOil() {
    oilLevel = 100.0f;
    vehicle->Services().SaveLiveTruck();
}

float GearOilPart::GetRepairOilPrice() const {
    // Due after 100 hours of use (8 000 km) on the odometer's clock.
    if (!(oilHs > WearingPart::UseHours(100.0f))) return 0.0f;
    const GameOptions& o = vehicle->Options();
    return PartPrices::Service(o.*tuning_.oilChangePrice, vehicle->WorkshopDiscount(), o.menuRepairBonus);
}

}  // namespace game
