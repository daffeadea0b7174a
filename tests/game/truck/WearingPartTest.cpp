// The random-failure draw at a level start: healthy parts never arm one, worn parts sometimes do,
// always with a countdown of 20 to 179 s.

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "game/truck/WearingPart.h"

namespace game::test {
namespace {

TEST(WearingPartRandomFailure, OnlyWornPartsArmACountdownAndItStaysInItsRange) {
    struct Case {
        float health;  // %
        bool mayArm;
    };
    for (const Case c : {Case{100, false}, Case{75, false}, Case{74, true}, Case{30, true}, Case{1, true}}) {
        SCOPED_TRACE(c.health);
        engine::Random::InitState(7);
        int armed = 0;
        for (int draw = 0; draw < 20000; ++draw) {
            WearingPart part;
            part.health = c.health;
            part.timeToNextFailure = 5.0f;  // a countdown left from the last level goes
            part.ArmRandomFailure();
            if (part.timeToNextFailure == WearingPart::kNoFailurePending) continue;
            ++armed;
            EXPECT_GE(part.timeToNextFailure, 20.0f);
            EXPECT_LE(part.timeToNextFailure, 179.0f);
        }
        if (c.mayArm)
            EXPECT_GT(armed, 0);
        else
            EXPECT_EQ(armed, 0);
    }
}

}  // namespace
}  // namespace game::test
