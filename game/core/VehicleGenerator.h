#pragma once

#include <memory>

#include "game/data/GeneratedWear.h"

namespace game {

class TrailerSpecs;
class TruckSpecs;
struct TrailerSaveData;
struct TruckSaveData;

// The one place that decides what a brand-new, a used and a company-lent truck or trailer look like
// (parts, wear, fluids, trip computer, tyres, rims, tint, year and price), and what an owned one
// fetches when sold. It never sets ownership, load or storage: the caller marks and saves the record.
// It sits in core, below every screen and the jobs, since it needs only the records, the catalogue
// and the tuning.
class VehicleGenerator {
  public:
    // The model year the age of a used vehicle and the sale value count from.
    static constexpr int kReferenceYear = GeneratedWear::kReferenceYear;
    // The suspension setting of an axle at its stock ride height: our height curves run over 0..1
    // with the stock height in the middle.
    static constexpr float kStockAxleHeight = 0.5f;

    static std::shared_ptr<TruckSaveData> GenerateNewTruck(const TruckSpecs& truck);
    static std::shared_ptr<TruckSaveData> GenerateUsedTruck(const TruckSpecs& truck);
    static std::shared_ptr<TruckSaveData> GenerateUsedTruckForCompany(const TruckSpecs& truck);
    static std::shared_ptr<TrailerSaveData> GenerateNewTrailer(const TrailerSpecs& trailer);
    static std::shared_ptr<TrailerSaveData> GenerateUsedTrailer(const TrailerSpecs& trailer);
    static std::shared_ptr<TrailerSaveData> GenerateUsedTrailerForCompany(const TrailerSpecs& trailer);

    // Money paid for selling the owned truck or trailer; fixes its `salePrice` on the first call.
    static int GetTruckUsedValuation(TruckSaveData& truck);
    static int GetTrailerUsedValuation(TrailerSaveData& trailer);

    // The calendar year of the device's local date now.
    static int CurrentYear();
};

}  // namespace game
