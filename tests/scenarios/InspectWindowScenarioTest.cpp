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

// Both tests here turn on the same fluid limits: the first feeds levels straight to the alert rule
// and needs no level loaded, so it uses no fixture. The second takes the player, the vehicle and
// the level start from CameraScenario, damages the live engine, and walks inspection, repair and
// fluid windows as one chain in which each step relies on the window the step before left open.
class InspectWindowScenario : public CameraScenario {};

}  // namespace

TEST(InspectWindowRules, TheFluidAlertFollowsTheLevelsAndTheOilHealth) {
    // The rows sit on both sides of each limit: oil at 70 with health at 20 stays quiet, while
    // 69.9 oil, 69 coolant or 19.9 health each raises the alert alone, so the limits themselves
    // still count as good.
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
    // Half the oil is under the 70 that the rule above asks for, so this line lights the alert
    // checked below and later gives the refill something to charge for.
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
    // The price is read only after two frames have run since the tap, here and at both refills
    // below.
    Frames(2);
    EXPECT_GT(repair->price, 0.0f) << "a worn radiator has its price";
    EXPECT_EQ(repair->truckPartType, game::TruckPartType::Radiator);
    repair->btnYes->onClick.Invoke();
    EXPECT_EQ(repair->price, 0.0f);
    repair->btnBack->onClick.Invoke();
    EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "Back comes to the inspection again";

    inspect->ShowEngineFluids();
    // The oil with its health and level, and the coolant: each opens its own window.
    ASSERT_EQ(inspect->cards.size(), 2u);
    // Comparing addresses shows that the card listens to this vehicle's own event and not to one
    // of another engine.
    EXPECT_EQ(inspect->cards[0].reading, &vehicle->engine.OnLubricantHealthChanged);
    EXPECT_EQ(inspect->cards[0].level, &vehicle->engine.OnLubricantLevelChanged);
    EXPECT_EQ(inspect->cards[1].part, game::TruckPartType::EngineCoolantLevel);
    inspect->OnClickCard(0);
    game::WindowPartInspect* oil = inspect->FluidWindow();
    ASSERT_NE(oil, nullptr);
    EXPECT_NE(oil, inspect) << "a window of its own over the engine's";
    EXPECT_TRUE(oil->gameObject()->activeSelf());
    EXPECT_FALSE(inspect->gameObject()->activeSelf());
    EXPECT_EQ(oil->specLines.front(), vehicle->engine.lubricantSpecs->brand);
    EXPECT_TRUE(oil->tabTexts.empty());
    ASSERT_EQ(oil->cards.size(), 2u) << "its health, for fresh oil, and its level, for a top-up";
    EXPECT_NE(oil->cards[0].instead, nullptr);
    EXPECT_EQ(oil->cards[1].service, game::RepairRefillType::Refill);
    oil->OnClickCard(1);
    ASSERT_TRUE(repair->gameObject()->activeSelf());
    EXPECT_FALSE(oil->gameObject()->activeSelf());
    Frames(2);
    EXPECT_GT(repair->price, 0.0f) << "half the oil is missing";
    repair->btnYes->onClick.Invoke();
    EXPECT_NEAR(vehicle->engine.lubricantLevel, 100.0f, 0.5f);
    // The live engine and the saved engine data are separate objects, so a refill that reached
    // only one of them would pass one check and fail the other.
    EXPECT_NEAR(game::LevelManager::Instance()->currentVehicleData->engineData->lubricantLevel, 100.0f, 0.5f)
        << "the refill is kept in the record";
    repair->OnClickNo();
    EXPECT_TRUE(oil->gameObject()->activeSelf()) << "the repair's Back returns to the oil";
    EXPECT_EQ(oil->specLines.front(), vehicle->engine.lubricantSpecs->brand);
    // Closing the oil window brings the engine's back and takes the oil window away.
    engine::Ref<engine::GameObject> oilObject = oil->gameObject();
    oil->OnClickClose();
    EXPECT_TRUE(inspect->gameObject()->activeSelf());
    // The reference taken before the close turns false once the object is destroyed, which is
    // checked a frame later. From here the raw pointer `oil` must not be used, and the coolant's
    // window is fetched anew.
    Frames(1);
    EXPECT_FALSE(oilObject) << "the stacked window is gone";

    // The coolant's window: its name, its protection rating and its level.
    vehicle->engine.SetRefrigerantLevel(40.0f);
    inspect->ShowEngineFluids();
    inspect->OnClickCard(1);
    game::WindowPartInspect* coolant = inspect->FluidWindow();
    ASSERT_NE(coolant, nullptr);
    // The whole list is compared, so an extra line would fail here, unlike the oil's check of its
    // first line alone.
    EXPECT_EQ(coolant->specLines, (std::vector<std::string>{vehicle->engine.refrigerantSpecs->Name}));
    ASSERT_EQ(coolant->cards.size(), 1u);
    coolant->OnClickCard(0);
    Frames(2);
    EXPECT_EQ(repair->truckPartType, game::TruckPartType::EngineCoolantLevel);
    EXPECT_GT(repair->price, 0.0f);
    repair->btnYes->onClick.Invoke();
    EXPECT_NEAR(vehicle->engine.refrigerantLevel, 100.0f, 0.5f);
    repair->OnClickNo();
    coolant->OnClickClose();
    EXPECT_TRUE(inspect->gameObject()->activeSelf());
    inspect->OnClickClose();
    // Opening the inspection switched this on, and it must be off again once the last window is
    // closed.
    EXPECT_FALSE(vehicle->shouldNotifyChanges);
}
