// The developer's damage keys reach every engine sub-part and the fluids of a catalogue truck.

#include "TruckOnGroundFixture.h"
#include "game/truck/VehiclaDamageSimulator.h"

namespace {

class DamageSimulator : public TruckOnGround {};

}  // namespace

TEST_F(DamageSimulator, EngineKeysDamageEverySubPartAndDrainTheFluids) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    game::Engine& engine = vehicle->engine;
    game::VehiclaDamageSimulator::DamageEngineParts(*vehicle, 75.0f);
    Frames(1);
    for (int i = 0; i < game::Engine::kRecordCount; ++i)
        EXPECT_NEAR(engine.RecordHealth(static_cast<game::Engine::Record>(i)), 25.0f, 0.5f) << "record " << i;
    game::VehiclaDamageSimulator::SetEngineFluidsLevels(*vehicle, 50.0f);
    EXPECT_NEAR(engine.lubricantLevel, 50.0f, 0.01f);
    EXPECT_NEAR(engine.refrigerantLevel, 50.0f, 0.01f);
}
