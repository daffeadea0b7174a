// What the dealer charges and what the garage pays: the shop discount on a stock price, and the
// sale valuation of hand-made trucks and trailers against its rule (the draws bound it).

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/VehicleGenerator.h"
#include "game/data/GameOptions.h"
#include "game/data/PartSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/dealer/UIVehicleStore.h"
#include "tests/ShippedCatalogue.h"

namespace game::test {
namespace {

// The truck test overwrites the price multiplier in the shared options, so the fixture remembers
// the value it found and TearDown puts it back for the tests that run afterwards.
class DealerPrices : public ShippedCatalogue<> {
  protected:
    void TearDown() override { ResourcesManager::Options()->trucksPriceMultiplier = multiplier_; }
    // Read while the fixture is constructed, before a test body can change it; 1 is used if there
    // are no options at that moment.
    float multiplier_ = ResourcesManager::Options() ? ResourcesManager::Options()->trucksPriceMultiplier : 1.0f;
};

TEST(DealerFinalPrice, TheHeldDiscountTakesItsWholePercentOffInWholeMoney) {
    struct Case {
        int shopPrice;
        bool held;
        int percent;
        int expected;
    };
    const Case cases[] = {
        {85000, false, 10, 85000},  // no discount held
        {85000, true, 10, 76500},   // 8500 off
        {85999, true, 10, 77400},   // 8599 off: the discount rounds down
        {99, true, 10, 90},         // 9 off
        {5, true, 10, 5},           // nothing to take off a tiny price
        {85000, true, 0, 85000},    // a bonus of 0
        {85000, true, 100, 0},      // the whole price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shopPrice << (c.held ? " held " : " not held ") << c.percent << "%");
        EXPECT_EQ(UIVehicleStore::FinalPrice(c.shopPrice, c.held, c.percent), c.expected);
    }
}

TEST_F(DealerPrices, ATrucksSaleValueFollowsItsRuleWithinTheDrawsAndKeepsItsFloor) {
    const TruckSpecs* specs = ResourcesManager::GetTrucks().front().get();
    ASSERT_NE(specs, nullptr);
    // The expected money is all derived from this price, so the test holds whatever the first
    // truck of the catalogue costs.
    const int d = specs->defaultPrice;
    struct Case {
        const char* name;
        double odometer;  // km
        int year;
        int renewedBonus;  // money units
        int repairs;       // money units, body and mechanics together
        float multiplier;
    };
    const Case cases[] = {
        {"new, of the reference year", 0, 2025, 0, 0, 1.0f},
        {"ten years and 400 000 km", 400000, 2015, 0, 0, 1.0f},
        {"a renewed engine", 900000, 2010, d * 5 / 100, 0, 1.0f},
        {"repairs to pay", 150000, 2020, 0, d / 20, 1.0f},
        {"a wreck: the floor", 1200000, 1990, 0, d * 3, 1.0f},
        {"prices doubled", 200000, 2018, 0, 0, 2.0f},
    };
    // The floor is 9.8% of the default price and does not scale with the multiplier.
    const int floor = int(std::trunc(d * 0.098));
    // The value before the final draw: b is the percentage taken off the default price and y the
    // percentage of it lost per year. With d = 100000, 400000 km, ten years, b = 7 and y = 0.8 it
    // is 93000 - 8000 - 8000 = 77000.
    const auto base = [&](const Case& c, int b, float y) {
        const int o = int(std::trunc(c.odometer));
        return int(std::trunc(((d - int(std::trunc(d * b / 100.0))) - d * 0.00002 / 100.0 * o -
                               y * d / 100.0 * (2025 - c.year) + c.renewedBonus) *
                              c.multiplier));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourcesManager::Options()->trucksPriceMultiplier = c.multiplier;
        // A valuation stays fixed once made, so each draw needs a newly generated truck.
        for (int draw = 0; draw < 40; ++draw) {
            auto truck = VehicleGenerator::GenerateNewTruck(*specs);
            truck->oCData->totalOdometer = c.odometer;
            truck->yearModel = c.year;
            truck->plusXEngineRenewed = c.renewedBonus;
            truck->bodyRepairPrice = c.repairs / 2;
            // Mechanics takes the remainder of the halving, so an odd amount still adds up to
            // c.repairs.
            truck->mechanicsRepairPrice = c.repairs - c.repairs / 2;
            const int value = VehicleGenerator::GetTruckUsedValuation(*truck);
            // The harshest draws together. Repairs come off after the 0.7 factor, so they are
            // neither scaled by it nor by the multiplier. For the wreck they exceed the whole
            // value, which leaves the floor as both bounds.
            const int low = std::max(int(std::trunc(0.7 * base(c, 7, 0.8f))) - c.repairs, floor);
            const int high = std::max(int(std::trunc(0.85 * base(c, 6, 0.5f))) - c.repairs, floor);
            // One unit of slack on either side absorbs the truncations.
            EXPECT_GE(value, low - 1);
            EXPECT_LE(value, high + 1);
            EXPECT_EQ(VehicleGenerator::GetTruckUsedValuation(*truck), value) << "fixed once valued";
        }
    }
}

TEST_F(DealerPrices, ATrailersSaleValueIsSeventyToEightyPercentOfItsShopPrice) {
    const TrailerSpecs* specs = ResourcesManager::GetTrailers().front().get();
    ASSERT_NE(specs, nullptr);
    for (const int shopPrice : {1000, 48000, 125999}) {
        for (int draw = 0; draw < 40; ++draw) {
            auto trailer = VehicleGenerator::GenerateUsedTrailer(*specs);
            trailer->shopPrice = shopPrice;
            // Cleared so that the valuation works from the shop price set above and not from a
            // sale price the trailer may already carry.
            trailer->salePrice = 0;
            const int value = VehicleGenerator::GetTrailerUsedValuation(*trailer);
            // A shop price of 48000 must be valued between about 33600 and 38400.
            EXPECT_GE(value, int(0.7 * shopPrice) - 1);
            EXPECT_LE(value, int(0.8 * shopPrice));
        }
    }
}

}  // namespace
}  // namespace game::test
