#pragma once

#include <array>
#include <cstddef>

#include "game/jobs/JobMenuData.h"

namespace game {

// Offers sorted by the set of compatibility rules they break: one valid list and 17 failure lists.
struct ClassifiedJobs {
    JobOffers good;
    JobOffers fail_LicenseLoad;
    JobOffers fail_LicenseTrailer;
    JobOffers fail_LicenseTruck;
    JobOffers fail_TrailerLoad;
    JobOffers fail_TrailerTruck;
    JobOffers fail_TruckLoad;
    JobOffers fail_LicenseLoad_LicenseTrailer;
    JobOffers fail_LicenseLoad_TrailerTruck;
    JobOffers fail_LicenseLoad_TruckLoad;
    JobOffers fail_LicenseLoad_TrailerLoad;
    JobOffers fail_LicenseTrailer_TrailerTruck;
    JobOffers fail_LicenseTrailer_TruckLoad;
    JobOffers fail_LicenseLoad_LicenseTrailer_TrailerTruck;
    JobOffers fail_TruckLoad_LicenseTrailer_TrailerTruck;
    JobOffers fail_LicenseLoad_TruckLoad_TrailerTruck;
    JobOffers fail_LicenseLoad_LicenseTrailer_TruckLoad;
    JobOffers fail_LicenseLoad_LicenseTrailer_TrailerTruck_TruckLoad;

    // The failure lists in the order the invalid draw pools them.
    std::array<const JobOffers*, 17> FailureListsInDrawOrder() const;
    std::array<JobOffers*, 17> FailureListsInDrawOrder();
    size_t FailureCount() const;
    void ClearLists();
};

}  // namespace game
