// The roadside boards' rules without a map: the steady distances from the view distance, which
// boards are taken back and when none are, and the placeholder swap.

#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/Settings.h"
#include "game/world/AdSP.h"
#include "game/world/AdsModelsManager.h"
#include "game/world/InWorldAdsManager.h"
#include "game/world/RoadsideBoardTemplates.h"
#include "game/truck/TruckLayers.h"
#include "game/world/VelkorObjectGame.h"

namespace game::test {
namespace {

using engine::Vector3;

// Camera and truck both start at the origin heading +z, so a board's z is its distance ahead of
// the truck, or behind it when negative. Init is left to the test that needs it; elsewhere the
// manager's steps are called directly, which is why the two transforms are set by hand.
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
        // EnableAd ties the pair together: afterwards the board holds the point in
        // CurrentSpawnPoint and the point reads as occupied.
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
    // The least distance is the view distance held between 0 and 350; the greatest lies 100 beyond
    // it and the take-back distance 10 beyond that. So 500 gives 350, 450, 460, while -40 is
    // raised to 0 and gives 0, 100, 110.
    for (const Case c : {Case{500, 350, 450, 460}, Case{200, 200, 300, 310}, Case{-40, 0, 100, 110}}) {
        SCOPED_TRACE(c.view);
        settings->graphics.maxViewDistance = c.view;
        manager->FirstAdsPopulationOver();
        EXPECT_EQ(manager->spawnMinDistance, c.min);
        EXPECT_EQ(manager->spawnMaxDistance, c.max);
        EXPECT_EQ(manager->outOfRangeDistance, c.out);
        EXPECT_EQ(manager->obstacleDistance, 10);
        // The threshold is the cosine of 75 degrees, about 0.259, not the angle itself.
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
    // The last two rows place the limit on the camera's turn somewhere between 40 and 60 degrees.
    const Case cases[] = {
        {"first fill: kept until out of range", false, 0, false, false},
        {"steady: 90 m behind goes", true, 0, false, true},
        {"steady, camera turned 60 degrees: kept", true, 60, false, false},
        {"steady, camera turned 40 degrees: goes", true, 40, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have left the steady state on, so it is cleared first. The board
        // stands 90 m away, within both the 450 set here and the 460 that FirstAdsPopulationOver
        // gives for a view of 500, so distance alone takes no board back in these rows.
        manager->hasFirstPopulated = false;
        manager->outOfRangeDistance = 450;
        if (c.steady) {
            settings->graphics.maxViewDistance = 500;
            manager->FirstAdsPopulationOver();
        }
        manager->cameraTransform->SetEulerAngles(Vector3(0, c.cameraYaw, 0));
        CartelGame* board = Standing(Vector3(0, 0, -90));
        // The point is kept in a local because a board taken back lets go of it, and its occupied
        // flag still has to be read.
        AdSP* point = board->CurrentSpawnPoint.get();
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(point->isOccupied);
        manager->ManagePass();
        const bool gone = board->CurrentSpawnPoint.get() == nullptr;
        EXPECT_EQ(gone, c.takenBack);
        // Taking a board back undoes three things together: the link, the point's flag and the
        // board's active state. A point left occupied would not be offered again.
        EXPECT_EQ(point->isOccupied, !c.takenBack);
        EXPECT_EQ(board->gameObject()->activeSelf(), !c.takenBack);
        // A kept board is put away by hand, so that the next row starts with no active ad.
        if (!gone) manager->DisableAd(*board);
        EXPECT_TRUE(manager->activeAds.empty());
    }
}

TEST_F(AdsModelsManagerTest, OnlyFreeReachablePointsThatFaceTheTruckAndStandClearAreOffered) {
    // The camera at the origin, the truck heading +z; a point faces back along -z unless told.
    struct Case {
        const char* name;
        Vector3 at;
        // Facing is judged against the truck's heading, not the direction to the truck: the row at
        // z -200 with yaw 180 points away from the origin and is still offered, while yaw 0 at z
        // 150 is not.
        float yaw;  // degrees
        bool offered;
    };
    // Rows are matched to points by index, and rows 7, 8, 9 and 11 are altered by number further
    // down, so a new row belongs at the end.
    const Case cases[] = {
        {"ahead, facing the truck", Vector3(5, 0, 200), 180, true},
        {"behind, facing the truck", Vector3(-5, 0, -200), 180, true},
        {"beyond the search radius", Vector3(0, 0, 420), 180, false},
        {"its trigger just inside the radius", Vector3(0, 0, 400.3f), 180, true},
        {"its trigger just outside the radius", Vector3(0, 0, 401), 180, false},
        {"nearer than the least distance", Vector3(0, 0, 20), 180, false},
        {"facing the way the truck goes", Vector3(0, 0, 150), 0, false},
        {"occupied", Vector3(10, 0, 100), 180, false},
        {"on another layer", Vector3(-10, 0, 100), 180, false},
        {"its collider off", Vector3(20, 0, 100), 180, false},
        {"a wall beside it", Vector3(-20, 0, 100), 180, false},
        {"switched off with its part", Vector3(30, 0, 100), 180, false},
    };
    std::vector<AdSP*> points;
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create(c.name);
        go->SetLayer(TruckLayers::Layer(AdSP::kLayer));
        go->transform()->SetPosition(c.at);
        go->transform()->SetEulerAngles(Vector3(0, c.yaw, 0));
        auto* point = go->AddComponent<AdSP>();
        // The box keeps its default size, on which the rows at 400.3 and 401 depend: the trigger's
        // reach, not the point's own position, settles them.
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetCenter(Vector3(0, 0.5f, 0));
        box->SetIsTrigger(true);
        points.push_back(point);
    }
    points[7]->isOccupied = true;
    points[8]->gameObject()->SetLayer(0);
    points[9]->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    engine::GameObject* wall = engine::GameObject::Create("wall");
    // The wall is 1 deep around z 104, so its near face is at 103.5 and leaves 3.5 m to the point
    // at z 100.
    wall->transform()->SetPosition(Vector3(-20, 2, 104));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 4, 1));
    points[11]->gameObject()->SetActive(false);
    // No frame runs between placing the objects and asking, so the colliders' new places are
    // handed to the physics here; the search could otherwise work from stale ones.
    engine::Physics::SyncTransforms();
    const std::vector<AdSP*>& offered = manager->GetAvailablesSPs(Vector3::zero(), Vector3(0, 0, 1));
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(std::find(offered.begin(), offered.end(), points[i]) != offered.end(), cases[i].offered)
            << cases[i].name;
}

TEST_F(AdsModelsManagerTest, ServedBoardsSwapTheirPlaceholderForTheAdOfItsSizeAndBackfillKeepsIt) {
    const std::vector<std::string> keys = RoadsideBoardTemplates::RegisterAll();
    // Calling front() on an empty list is undefined, so the test stops here if nothing was
    // registered.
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
    // One child means the panel was removed and not merely covered; the assertion also guards the
    // GetChild(0) calls below.
    ASSERT_EQ(ads->childCount(), 1);
    EXPECT_NE(ads->GetChild(0)->gameObject()->name().find(InWorldAdsManager::ad_cartel_ruta_publi), std::string::npos)
        << ads->GetChild(0)->gameObject()->name();
    // The template sets no scale of its own, so the 6 comes from the swap.
    EXPECT_EQ(ads->GetChild(0)->localScale().x, 6.0f) << "the ad takes the face's size";
}

}  // namespace
}  // namespace game::test
