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
        engine::Event<Wheel&> start, stop;
        engine::Event<Wheel&, bool> change;
        start += [&](Wheel&) { ++started; };
        change += [&](Wheel&, bool alternative) {
            ++changes;
            EXPECT_TRUE(alternative);
        };
        stop += [&](Wheel&) { ++stopped; };
        MenuTyreInflation inflation({&start, &change, &stop});
        EXPECT_EQ(inflation.Start(wheel, c.target), c.pressure != c.target);
        int steps = 0;
        while (inflation.Step(dt) && steps < 5000) ++steps;
        inflation.Finish();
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

}  // namespace
}  // namespace game::test
