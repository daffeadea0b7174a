#pragma once

#include <memory>

namespace game {

class TrailerSpecs;
class TruckSpecs;
struct TrailerSaveData;
struct TruckSaveData;

// The truck and trailer the company lends for a job: in used condition, not the player's, and
// starting from the map's home.
class CompanyVehicles {
  public:
    static std::shared_ptr<TruckSaveData> LentTruck(const TruckSpecs& truck);
    static std::shared_ptr<TrailerSaveData> LentTrailer(const TrailerSpecs& trailer);
};

}  // namespace game
