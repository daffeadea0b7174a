// A catalogue truck's engine on the test ground: a cracked sump drains the oil, the pressure goes,
// the rings wear out and the engine stops with the message; a healthy engine warms up and its
// thermostat holds the coolant between 80 and 90 degrees.

#include <algorithm>

#include "TruckScenarioFixture.h"

namespace {

constexpr const char* kTractor = "Kordane_K420";

class EngineFluids : public TruckScenario {};

}  // namespace

TEST_F(EngineFluids, ACrackedSumpDrainsTheOilAndTheEngineSeizes) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    game::Engine& engine = vehicle->engine;
    Seconds(5.0f);
    EXPECT_GT(engine.lubricantPress, 1.5f) << "oil pressure at idle";
    const float ringsBefore = engine.RecordHealth(game::Engine::kRings);
    EXPECT_GT(ringsBefore, 99.0f);

    engine.DamageRecord(game::Engine::kCarter, 100.0f);
    ASSERT_EQ(engine.RecordHealth(game::Engine::kCarter), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return engine.lubricantLevel <= 0.0f; }, 60.0f))
        << engine.lubricantLevel << " %";
    Seconds(1.0f);
    EXPECT_LT(engine.lubricantPress, 0.1f) << "no oil, no pressure";
    // Rings that last a truck's life go in some minutes without oil.
    ASSERT_TRUE(RunUntil([&] { return !engine.isOn; }, 720.0f))
        << "rings at " << engine.RecordHealth(game::Engine::kRings) << " %";
    EXPECT_LE(engine.RecordHealth(game::Engine::kRings), 0.0f);
    const auto told =
        std::find_if(messages.shown.begin(), messages.shown.end(),
                     [](const ShownMessages::Message& m) { return m.textId == "engine_damaged"; });
    ASSERT_NE(told, messages.shown.end()) << "the player is told";
    EXPECT_NE(told->text.find("Engine damaged"), std::string::npos) << told->text;
    // A seized engine does not keep running: tried again, it stops at once.
    input->Press(Request::StartEngine);
    Seconds(1.0f);
    input->Press(Request::StartEngine);
    Seconds(4.0f);
    EXPECT_FALSE(engine.isOn);
}

TEST_F(EngineFluids, AHealthyEngineWarmsUpAndItsThermostatHoldsTheCoolant) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    game::Engine& engine = vehicle->engine;
    const float cold = engine.refrigerantTemp;
    EXPECT_LT(cold, 40.0f);
    ASSERT_TRUE(RunUntil([&] { return engine.isThermostatOpen; }, 600.0f)) << engine.refrigerantTemp;
    EXPECT_GT(engine.refrigerantTemp, 90.0f);
    float lowest = 1000.0f, highest = 0.0f;
    for (int i = 0; i < static_cast<int>(300.0f / kDt); ++i) {
        Frames(1);
        lowest = std::min(lowest, engine.refrigerantTemp);
        highest = std::max(highest, engine.refrigerantTemp);
    }
    EXPECT_GT(lowest, 78.0f);
    EXPECT_LT(highest, 92.0f);
    EXPECT_GT(engine.RecordHealth(game::Engine::kRings), 99.0f) << "a healthy engine barely wears";
    EXPECT_TRUE(engine.isOn);
}
