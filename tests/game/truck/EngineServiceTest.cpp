// The workshop's prices for the engine: each part's share of the engine's price, the free band of
// health, fluids topped up, and the workshop discount.

#include <cmath>

#include "PowertrainFixture.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"

namespace {

using game::Engine;

// Round figures let the prices be checked by hand: the engine costs 20000, so the rings' 15 % is
// 3000 and the radiator's 7 % is 1400. Shares, multipliers and capacities go in ahead of Build(),
// because the engine's price has to be ready when it returns.
class EnginePrices : public PowertrainTest {
  protected:
    void SetUp() override {
        PowertrainTest::SetUp();
        engineSpecs.price = 20000;
        engineSpecs.carterCapacity = 40;
        engineSpecs.radiatorCapacity = 60;
        options.enginesPriceMultiplier = 1.0f;
        options.pricePercentageRings = 15;
        options.pricePercentageRadiator = 7;
        options.pricePercentageAirFilter = 2;
        options.menuRepairBonus = 20;
        options.lubricantsPriceMultiplier = 1.5f;
        options.coolantsPriceMultiplier = 1.0f;
        Build();
        oil.priceXLiter = 5;
        coolant.priceXLiter = 3;
        // The engine gets the addresses of oil and coolant, not copies, which is why both are
        // members that last as long as the test body.
        engine.lubricantSpecs = &oil;
        engine.refrigerantSpecs = &coolant;
    }
    game::LubricantSpecs oil;
    game::RefrigerantSpecs coolant;
};

}  // namespace

TEST_F(EnginePrices, PartsArePricedFromTheEngineWithAFreeBandAndTheDiscount) {
    ASSERT_EQ(engine.enginePrice, 20000);
    struct Case {
        float rings;     // health, percent
        float radiator;  // health, percent
        bool discount;
        float ringsPrice;
        float radiatorRepair;
    };
    // The rings are all or nothing: 97.9 % costs the full 3000, 98 % nothing. The radiator's
    // repair follows the health lost, 1400 × 0.60 = 840 at 40 %, and the 20 % discount makes that
    // 672.
    for (const Case& c :
         {Case{97.9f, 40.0f, false, 3000.0f, 840.0f}, Case{98.0f, 98.0f, false, 0.0f, 0.0f},
          Case{97.9f, 40.0f, true, 2400.0f, 672.0f}, Case{0.0f, 0.0f, false, 3000.0f, 1400.0f}}) {
        engine.wearingPart[Engine::kRings].SetHealth(c.rings);
        engine.wearingPart[Engine::kRadiator].SetHealth(c.radiator);
        profile.bonus->discountTaller = c.discount;
        EXPECT_FLOAT_EQ(engine.GetRingsPrice(), c.ringsPrice) << c.rings << " %";
        EXPECT_FLOAT_EQ(engine.GetRadiatorRepairPrice(), c.radiatorRepair) << c.radiator << " %";
        // The base price is the part's share whatever its health, never discounted.
        EXPECT_FLOAT_EQ(engine.GetRadiatorPrice(), 1400.0f);
    }
}

TEST_F(EnginePrices, AFluidIsChargedOnlyWhenMoreThanALitreIsMissing) {
    struct Case {
        float level;  // percent
        bool discount;
        int oilPrice;
    };
    // 40 L sump at 5 a litre, times 1.5: 1.6 L missing cost 12, exactly 1 L is free.
    for (const Case& c : {Case{100.0f, false, 0}, Case{97.5f, false, 0}, Case{96.0f, false, 12},
                          Case{50.0f, false, 150}, Case{50.0f, true, 120}, Case{0.0f, false, 300}}) {
        // The level is a share of the 40 L sump: at 50 % there are 20 L to buy at 5 × 1.5 = 7.5
        // each, so 150, or 120 with the discount.
        engine.lubricantLevel = c.level;
        profile.bonus->discountTaller = c.discount;
        EXPECT_EQ(engine.GetLubricantRefillPrice(), c.oilPrice) << c.level << " %";
    }
    // Cleared here so that the coolant prices do not depend on which oil case ran last.
    profile.bonus->discountTaller = false;
    engine.refrigerantLevel = 90.0f;  // 6 L at 3
    EXPECT_EQ(engine.GetRefrigerantRefillPrice(), 18);
    // Percentage and litres have to rise together, 100 % being 60 L, or the two would disagree
    // about what is missing.
    engine.RefillRefrigerant();
    EXPECT_EQ(engine.refrigerantLevel, 100.0f);
    EXPECT_FLOAT_EQ(engine.refrigerantLts, 60.0f);
    EXPECT_EQ(engine.GetRefrigerantRefillPrice(), 0);
}

TEST_F(EnginePrices, RepairsResetTheWearAndReArmTheLongFailureTimer) {
    engine.airFilterHs = 500.0f;
    engine.alternatorHs = 500.0f;
    // A failure due in 30 s gives the alternator's repair a timer to clear.
    engine.wearingPart[Engine::kAlternator].timeToNextFailure = 30.0f;
    engine.wearingPart[Engine::kCarter].SetHealth(10.0f);
    engine.lubricantLevel = 20.0f;
    engine.RepairAirFilter();
    engine.RepairAlternator();
    engine.RepairCarter();
    // No Process step runs after the repairs, so the reset wear has to show in RecordHealth at
    // once.
    EXPECT_EQ(engine.RecordHealth(Engine::kAirFilter), 100.0f);
    EXPECT_EQ(engine.RecordHealth(Engine::kAlternator), 100.0f);
    EXPECT_EQ(engine.wearingPart[Engine::kAlternator].timeToNextFailure,
              game::WearingPart::kNoFailurePending);
    EXPECT_EQ(engine.RecordHealth(Engine::kCarter), 100.0f);
    EXPECT_EQ(engine.lubricantLevel, 100.0f) << "the sump's repair fills it";
    EXPECT_EQ(engine.GetAirFilterPrice(), 0.0f);
}
