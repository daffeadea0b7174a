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

// The job: Pine Dairy Co-op to Silver Gulch Market (their first loading
// places), one of the map's shortest deliveries.
constexpr int kFromCheckpoint = 7, kToCheckpoint = 9;

}  // namespace

TEST_F(JobLoop, DeliversACargoFromTheLoadingBayToTheClientAndIsPaid) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    const game::MapJob offer = Accept(kFromCheckpoint, kToCheckpoint);
    ASSERT_EQ(offer.fromCompany, "Pine Dairy Co-op");
    player->profile->money = 1000;
    player->profile->xp = 950;
    const game::GameOptions* options = game::ResourcesManager::Options();
    ASSERT_TRUE(options && options->Licenses.size() >= 2);
    const GearboxKept gearbox;
    player->profile->license = options->Licenses[0].get();
    LoadAtTheBay(job, offer);
    if (HasFatalFailure()) return;
    auto* loading = LoadingBay();
    auto* unloading = UnloadingBay();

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
