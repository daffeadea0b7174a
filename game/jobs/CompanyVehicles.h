#pragma once

#include <memory>

#include "engine/core/Registered.h"

namespace game {

class TrailerSpecs;
class TruckSpecs;
struct TrailerSaveData;
struct TruckSaveData;

// The truck and trailer the company lends for a job. The vehicle generator of the dealer makes
// them in used condition when it registers; until then they leave the factory. Either way they are
// not the player's and start from the map's home.
class CompanyVehicles {
  public:
    class Port {
      public:
        virtual ~Port() = default;
        virtual std::shared_ptr<TruckSaveData> GenerateUsedTruckForCompany(const TruckSpecs& truck) = 0;
        virtual std::shared_ptr<TrailerSaveData> GenerateUsedTrailerForCompany(
            const TrailerSpecs& trailer) = 0;
    };

    static std::shared_ptr<TruckSaveData> LentTruck(const TruckSpecs& truck);
    static std::shared_ptr<TrailerSaveData> LentTrailer(const TrailerSpecs& trailer);

    static Port* port() { return port_.get(); }
    static void SetPort(Port* port) { port_.Set(port); }
    static void ClearPort(const Port* port) { port_.Clear(port); }

  private:
    static inline engine::Registered<Port> port_;
};

}  // namespace game
