// The workshop's work on the engine: replacing and repairing sub-parts, refilling its fluids, and
// what each costs. Charging the player is the caller's business.

#include <cmath>

#include "game/truck/DeformableMesh.h"
#include "game/truck/Engine.h"
#include "game/truck/PartPrices.h"
#include "game/truck/PowertrainContext.h"

namespace game {

namespace {

// A part at 98 % or better is not worth touching.
constexpr float kFreeHealth = 98.0f;
// Written into a record's timeToNextFailure after a repair, so that a failure scheduled for the
// worn part is not carried over to the mended one.
constexpr float kNoFailurePending = WearingPart::kNoFailurePending;

}  // namespace

// Quotes a share of the engine's price, with the workshop discount left to PartPrices::Service.
// The health check comes first, so a part at 98 or better costs 0 whatever its percentage.
float Engine::ReplacementPrice(Record record, int percent) const {
    if (RecordHealth(record) >= kFreeHealth) return 0.0f;
    const GameOptions& o = vehicle->Options();
    return PartPrices::Service(PartPrices::Percentage(enginePrice, percent), vehicle->WorkshopDiscount(),
                               o.menuRepairBonus);
}

// Takes neither health nor discount into account. The getters that call it directly therefore
// quote a full price even for a part in perfect order.
float Engine::BasePrice(int percent) const {
    return static_cast<float>(PartPrices::Percentage(enginePrice, percent));
}

// Starts from the undiscounted BasePrice and passes the discount to PartPrices::Repair, so it is
// not applied twice. At 98 health or better the repair is free.
float Engine::RepairPrice(Record record, int percent) const {
    const float health = RecordHealth(record);
    if (health >= kFreeHealth) return 0.0f;
    return PartPrices::Repair(health, BasePrice(percent), vehicle->WorkshopDiscount(),
                              vehicle->Options().menuRepairBonus);
}

// The level is a percentage, the capacity is in litres. With capacity 40, level 75, 8 per litre,
// multiplier 1 and a 10 % discount: 10 litres are missing, the raw price is 80, 8 comes off and 72
// is returned.
int Engine::RefillPrice(int capacity, float level, int pricePerLitre, float multiplier) const {
    const float litres = static_cast<float>(capacity);
    const float missing = litres - level * litres / 100.0f;
    // A shortfall of one litre or less is free. This also covers a capacity of 0, which the
    // callers pass when there are no engine specs.
    if (missing <= 1.0f) return 0;
    // Rounded to a whole amount before the discount, and the result is cut rather than rounded: a
    // raw 85 less 10 % is 76.5 and is returned as 76.
    const float raw = std::nearbyint(missing * static_cast<float>(pricePerLitre) * multiplier);
    const float off = vehicle->WorkshopDiscount()
                          ? raw * static_cast<float>(vehicle->Options().menuRepairBonus) / 100.0f
                          : 0.0f;
    return static_cast<int>(std::trunc(raw - off));
}

float Engine::GetAirFilterPrice() const {
    return ReplacementPrice(kAirFilter, vehicle->Options().pricePercentageAirFilter);
}
float Engine::GetCoolingFanPrice() const {
    return ReplacementPrice(kCoolingFan, vehicle->Options().pricePercentageCoolingFan);
}
float Engine::GetWaterPumpPrice() const {
    return ReplacementPrice(kWaterPump, vehicle->Options().pricePercentageWaterPump);
}
float Engine::GetRingsPrice() const {
    return ReplacementPrice(kRings, vehicle->Options().pricePercentageRings);
}
float Engine::GetConnectingRodsPrice() const {
    return ReplacementPrice(kConnectingRods, vehicle->Options().pricePercentageConnectingRods);
}
// The alternator, radiator, carter and air compressor have a separate repair price, so this
// replacement price does not depend on health. The filter, fan, pump, rings and rods have no such
// pair and go through ReplacementPrice.
float Engine::GetAlternatorPrice() const {
    return BasePrice(vehicle->Options().pricePercentageAlternator);
}
float Engine::GetRadiatorPrice() const {
    return BasePrice(vehicle->Options().pricePercentageRadiator);
}
float Engine::GetCarterPrice() const {
    return BasePrice(vehicle->Options().pricePercentageCarter);
}
float Engine::GetAirCompressorPrice() const {
    return BasePrice(vehicle->Options().pricePercentageAirCompressor);
}
float Engine::GetAlternatorRepairPrice() const {
    return RepairPrice(kAlternator, vehicle->Options().pricePercentageAlternator);
}
float Engine::GetRadiatorRepairPrice() const {
    return RepairPrice(kRadiator, vehicle->Options().pricePercentageRadiator);
}
float Engine::GetCarterRepairPrice() const {
    return RepairPrice(kCarter, vehicle->Options().pricePercentageCarter);
}
float Engine::GetAirCompressorRepairPrice() const {
    return RepairPrice(kAirCompressor, vehicle->Options().pricePercentageAirCompressor);
}

// Missing engine specs give a capacity of 0 and a missing lubricant a price of 0 per litre; either
// way the refill costs 0.
int Engine::GetLubricantRefillPrice() const {
    return RefillPrice(specs ? specs->carterCapacity : 0, lubricantLevel,
                       lubricantSpecs ? lubricantSpecs->priceXLiter : 0,
                       vehicle->Options().lubricantsPriceMultiplier);
}

int Engine::GetRefrigerantRefillPrice() const {
    return RefillPrice(specs ? specs->radiatorCapacity : 0, refrigerantLevel,
                       refrigerantSpecs ? refrigerantSpecs->priceXLiter : 0,
                       vehicle->Options().coolantsPriceMultiplier);
}

// Level and litres describe the same oil and are set together, 100 % being the full carter
// capacity. The oil's wear is left alone: that is RestoreLubricantHealth's work.
void Engine::RefillLubricant() {
    lubricantLevel = 100.0f;
    lubricantLts = specs ? static_cast<float>(specs->carterCapacity) : 0.0f;
    lubricantTemp = vehicle->airTemperature;
    vehicle->Services().SaveLiveTruck();
}

// Resets both the wear counter and the record's health. It does not save, unlike the repairs
// around it, so a caller that needs the change stored has to save afterwards.
void Engine::RestoreLubricantHealth() {
    lubricantHs = 0.0f;
    if (wearingPart.size() > kLubricant) wearingPart[kLubricant].SetHealth(100.0f);
}

void Engine::RefillRefrigerant() {
    refrigerantLevel = 100.0f;
    refrigerantLts = specs ? static_cast<float>(specs->radiatorCapacity) : 0.0f;
    refrigerantTemp = vehicle->airTemperature;
    vehicle->Services().SaveLiveTruck();
}

// The pattern of most repairs here: zero the part's wear counter, run ProcessWearHealth, then
// save, so that what is saved comes after the wear pass.
void Engine::RepairAirFilter() {
    airFilterHs = 0.0f;
    ProcessWearHealth();
    vehicle->Services().SaveLiveTruck();
}

void Engine::RepairAlternator() {
    wearingPart[kAlternator].timeToNextFailure = kNoFailurePending;
    alternatorHs = 0.0f;
    ProcessWearHealth();
    vehicle->Services().SaveLiveTruck();
}

// The coolant is filled up as part of the job. RefillRefrigerant already saves, but before
// ProcessWearHealth has run, so the save at the end is still needed.
void Engine::RepairWaterPump() {
    wearingPart[kWaterPump].timeToNextFailure = kNoFailurePending;
    waterPumpHs = 0.0f;
    RefillRefrigerant();
    ProcessWearHealth();
    vehicle->Services().SaveLiveTruck();
}

// Health is set directly on the record, with no wear counter to zero and no ProcessWearHealth
// call. The oil is refilled along with it.
void Engine::RepairCarter() {
    wearingPart[kCarter].SetHealth(100.0f);
    RefillLubricant();
    vehicle->Services().SaveLiveTruck();
}

void Engine::RepairRings() {
    ringsHs = 0.0f;
    ProcessWearHealth();
    vehicle->Services().SaveLiveTruck();
}

void Engine::RepairConnectingRods() {
    bielasHs = 0.0f;
    ProcessWearHealth();
    vehicle->Services().SaveLiveTruck();
}

void Engine::RepairAirCompressor() {
    wearingPart[kAirCompressor].timeToNextFailure = kNoFailurePending;
    airCompressorHs = 0.0f;
    ProcessWearHealth();
    vehicle->Services().SaveLiveTruck();
}

void Engine::StopEngineToRepair() {
    if (vehicle) vehicle->Services().StopEngineForRepair();
}

void Engine::RepairRadiator() {
    RepairRadiatorWork(false);
}

void Engine::RepairRadiatorWithMesh() {
    RepairRadiatorWork(true);
}

void Engine::RepairCoolingFan() {
    RepairCoolingFanWork(false);
}

void Engine::RepairCoolingFanWithMesh() {
    RepairCoolingFanWork(true);
}

// Shared by both radiator repairs; `reshape` decides whether the dented mesh is restored too. The
// engine is stopped before anything changes, and the save comes last so that it covers the
// refitting and the wear pass.
void Engine::RepairRadiatorWork(bool reshape) {
    StopEngineToRepair();
    wearingPart[kRadiator].timeToNextFailure = kNoFailurePending;
    radiatorHs = 0.0f;
    RefillRefrigerant();
    PowertrainServices& services = vehicle ? vehicle->Services() : PowertrainServices::None();
    services.PutBackTornRadiator();
    // The mesh is looked up after the torn radiator has been put back, and skipped if the record
    // has none.
    if (reshape)
        if (DeformableMesh* mesh = wearingPart[kRadiator].parentMesh.get()) mesh->Repair();
    services.ForgetCrashesOfRadiator();
    ProcessWearHealth();
    services.SaveLiveTruck();
}

// Covers the whole drive at the engine's front: fan, pulley and belt are refitted together.
// Without a vehicle, PowertrainServices::None() takes the calls.
void Engine::RepairCoolingFanWork(bool reshape) {
    StopEngineToRepair();
    wearingPart[kCoolingFan].SetHealth(100.0f);
    PowertrainServices& services = vehicle ? vehicle->Services() : PowertrainServices::None();
    services.PutBackTornFanPulleyAndBelt();
    if (reshape) {
        // Entries may be empty and are skipped. A radiator piece in this list matches none of the
        // four presets, so its dents are left to RepairRadiatorWork.
        for (auto& piece : deformableParts) {
            DeformableMesh* mesh = piece.get();
            if (!mesh) continue;
            const DeformablePart p = mesh->partPreset;
            if (p == DeformablePart::Engine || p == DeformablePart::EngineFan || p == DeformablePart::Polea ||
                p == DeformablePart::PolyV)
                mesh->Repair();
        }
    }
    services.ForgetCrashesOfEngineBay();
    services.SaveLiveTruck();
}

// Each step saves on its own. The oil and coolant are topped up on the way by the carter, water
// pump and radiator repairs, but RestoreLubricantHealth is not among the calls.
void Engine::RepairAll(bool includeMeshes) {
    RepairAirFilter();
    RepairAlternator();
    RepairWaterPump();
    RepairCarter();
    RepairRings();
    RepairConnectingRods();
    RepairAirCompressor();
    if (includeMeshes) {
        RepairRadiatorWithMesh();
        RepairCoolingFanWithMesh();
    } else {
        RepairRadiator();
        RepairCoolingFan();
    }
}

// Called before the swap so that no entry for the outgoing engine's pieces stays in
// deformableParts, which the repairs and deformation checks walk through.
void Engine::PrepareForEngineReplacement() {
    PowertrainServices& services = vehicle ? vehicle->Services() : PowertrainServices::None();
    services.ForgetEngineBayMeshes();
    deformableParts.clear();
    services.PutBackTornFanPulleyAndBelt();
}

// One dented piece of whatever preset is enough, so this can be true while
// GetEngineBlockDeformationStatus returns 0.
bool Engine::GetEngineDeformationStatus() const {
    for (const auto& piece : deformableParts)
        if (piece && piece->meshDeformation > 0.0f) return true;
    return false;
}

// Returns 0 when there is no block piece. If several carry the Engine preset, the last one's value
// is returned, not the sum or the largest.
float Engine::GetEngineBlockDeformationStatus() const {
    float deformation = 0.0f;
    for (const auto& piece : deformableParts)
        if (piece && piece->partPreset == DeformablePart::Engine) deformation = piece->meshDeformation;
    return deformation;
}

}  // namespace game
