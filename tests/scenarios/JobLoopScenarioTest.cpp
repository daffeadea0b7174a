// A whole job on USA-WEST as the player drives it: the accepted job in the
// profile, the level, the truck backing under its trailer at the loading yard
// and on into the bay, the engine off and the load behind the fader, the drive
// to the client along the route, the unload and the end-of-job screen with its
// pay, experience and licence, and the profile on disk afterwards. Every metre
// is driven through the truck's input by the scripted driver.

#include "JobLoopFixture.h"
#include "game/world/AStarNode.h"
#include "game/world/GPS.h"

namespace {

// The job: Pine Dairy Co-op to Silver Gulch Market, the map's shortest
// delivery.
constexpr int kJobIndex = 38;

}  // namespace

TEST_F(JobLoop, DeliversACargoFromTheLoadingBayToTheClientAndIsPaid) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    const game::MapJob offer = Accept(kJobIndex);
    ASSERT_EQ(offer.fromCompany, "Pine Dairy Co-op");
    // The player left the empty trailer in the loading yard, nose out in line with the bay, its
    // tail just out of the bay, and the truck 3 m ahead of it in the yard's gate.
    const Vector3 bay = offer.fromCheckpointPos;                         // the bay's head, by the dock
    const float out = offer.fromCheckpointRot.y * 3.14159265f / 180.0f;  // heading out of the bay
    const Vector3 outward(std::sin(out), 0, std::cos(out));
    const engine::Quaternion facingOut = engine::Quaternion::Euler(0, offer.fromCheckpointRot.y, 0);
    const Vector3 kingpin = bay + outward * (kGate - 5.5f);
    job.trailer->shouldSpawnFromHome = false;
    job.trailer->loadHooked = false;
    job.trailer->mapPosition->position = kingpin + Vector3(0, 0.3f, 0);
    job.trailer->mapPosition->rotation = facingOut;
    job.truck->shouldSpawnFromHome = false;
    job.truck->mapPosition->position =
        kingpin + outward * (PlateBehindFrontAxle() + 3.0f) + Vector3(0, 1.0f, 0);
    job.truck->mapPosition->rotation = facingOut;
    player->profile->money = 1000;
    player->profile->xp = 950;
    const game::GameOptions* options = game::ResourcesManager::Options();
    ASSERT_TRUE(options && options->Licenses.size() >= 2);
    const GearboxKept gearbox;
    player->profile->license = options->Licenses[0].get();
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(2.0f);

    game::LevelManager* level = game::LevelManager::Existing();
    ASSERT_TRUE(level->loadZone && level->unloadZone);
    auto* loading = level->loadZone->GetComponent<game::InteractableZoneParkCarga>();
    auto* unloading = level->unloadZone->GetComponent<game::InteractableZoneParkDescarga>();
    ASSERT_TRUE(loading && unloading);
    EXPECT_FALSE(loading->isDisableTrigger) << "the loading bay waits for the cargo";
    EXPECT_TRUE(unloading->isDisableTrigger) << "nothing to deliver yet";
    EXPECT_EQ(loading->loadDistribution, game::LoadDistribution::OnlyTrailer);

    input = std::make_shared<game::ScriptedTruckInput>();
    input->held.inputMode = game::ControllerMode::External;
    input->held.gearboxMode = game::GearboxMode::Auto;
    Truck()->SetInputSource(input);
    ASSERT_TRUE(StartEngine());

    // Back under the trailer: the fifth wheel takes the kingpin.
    ASSERT_TRUE(Reverse(
        bay, out, [this] { return TrailerOf()->status == game::ConnectionStatus::Connected; }, 40.0f))
        << "coupled";
    ASSERT_TRUE(StopRig());
    // On back into the bay until all five markers are in.
    ASSERT_TRUE(Reverse(
        bay, out, [&] { return loading->isFullParked; }, 40.0f))
        << loading->parkingPercent << "% parked, trailer "
        << Vector3::Dot(Map(TrailerOf()->transform()->position()) - bay, outward) << " m out of the bay, "
        << Vector3::Dot(Map(TrailerOf()->transform()->position()) - bay, Vector3(outward.z, 0, -outward.x))
        << " m aside";
    ASSERT_TRUE(StopRig());
    EXPECT_EQ(loading->parkingPercent, 100);
    for (int i = 0; i < game::InteractableZonePark::kMarkers; ++i) EXPECT_TRUE(loading->PostLit(i)) << i;
    EXPECT_NE(game::LiveMessageManager::Instance()->ShownText().find("Excellent park"), std::string::npos)
        << game::LiveMessageManager::Instance()->ShownText();
    const int savedMoney = player->profile->money;

    // Engine off: the load behind the fader, its texts at their times.
    LoadBehindTheFader(job, *loading);
    {
        // The navigator heard the load: its target is now the client's yard.
        const game::GPS* gps = game::GPS::OfLevelTruck();
        ASSERT_TRUE(gps && gps->endNode);
        EXPECT_EQ(gps->gpsMode, game::GPSMode::ToJob);
        const Vector3 target = gps->endNode->transform()->position();
        EXPECT_LT(Vector3::Distance(target, level->unloadZone->transform()->position()),
                  Vector3::Distance(target, level->loadZone->transform()->position()));
    }
    EXPECT_FALSE(unloading->isDisableTrigger) << "the client's bay waits";
    EXPECT_EQ(player->profile->money, savedMoney);

    // To the client.
    ASSERT_TRUE(StartEngine());
    const std::vector<Vector3> route = RouteToClient(offer);
    ASSERT_FALSE(route.empty());
    ASSERT_TRUE(Drive(route, 420.0f, [&] { return unloading->isFullParked; }))
        << Map(Truck()->transform()->position()).x;
    ASSERT_TRUE(StopRig());
    EXPECT_TRUE(unloading->isFullParked) << unloading->parkingPercent;
    // The driver signalled his turns on the indicator keys, and the truck showed each side asked for.
    EXPECT_FALSE(signalsAsked.empty()) << "no turn signalled on the way";
    for (const game::TurnSignal side : signalsAsked) EXPECT_EQ(signalsShown.count(side), 1u) << int(side);
    {
        // Nose first into the client's bay, short of its dock.
        const float out = offer.toCheckpointRot.y * 3.14159265f / 180.0f;
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        EXPECT_GT(Vector3::Dot(Map(Truck()->transform()->position()) - offer.toCheckpointPos, outward),
                  -1.5f);
    }
    // The unload and the end-of-job screen, "950 + the job passes 1000"; the profile on disk holds
    // the money.
    int paid = 0;
    EndTheJobAndReadBackTheProfile(1000, options->Licenses[1].get(), /*promoted=*/true, paid);
    EXPECT_GE(paid, 1850);
    EXPECT_TRUE(unloading->isDisableTrigger);
    EXPECT_TRUE(loading->isDisableTrigger);
}
