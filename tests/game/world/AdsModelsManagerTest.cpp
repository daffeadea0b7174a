// The roadside boards' rules without a map: the steady distances from the view distance, which
// boards are taken back and when none are, and the placeholder swap.

#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/core/Settings.h"
#include "game/world/AdSP.h"
#include "game/world/AdsModelsManager.h"
#include "game/world/InWorldAdsManager.h"
#include "game/world/RoadsideBoardTemplates.h"
#include "game/world/VelkorObjectGame.h"

namespace game::test {
namespace {

using engine::Vector3;

class AdsModelsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
        manager = engine::GameObject::Create("AdsModelsManager")->AddComponent<AdsModelsManager>();
        manager->cameraTransform = engine::GameObject::Create("Camera")->transform();
        manager->truckTransform = engine::GameObject::Create("Truck")->transform();
    }
    void TearDown() override {
        engine::Runtime::Reset();
    }
    // A board standing at a point `at` (flat), facing back along -z.
    CartelGame* Standing(const Vector3& at) {
        auto* point = engine::GameObject::Create("ad_sp")->AddComponent<AdSP>();
        point->transform()->SetPosition(at);
        point->transform()->SetEulerAngles(Vector3(0, 180, 0));
        auto* board = engine::GameObject::Create("board")->AddComponent<CartelGame>();
        manager->EnableAd(*board, *point);
        return board;
    }
    Settings* settings = nullptr;
    AdsModelsManager* manager = nullptr;
};

TEST_F(AdsModelsManagerTest, TheSteadyDistancesFollowTheViewDistanceUpToItsClamp) {
    struct Case {
        int view, min, max, out;
    };
    for (const Case c : {Case{500, 350, 450, 460}, Case{200, 200, 300, 310}, Case{-40, 0, 100, 110}}) {
        SCOPED_TRACE(c.view);
        settings->graphics.maxViewDistance = c.view;
        manager->FirstAdsPopulationOver();
        EXPECT_EQ(manager->spawnMinDistance, c.min);
        EXPECT_EQ(manager->spawnMaxDistance, c.max);
        EXPECT_EQ(manager->outOfRangeDistance, c.out);
        EXPECT_EQ(manager->obstacleDistance, 10);
        EXPECT_NEAR(manager->enableDotThreshold, std::cos(75.0f * 3.14159265f / 180.0f), 1e-6);
        EXPECT_TRUE(manager->hasFirstPopulated);
    }
}

TEST_F(AdsModelsManagerTest, ABoardFarBehindGoesInTheSteadyStateOnlyAndNoneWhileTheCameraLooksAway) {
    struct Case {
        const char* name;
        bool steady;
        float cameraYaw;  // degrees from the truck's heading
        bool firstPerson;
        bool takenBack;
    };
    const Case cases[] = {
        {"first fill: kept until out of range", false, 0, false, false},
        {"steady: 90 m behind goes", true, 0, false, true},
        {"steady, camera turned 60 degrees: kept", true, 60, false, false},
        {"steady, camera turned 40 degrees: goes", true, 40, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->hasFirstPopulated = false;
        manager->outOfRangeDistance = 450;
        if (c.steady) {
            settings->graphics.maxViewDistance = 500;
            manager->FirstAdsPopulationOver();
        }
        manager->cameraTransform->SetEulerAngles(Vector3(0, c.cameraYaw, 0));
        CartelGame* board = Standing(Vector3(0, 0, -90));
        AdSP* point = board->CurrentSpawnPoint.get();
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(point->isOccupied);
        manager->ManagePass();
        const bool gone = board->CurrentSpawnPoint.get() == nullptr;
        EXPECT_EQ(gone, c.takenBack);
        EXPECT_EQ(point->isOccupied, !c.takenBack);
        EXPECT_EQ(board->gameObject()->activeSelf(), !c.takenBack);
        if (!gone) manager->DisableAd(*board);
        EXPECT_TRUE(manager->activeAds.empty());
    }
}

TEST_F(AdsModelsManagerTest, ServedBoardsSwapTheirPlaceholderForTheAdOfItsSizeAndBackfillKeepsIt) {
    const std::vector<std::string> keys = RoadsideBoardTemplates::RegisterAll();
    ASSERT_FALSE(keys.empty());
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::ad_cartel_ruta_publi,
                                           [] { return engine::GameObject::Create("ad_300x250"); });
    manager->adsGos = {keys.front()};  // a board of the 300x250 size
    manager->Init();
    std::vector<CartelGame*> parked = manager->parkedBoards();
    ASSERT_EQ(parked.size(), 1u);
    engine::Transform* ads = parked[0]->transform()->Find("contenedor/ads");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->GetChild(0)->gameObject()->name(), "ads_300x250") << "no service: the board's own panel";
    EXPECT_EQ(ads->childCount(), 1);
    EXPECT_FALSE(parked[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(parked[0]->transform()->position().y, AdsModelsManager::kParkedHeight);

    // What a level built while the service serves does to each board.
    manager->SwapPlaceholder(*parked[0]);
    ASSERT_EQ(ads->childCount(), 1);
    EXPECT_NE(ads->GetChild(0)->gameObject()->name().find(InWorldAdsManager::ad_cartel_ruta_publi), std::string::npos)
        << ads->GetChild(0)->gameObject()->name();
    EXPECT_EQ(ads->GetChild(0)->localScale().x, 6.0f) << "the ad takes the face's size";
}

}  // namespace
}  // namespace game::test
