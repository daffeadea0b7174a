// The arithmetic of a held pour: litres toward the capacity, the amount owed, the debit handed out
// step by step, the fuel discount and the counter's start.

#include <gtest/gtest.h>

#include <cmath>

#include "game/workshop/FluidPour.h"

namespace game::test {
namespace {

TEST(FluidPour, StepDebitsAddUpToTheRoundedAmountOwed) {
    struct Case {
        const char* name;
        float start, capacity, unit;  // L, L, money per L
        bool wholeUnits;
        float step;  // L per step
        int steps;
        double owed;  // money after the steps
    };
    const Case cases[] = {
        {"fuel, many small steps", 100, 600, 13, true, 0.37f, 200, 0.37 * 200 * 13},
        {"oil, stops at the capacity", 30, 40, 52, true, 0.6f, 40, 10 * 52},
        {"premium, not rounded", 0, 40, 0.004f, false, 0.25f, 30, 7.5 * 0.004},
        {"already full", 40, 40, 20, true, 1.0f, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FluidPour pour;
        pour.Begin(c.start, c.capacity, c.unit, c.wholeUnits);
        double taken = 0;
        for (int i = 0; i < c.steps; ++i) {
            pour.Pour(c.step);
            const double step = pour.TakeStepDebit();
            EXPECT_GE(step, 0.0) << "a step never gives money back";
            taken += step;
        }
        EXPECT_NEAR(pour.Owed(), c.owed, 1e-3 * (1 + c.owed));
        EXPECT_LE(pour.Total(), c.capacity + 1e-4f);
        if (c.wholeUnits) {
            EXPECT_NEAR(taken, std::nearbyint(pour.Owed()), 1e-9) << "whole units, the sum of the steps";
        } else {
            EXPECT_NEAR(taken, pour.Owed(), 1e-9);
        }
        EXPECT_DOUBLE_EQ(taken, pour.Debited());
    }
}

// A balance notification in the middle of a pour (a job paid, a fine) only changes the balance:
// the litres poured before it are not charged again.
TEST(FluidPour, ABalanceChangedDuringThePourIsNotChargedTwice) {
    FluidPour pour;
    pour.Begin(50, 600, 10, true);
    double balance = 1000;
    for (int i = 0; i < 10; ++i) {
        pour.Pour(1.0f);
        balance -= pour.TakeStepDebit();
    }
    EXPECT_DOUBLE_EQ(balance, 900);
    balance += 500;  // paid elsewhere while the nozzle stays in
    for (int i = 0; i < 10; ++i) {
        pour.Pour(1.0f);
        balance -= pour.TakeStepDebit();
    }
    EXPECT_DOUBLE_EQ(balance, 1300) << "20 litres at 10, and the 500 received";
}

TEST(FluidPour, FuelDiscountAndCounterStart) {
    struct Case {
        int unit, bonus, expected;
    };
    for (const Case c : {Case{13, 25, 10}, Case{13, 0, 13}, Case{20, 10, 18}, Case{7, 50, 4}, Case{1, 99, 1}}) {
        EXPECT_EQ(FluidPour::DiscountedUnitPrice(c.unit, c.bonus), c.expected) << c.unit << " at " << c.bonus;
    }
    EXPECT_FLOAT_EQ(FluidPour::CounterStart(45.5f), 46.0f);
    EXPECT_FLOAT_EQ(FluidPour::CounterStart(44.5f), 44.0f);
    EXPECT_FLOAT_EQ(FluidPour::CounterStart(44.4f), 44.0f);
}

}  // namespace
}  // namespace game::test
