// What the player sees of a job's two ends on USA-WEST: the rig standing in the loading bay with the
// bay's marker posts lit, and the end-of-job screen after its reveal.

#include <cmath>

#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/truck/TruckTemplates.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/jobs/UIJobFinish.h"

class JobZoneScreenshot : public LevelPictureScenario {};

TEST_F(JobZoneScreenshot, TheLoadingBayLightsItsPostsAndTheEndOfJobScreenShowsThePay) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    const std::optional<game::SaveCheckpoint> from = TakeLoadingPlace(job, "USA-WEST");
    ASSERT_TRUE(from);
    job.fromRegion = from->cityName;
    job.toRegion = "Mesa Blanca";
    job.payment = 2480.0f;
    job.pointsXP = 160.0f;
    job.timeLimitSeconds = 1800;
    job.trailerLoadWeight = 21000;
    // The player parked the coupled rig in the bay, nose out, trailer to the dock.
    const engine::Vector3 outward = ParkCoupledRig(job, *from, kTractor);
    player->SaveProfile();
    ASSERT_TRUE(StartLevelUndrawn());
    ASSERT_TRUE(returnedWith.empty()) << returnedWith.front();
    Seconds(3.0f);
    game::LevelManager* level = game::LevelManager::Existing();
    ASSERT_TRUE(level->loadZone);
    auto* zone = level->loadZone->GetComponent<game::InteractableZoneParkCarga>();
    ASSERT_NE(zone, nullptr);
    std::printf("parked: %d %% in the bay, posts %d%d%d%d%d\n", zone->parkingPercent, zone->PostLit(0),
                zone->PostLit(1), zone->PostLit(2), zone->PostLit(3), zone->PostLit(4));
    EXPECT_GE(zone->parkingPercent, 60) << "the rig stands in the bay";
    // As the player sees the bay on foot, from beside its tail.
    const auto* recenter = game::RecenterWorldManager::Existing();
    const engine::Vector3 right(outward.z, 0, -outward.x);
    const engine::Vector3 eye = from->pos + outward * 24.0f + right * 7.0f + engine::Vector3(0, 4.5f, 0);
    const engine::Vector3 look = from->pos + outward * 8.0f + engine::Vector3(0, 1.0f, 0);
    engine::GameObject* viewer = engine::GameObject::Create("BayViewer");
    viewer->transform()->SetPosition(eye - recenter->virtualTruckPosition);
    viewer->transform()->LookAt(look - recenter->virtualTruckPosition);
    auto* bayCamera = viewer->AddComponent<engine::Camera>();
    bayCamera->SetFieldOfView(60.0f);
    ASSERT_TRUE(Shoot("job_loading_bay.png", bayCamera));
    engine::Object::Destroy(viewer);

    // The delivery's end, as the unload sequence opens it.
    auto* hub = game::UIManager::Instance();
    hub->enablePuntualityBonus = hub->enableSafeBonus = hub->enableRespectBonus = true;
    hub->enablePerfectLoadBonus = true;
    game::UIJobFinish* screen = game::UIJobFinish::Instance();
    screen->ShowRewards();
    ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 10.0f));
    ASSERT_TRUE(Shoot("job_finish_pay.png"));
    screen->OnClickReward();
    ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
    ASSERT_TRUE(Shoot("job_finish_experience.png"));
    EXPECT_GT(player->profile->money, 2480);
}
