// The workshop's charge of a priced service: the rounding, the company truck, a player short of
// money, and which services spend the held discount.

#include <gtest/gtest.h>

#include "game/data/Bonus.h"
#include "game/truck/PartPrices.h"
#include "game/workshop/WorkshopCharge.h"

namespace game::test {
namespace {

using Outcome = WorkshopCharge::Outcome;

TEST(WorkshopCharge, ChargesWholeMoneyAndSpendsTheDiscountOnlyOnADiscountedCharge) {
    struct Case {
        const char* name;
        float price;
        bool owned, discounted;
        int balance;
        Outcome outcome;
        int amount;
        bool spends;
    };
    // Halves go to the even neighbour, hence 12.5 to 12 but 13.5 to 14. Rounding comes before the
    // free check, so 0.4 costs nothing and leaves the discount unspent. A balance equal to the
    // price is enough, while 239 against 240 is refused with amount 0 and the discount kept.
    const Case cases[] = {
        {"a discounted repair", 240.0f, true, true, 1000, Outcome::Charged, 240, true},
        {"a full-price repair", 240.0f, true, false, 1000, Outcome::Charged, 240, false},
        {"12.5 rounds to 12", 12.5f, true, false, 1000, Outcome::Charged, 12, false},
        {"13.5 rounds to 14", 13.5f, true, false, 1000, Outcome::Charged, 14, false},
        {"nothing to do", 0.0f, true, true, 1000, Outcome::Free, 0, false},
        {"0.4 is nothing", 0.4f, true, true, 1000, Outcome::Free, 0, false},
        {"a company truck", 240.0f, false, true, 1000, Outcome::Free, 0, false},
        {"short of money", 240.0f, true, true, 239, Outcome::CannotPay, 0, false},
        {"exactly the price", 240.0f, true, true, 240, Outcome::Charged, 240, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkshopCharge::Decision d = WorkshopCharge::Decide(c.price, c.owned, c.discounted, c.balance);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.amount, c.amount);
        EXPECT_EQ(d.spendsDiscount, c.spends);
    }
}

TEST(WorkshopCharge, AFixedServiceTakesTheDiscountInWholeMoney) {
    Bonus bonus;
    // Holding a Bonus is not enough: the 20 percent counts only once discountTaller is set, and a
    // null bonus means full price.
    EXPECT_FLOAT_EQ(WorkshopCharge::ServicePrice(500, &bonus, 20), 500.0f);
    EXPECT_FLOAT_EQ(WorkshopCharge::ServicePrice(500, nullptr, 20), 500.0f);
    bonus.discountTaller = true;
    EXPECT_FLOAT_EQ(WorkshopCharge::ServicePrice(500, &bonus, 20), 400.0f);
    // The division is in whole numbers: 4995 / 100 is 49, so the price is 284, where cutting
    // 283.05 would give 283.
    EXPECT_FLOAT_EQ(WorkshopCharge::ServicePrice(333, &bonus, 15), 284.0f) << "333 - 4995 / 100";
    // The parts' repairs: the missing health's share, the discount off, truncated.
    EXPECT_FLOAT_EQ(PartPrices::Repair(90.0f, 1000.0f, false, 20), 100.0f);
    // Half the health is missing, so 500 of the 1000, less 20 percent, leaves 400.
    EXPECT_FLOAT_EQ(PartPrices::Repair(50.0f, 1000.0f, true, 20), 400.0f);
    // At full health the missing share is zero, so the price is zero with or without the discount.
    EXPECT_FLOAT_EQ(PartPrices::Repair(100.0f, 1000.0f, true, 20), 0.0f);
}

}  // namespace
}  // namespace game::test
