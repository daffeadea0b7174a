// The tow panel where the map gives it nothing to tow to, and how it finds a building's spawn points.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/Bonus.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/hud/UITow.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

class UITowTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        player->Init();
        tow = UITow::Build(UICanvas::Create("HUD", 10)->transform(), {});
    }
    UITow* tow = nullptr;
};

TEST_F(UITowTest, WithNoWorkshopOrGasStationATowIsRefusedAndNothingIsCharged) {
    profile().money = 1000;
    profile().bonus->discountTow = true;
    tow->Open();
    EXPECT_FALSE(tow->truckTallerMain);
    EXPECT_EQ(tow->tallerCost->text(), "-");
    for (engine::Button* button : {tow->buttonTaller.get(), tow->buttonFuel.get()}) {
        button->onClick.Invoke();
        EXPECT_EQ(LiveMessageManager::Instance()->ShownText(),
                  "The towing service is not available right now.");
        LiveMessageManager::Instance()->Close();
    }
    EXPECT_EQ(profile().money, 1000);
    EXPECT_TRUE(profile().bonus->discountTow) << "kept for a service that can be paid";
}

TEST_F(UITowTest, TheSpawnPointsOfABuildingAndTheFallbackToTheBuildingItself) {
    engine::GameObject* building = engine::GameObject::Create("taller_mecanico_ruta");
    engine::Transform* root = building->transform();
    engine::Transform* container = engine::GameObject::Create("contenedor", root)->transform();
    engine::Transform* spawns = engine::GameObject::Create("spawns", container)->transform();
    engine::Transform* truck = engine::GameObject::Create("spawn_truck1", spawns)->transform();
    engine::Transform* zone = engine::GameObject::Create("zona_taller", container)->transform();
    // From the building, from one of its spawn points, from a child a little way down.
    EXPECT_EQ(UITow::ResolveEdificioRoot(root), root);
    EXPECT_EQ(UITow::ResolveEdificioRoot(truck), root);
    EXPECT_EQ(UITow::ResolveEdificioRoot(zone), root);
    EXPECT_EQ(UITow::ResolveEdificioRoot(nullptr), nullptr);
    // The trailer's point is missing: the building stands in for it.
    const auto [main, secondary] = UITow::GetSpawnPair(root);
    EXPECT_EQ(main, truck);
    EXPECT_EQ(secondary, root);
    const auto [none, alsoNone] = UITow::GetSpawnPair(nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(alsoNone, nullptr);
}

}  // namespace
}  // namespace game::test
