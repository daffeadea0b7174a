// The world marker that shows the driver on foot where to walk: it bobs between its limits, turning
// at each, and its step is the editor's speed held within 0..1.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/ui/hud/PlayerPoint.h"

namespace game::test {
namespace {

class PlayerPointTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        point = PlayerPoint::Create(engine::GameObject::Create("Area")->transform());
    }
    void TearDown() override { engine::Runtime::Reset(); }
    float Height() const { return point->arrow->localPosition().y; }
    PlayerPoint* point = nullptr;
};

TEST_F(PlayerPointTest, ASpeedAboveOneJumpsToEachLimitAndTurnsThere) {
    point->speed = 5.0f;
    point->FixedUpdate();
    EXPECT_FLOAT_EQ(Height(), point->topLimit);
    EXPECT_TRUE(point->isGoingUp);
    point->FixedUpdate();  // at the top: turns
    EXPECT_FALSE(point->isGoingUp);
    point->FixedUpdate();
    EXPECT_FLOAT_EQ(Height(), point->bottomLimit);
    point->FixedUpdate();
    EXPECT_TRUE(point->isGoingUp);
}

TEST_F(PlayerPointTest, ANegativeSpeedHoldsTheArrowStill) {
    point->speed = -0.5f;
    const float start = Height();
    for (int i = 0; i < 50; ++i) point->FixedUpdate();
    EXPECT_FLOAT_EQ(Height(), start);
}

TEST_F(PlayerPointTest, TheEditorSpeedBobsWithinTheLimitsAndTurnsAtBoth) {
    float low = Height(), high = Height();
    int turns = 0;
    bool up = point->isGoingUp;
    for (int i = 0; i < 1000; ++i) {
        point->FixedUpdate();
        low = std::min(low, Height());
        high = std::max(high, Height());
        if (point->isGoingUp != up) ++turns;
        up = point->isGoingUp;
    }
    EXPECT_GE(low, point->bottomLimit);
    EXPECT_LE(high, point->topLimit);
    EXPECT_LT(low, point->bottomLimit + 0.03f);
    EXPECT_GT(high, point->topLimit - 0.03f);
    EXPECT_GE(turns, 4);
}

}  // namespace
}  // namespace game::test
