// The catalogue's price of a new part and the records a purchase makes.

#include <gtest/gtest.h>

#include "game/data/PartSaveData.h"
#include "game/workshop/PartPurchase.h"

namespace game::test {
namespace {

TEST(PartPurchase, ACardsPriceIsTheMultipliedBaseLessTheHeldDiscountTruncated) {
    struct Case {
        const char* name;
        float multiplier, base;
        bool discount;
        int bonus, price;
    };
    // The first row gives 1.5 * 1000 = 1500, less 20 percent = 1200; the second holds the same
    // bonus but no discount, so the 20 is ignored. Truncation comes last: 99.9 becomes 99, where
    // rounding would give 100.
    const Case cases[] = {
        {"a gearbox with the discount", 1.5f, 1000.0f, true, 20, 1200},
        {"the same without it", 1.5f, 1000.0f, false, 20, 1500},
        {"a lubricant: 3 a litre, 40 l sump, 0.8 of it", 1.0f, 3.0f * 40.0f * 0.8f, false, 0, 96},
        {"a fraction is cut, not rounded", 1.0f, 99.9f, false, 0, 99},
        {"a discount of a third cuts toward zero", 1.0f, 100.0f, true, 33, 67},
        {"no bonus set: the discount takes nothing", 2.0f, 250.0f, true, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartPurchase::FinalPrice(c.multiplier, c.base, c.discount, c.bonus), c.price);
    }
}

TEST(PartPurchase, ANewGearboxOrFinalDriveRecordStartsFullOfOilWithFreshHours) {
    const auto gearbox = PartPurchase::NewGearboxRecord("GB_Test");
    const auto drive = PartPurchase::NewDifferentialRecord("DF_Test");
    EXPECT_EQ(gearbox->specsId, "GB_Test");
    EXPECT_EQ(drive->specsId, "DF_Test");
    // 100 is a full level here, so a new part needs no oil service before its first use.
    EXPECT_FLOAT_EQ(gearbox->oilLevel, 100.0f);
    EXPECT_FLOAT_EQ(drive->oilLevel, 100.0f);
    // One sum checks four hour counters at once; a failure shows that some counter started above
    // or below zero, not which one.
    EXPECT_FLOAT_EQ(gearbox->useHs + gearbox->oilHs + drive->useHs + drive->oilHs, 0.0f);
}

}  // namespace
}  // namespace game::test
