// The part windows' 0..10 ratings of oils and batteries.

#include <gtest/gtest.h>

#include "game/workshop/PartRatings.h"

namespace game::test {
namespace {

TEST(PartRatings, OilsAndBatteriesRateFromTheirSpecifications) {
    struct Oil {
        int w, sae, life;
        int viscosity, duration, protection;
    };
    // The expected values fit straight lines cut to whole numbers and held within 0..10. A life of
    // 15000 gives (15000 - 5000) / 25000 * 10 = 4; a w of 10 gives (30 - 10) / 30 * 10 = 6.67, so
    // 6. A lower w protects better.
    const Oil oils[] = {
        {15, 40, 15000, 5, 4, 5},  // 15W40
        {0, 60, 30000, 10, 10, 10},
        {30, 20, 5000, 0, 0, 0},
        {10, 10, 2000, 0, 0, 6},  // below the ranges
        {5, 80, 90000, 10, 10, 8},  // above them
    };
    for (const Oil& o : oils) {
        SCOPED_TRACE(std::to_string(o.w) + "W" + std::to_string(o.sae));
        EXPECT_EQ(PartRatings::OilViscosity(o.sae), o.viscosity);
        EXPECT_EQ(PartRatings::OilDuration(o.life), o.duration);
        EXPECT_EQ(PartRatings::OilProtection(o.w), o.protection);
    }
    // 999 starts give 9, not 10, so a segment counts only once it is complete.
    const struct {
        int starts, segments;
    } batteries[] = {{550, 5}, {100, 0}, {50, 0}, {1000, 10}, {4000, 10}, {999, 9}};
    for (const auto& b : batteries) EXPECT_EQ(PartRatings::BatteryDuration(b.starts), b.segments) << b.starts;
}

}  // namespace
}  // namespace game::test
