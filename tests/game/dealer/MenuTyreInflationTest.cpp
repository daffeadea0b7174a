// Inflating and deflating a menu tyre: it reaches its pressure and stops, also a tyre still kept as
// a pressure and one whose template says it is at another temperature.

#include <gtest/gtest.h>

#include <cmath>

#include "game/dealer/MenuTyreInflation.h"
#include "game/truck/Wheel.h"

namespace game::test {
namespace {

TEST(MenuTyreInflation, EveryTyreReachesItsPressureAndStops) {
    struct Case {
        const char* name;
        bool migrated;
        float pressure;     // PSI held before
        float temperature;  // °C on the wheel
        float target;       // PSI
    };
    const Case cases[] = {
        {"a kept volume, up", true, 80, 20, 110},
        {"a kept volume, down", true, 110, 20, 60},
        {"kept as a pressure, up", false, 70, 20, 110},
        {"kept as a pressure, down", false, 120, 20, 90},
        {"a template at 0 degrees", false, 70, 0, 110},
        {"a template at 35 degrees", true, 80, 35, 110},
        {"already there", true, 110, 20, 110},
    };
    constexpr float dt = 1.0f / 50.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel wheel;
        wheel.hasMigredFromPressureToVolume = c.migrated;
        wheel.temperature = c.temperature;
        wheel.airPressure = c.pressure;
        wheel.airVolume = c.migrated ? c.pressure / (20 * 0.275f) : 20.0f;
        int started = 0, changes = 0, stopped = 0;
        auto a = MenuTyreInflation::OnTyreAirStartChange += [&](Wheel&) { ++started; };
        auto b = MenuTyreInflation::OnTyreAirChange += [&](Wheel&, bool alternative) {
            ++changes;
            EXPECT_TRUE(alternative);
        };
        auto d = MenuTyreInflation::OnTyreAirStopChange += [&](Wheel&) { ++stopped; };
        MenuTyreInflation inflation;
        inflation.Start(wheel, c.target);
        int steps = 0;
        while (inflation.Step(dt) && steps < 5000) ++steps;
        MenuTyreInflation::OnTyreAirStartChange -= a;
        MenuTyreInflation::OnTyreAirChange -= b;
        MenuTyreInflation::OnTyreAirStopChange -= d;
        EXPECT_FALSE(inflation.IsInflatingTyre());
        EXPECT_LT(steps, 1000) << "it ends";
        EXPECT_EQ(started, 1);
        EXPECT_EQ(stopped, 1);
        // Within one step's change of the target, on the near side of it.
        EXPECT_NEAR(wheel.airPressure, c.target, 0.4f * 20 * 0.275f + 1e-3f);
        EXPECT_NEAR(wheel.airPressure, MenuTyreInflation::PressureOf(wheel.airVolume), 1e-3f);
        EXPECT_TRUE(wheel.hasMigredFromPressureToVolume);
        if (c.pressure == c.target) EXPECT_EQ(changes, 0) << "only the start and the stop";
    }
}

TEST(MenuTyreInflation, ATargetNoTyreCanHoldEndsAfterItsStepsWithTheAirItHas) {
    Wheel wheel;
    wheel.airVolume = 1;
    MenuTyreInflation inflation;
    inflation.Start(wheel, -10);
    int steps = 0;
    while (inflation.Step(0.02f)) ++steps;
    EXPECT_EQ(steps, MenuTyreInflation::kMaxSteps);
    EXPECT_GE(wheel.airVolume, 0.0f);
    EXPECT_FALSE(inflation.IsInflatingTyre());
}

// Stopped halfway the tyre keeps the air it took and reads it; abandoned (its vehicle went) the
// inflation ends without reaching for the tyre. Both announce the end once, so the pump stops.
TEST(MenuTyreInflation, AStoppedOrAbandonedInflationEndsOnceWhereItStands) {
    for (const bool abandoned : {false, true}) {
        SCOPED_TRACE(abandoned ? "abandoned" : "stopped");
        Wheel wheel;
        wheel.airVolume = 60.0f / MenuTyreInflation::PressureOf(1.0f);
        wheel.airPressure = 60.0f;
        int stopped = 0;
        Wheel* told = nullptr;
        auto d = MenuTyreInflation::OnTyreAirStopChange += [&](Wheel& w) {
            ++stopped;
            told = &w;
        };
        MenuTyreInflation inflation;
        inflation.Start(wheel, 110);
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(inflation.Step(0.02f));
        const float volume = wheel.airVolume;
        if (abandoned)
            inflation.Abandon();
        else
            inflation.Stop();
        inflation.Abandon();  // a second end says nothing
        MenuTyreInflation::OnTyreAirStopChange -= d;
        EXPECT_FALSE(inflation.IsInflatingTyre());
        EXPECT_FALSE(inflation.Step(0.02f));
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(wheel.airVolume, volume);
        EXPECT_GT(wheel.airVolume, 60.0f / MenuTyreInflation::PressureOf(1.0f));
        if (abandoned) {
            EXPECT_NE(told, &wheel);
        } else {
            EXPECT_EQ(told, &wheel);
            EXPECT_FLOAT_EQ(wheel.airPressure, MenuTyreInflation::PressureOf(volume));
        }
    }
}

}  // namespace
}  // namespace game::test
