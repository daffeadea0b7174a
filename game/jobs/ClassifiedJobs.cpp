/*
 * Gives one fixed sequence over the failure lists, so that counting and clearing work on the same
 * set. Both FailureListsInDrawOrder overloads share one template; the valid list stays outside it
 * and needs its own handling.
 */
#include "game/jobs/ClassifiedJobs.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {

namespace {

// Self is deduced as const or not, which makes the pointers read-only or writable. The order is
// not that of the declarations: fail_LicenseTrailer is declared second among the failures but
// comes tenth here. The length follows from the entries, so an added one does not compile until
// both return types change from 17.
template <class Self>
auto FailureLists(Self& self) {
    return std::array{&self.fail_LicenseLoad,
                      &self.fail_LicenseLoad_LicenseTrailer,
                      &self.fail_LicenseLoad_LicenseTrailer_TrailerTruck_TruckLoad,
                      &self.fail_LicenseLoad_LicenseTrailer_TruckLoad,
                      &self.fail_LicenseLoad_TrailerTruck,
                      &self.fail_LicenseLoad_LicenseTrailer_TrailerTruck,
                      &self.fail_LicenseLoad_TrailerLoad,
                      &self.fail_LicenseLoad_TruckLoad,
                      &self.fail_LicenseLoad_TruckLoad_TrailerTruck,
                      &self.fail_LicenseTrailer,
                      &self.fail_LicenseTruck,
                      &self.fail_LicenseTrailer_TrailerTruck,
                      &self.fail_LicenseTrailer_TruckLoad,
                      &self.fail_TrailerLoad,
                      &self.fail_TrailerTruck,
                      &self.fail_TruckLoad,
                      &self.fail_TruckLoad_LicenseTrailer_TrailerTruck};
}

}  // namespace

std::array<const JobOffers*, 17> ClassifiedJobs::FailureListsInDrawOrder() const {
    return FailureLists(*this);
}

std::array<JobOffers*, 17> ClassifiedJobs::FailureListsInDrawOrder() {
    return FailureLists(*this);
}

// Offers in `good` are left out, and an offer held by two failure lists would count twice.
size_t ClassifiedJobs::FailureCount() const {
    size_t count = 0;
    for (const JobOffers* list : std::as_const(*this).FailureListsInDrawOrder()) count += list->size();
    return count;
}

void ClassifiedJobs::ClearLists() {
    engine::Log::Info("ClearList classifiedJobs");
    good.clear();
    for (JobOffers* list : FailureListsInDrawOrder()) list->clear();
}

}  // namespace game
