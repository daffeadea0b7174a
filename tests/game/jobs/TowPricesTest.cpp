// The road-assistance prices: a tow by its kilometres, the discount, the roadside services.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/GameOptions.h"
#include "game/jobs/TowPrices.h"

namespace game::test {
namespace {

class TowPricesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.baseTowPrice = 400;
        options.excedentTowPerKmPrice = 6;
        options.towBattPercentPrice = 150;
        options.menuTowBonus = 50;
    }
    GameOptions options;
};

TEST_F(TowPricesTest, ATowCostsItsBaseUpTo200KmAndEachKmBeyond) {
    struct Case {
        int km;
        int price;
    };
    for (const Case& c :
         std::vector<Case>{{0, 400}, {150, 400}, {199, 400}, {200, 400}, {201, 406}, {260, 760}})
        EXPECT_EQ(TowPrices::Tow(c.km, options), c.price) << c.km << " km";
    // A destination absurdly far does not wrap the price round.
    EXPECT_GT(TowPrices::Tow(2000000000, options), 0);
}

TEST_F(TowPricesTest, KilometresComeFromTheStraightLineAtTheMapsScaleWithHalvesToEven) {
    struct Case {
        double worldUnits;
        int km;
    };
    // 40 world units make a kilometre.
    for (const Case& c :
         std::vector<Case>{{0, 0}, {6000, 150}, {8020, 200}, {8060, 202}, {8010, 200}, {8030, 201}})
        EXPECT_EQ(TowPrices::Kilometres(c.worldUnits), c.km) << c.worldUnits;
}

TEST_F(TowPricesTest, TheDiscountAndTheRoadsideServices) {
    EXPECT_EQ(TowPrices::Discounted(1001, 50), 501) << "the cut rounds toward zero";
    EXPECT_EQ(TowPrices::Discounted(400, 0), 400);
    EXPECT_EQ(TowPrices::Roadside(400, options), 600);
    EXPECT_EQ(TowPrices::Roadside(401, options), 601) << "601.5 cut to a whole number";
    // No damaged tyre: the call-out alone. Patches and new tyres carry the work on top.
    EXPECT_EQ(TowPrices::TyreRepair(0, 0, 600), 600);
    EXPECT_EQ(TowPrices::TyreRepair(60, 0, 600), 672);
    EXPECT_EQ(TowPrices::TyreRepair(60, 1000, 0), 1272);
}

}  // namespace
}  // namespace game::test
