// The engine's inspection window on the player's truck: its lines, a card per sub-part following the
// live part, the fluid alert, and a card's tap handing over to the repair window and back.

#include "CameraScenarioFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PartSaveData.h"
#include "game/ui/framework/UIFactory.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/WindowPartRepairRefill.h"

namespace {

class InspectWindowScenario : public CameraScenario {};

}  // namespace

TEST(InspectWindowRules, TheFluidAlertFollowsTheLevelsAndTheOilHealth) {
    const struct {
        float oil, coolant, health;
        bool alert;
    } cases[] = {{70, 80, 20, false}, {69.9f, 80, 20, true}, {100, 69, 100, true}, {100, 100, 19.9f, true},
                 {100, 100, 100, false}};
    for (const auto& c : cases)
        EXPECT_EQ(game::WindowPartInspect::FluidsNeedAttention(c.oil, c.coolant, c.health), c.alert)
            << c.oil << " " << c.coolant << " " << c.health;
}

TEST_F(InspectWindowScenario, ACardOfTheEngineOpensItsRepairAndBackComesHere) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
    player->profile->money = 100000;
    vehicle->engine.DamageRecord(game::Engine::kRadiator, 30.0f);
    vehicle->engine.lubricantLevel = 50.0f;
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    inspect->Open();
    EXPECT_TRUE(vehicle->shouldNotifyChanges) << "the bars follow the live parts";
    inspect->Display(*game::LevelManager::Instance()->currentVehicleData->engineData);
    ASSERT_EQ(inspect->cards.size(), 9u) << "the engine's nine parts";
    EXPECT_TRUE(inspect->fluidsAlert->activeSelf()) << "the oil is at half";
    EXPECT_EQ(inspect->cards[1].part, game::TruckPartType::Radiator);
    inspect->OnClickCard(1);
    EXPECT_FALSE(inspect->gameObject()->activeSelf());
    game::WindowPartRepairRefill* repair = game::WindowPartRepairRefill::Ensure();
    ASSERT_TRUE(repair->gameObject()->activeSelf());
    Frames(2);
    EXPECT_GT(repair->price, 0.0f) << "a worn radiator has its price";
    EXPECT_EQ(repair->truckPartType, game::TruckPartType::Radiator);
    repair->btnYes->onClick.Invoke();
    EXPECT_EQ(repair->price, 0.0f);
    repair->btnBack->onClick.Invoke();
    EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "Back comes to the inspection again";

    inspect->ShowEngineFluids();
    // Top-ups of oil and coolant, then fresh oil and another coolant from the catalogue.
    ASSERT_EQ(inspect->cards.size(), 4u);
    EXPECT_EQ(inspect->cards[0].part, game::TruckPartType::EngineLubricantLevel);
    EXPECT_EQ(inspect->cards[1].part, game::TruckPartType::EngineCoolantLevel);
    inspect->OnClickCard(0);
    Frames(2);
    EXPECT_GT(repair->price, 0.0f) << "half the oil is missing";
    repair->btnYes->onClick.Invoke();
    EXPECT_NEAR(vehicle->engine.lubricantLevel, 100.0f, 0.5f);
    EXPECT_NEAR(game::LevelManager::Instance()->currentVehicleData->engineData->lubricantLevel, 100.0f, 0.5f)
        << "the refill is kept in the record";
    repair->OnClickNo();
    inspect->OnClickClose();
    EXPECT_FALSE(vehicle->shouldNotifyChanges);
}
