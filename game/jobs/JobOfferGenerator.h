#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/jobs/ClassifiedJobs.h"
#include "game/jobs/JobMenuData.h"

namespace game {

class LicenseSpecs;
class TrailerSpecs;
class TruckSpecs;
struct CurrentJobSaveData;

// The offers of a map for the player's selected truck and trailer: picks the generation that fits
// the equipment (own truck and trailer, own truck only, or none), classifies the offers, draws a
// few valid and invalid ones and mixes them. Keeps the last generation until the next.
class JobOfferGenerator {
  public:
    int amountInventedJobs = 100;   // attempts per generation: a new driver still finds a few
    int amountShowValidJobs = 6;    // valid offers drawn for display
    int amountShowInvalidJobs = 3;  // invalid offers drawn for display
    // Further generations tried, each of amountInventedJobs attempts, while none may be taken.
    static constexpr int kExtraRounds = 4;

    // Test switches: generate for this equipment or from these templates instead.
    bool useSimulatedEquipment = false;
    TruckSpecs* simulatedTruck = nullptr;
    TrailerSpecs* simulatedTrailer = nullptr;
    const LicenseSpecs* simulatedLicense = nullptr;
    bool useSimulatedJobs = false;
    std::vector<MapJob> simulatedJobs;

    // Equipment and templates of the last generation.
    TruckSpecs* currentTruck = nullptr;
    TrailerSpecs* currentTrailer = nullptr;
    const LicenseSpecs* currentLicense = nullptr;
    std::vector<MapJob> jobList;
    // Every offer of the last generation and their classification (its valid list is used up by the
    // draw).
    std::optional<JobOffers> jobsForTruck;
    std::unique_ptr<ClassifiedJobs> classifiedJobs;

    // The offers to show, valid and invalid mixed; none when no offer can be made.
    std::optional<JobOffers> GenerateJobs(const std::vector<MapJob>& mapJobs,
                                          const CurrentJobSaveData& selection, const LicenseSpecs* license);
};

}  // namespace game
