// The longest haul USA-WEST offers, driven end to end with the player's own loaded rig by the
// scripted driver: coupled and loaded in the bay, out of the yard, along the navigator's route over
// the country roads' grades and bends and the interstate's interchanges, and nose first into the
// client's bay, where the end-of-job screen pays the haul, among the traffic a new player has.
// Fixed steps, headless, no waiting on the clock; the drive takes minutes of processor time, so it
// runs in its own test entry, over three seeds of the traffic's draws.

#include "JobLoopFixture.h"
#include "engine/math/Random.h"
#include "game/core/Settings.h"
#include "game/world/GameMapManager.h"

class LongHaul : public JobLoop, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        // Before the boot: the traffic's draws follow from the seed.
        engine::Random::InitState(GetParam());
        JobLoop::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(LongHaul, LongHaul, ::testing::Values(1, 2, 3));

TEST_P(LongHaul, TheLongestHaulOfTheMapIsDrivenEndToEndLoadedAndPaid) {
    game::SaveEscenario jobs;
    {
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>("USA-WEST_Jobs");
        if (const engine::TextAsset* text = handle.WaitForCompletion())
            engine::FromJsonString(text->text(), jobs, "USA-WEST_Jobs");
        engine::AssetLoader::Release(handle);
    }
    ASSERT_FALSE(jobs.availableJobs.empty());
    const game::MapJob longest = *std::max_element(
        jobs.availableJobs.begin(), jobs.availableJobs.end(),
        [](const game::MapJob& a, const game::MapJob& b) { return a.distance < b.distance; });
    ASSERT_GT(longest.distance, 12000.0f) << "m: a long haul";
    std::printf("The longest haul: %s (%s) to %s (%s), %.0f m\n", longest.fromCompany.c_str(),
                longest.fromRegion.c_str(), longest.toCompany.c_str(), longest.toRegion.c_str(),
                double(longest.distance));

    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    ASSERT_GT(game::Settings::Instance()->gameplay.maxTraffic, 0) << "a new player's traffic";
    const game::MapJob offer = Accept(longest.fromCPId, longest.toCPId);
    player->profile->money = 1000;
    player->profile->xp = 0;
    const game::GameOptions* options = game::ResourcesManager::Options();
    ASSERT_TRUE(options && !options->Licenses.empty());
    player->profile->license = options->Licenses[0].get();
    const GearboxKept gearbox;
    LoadAtTheBay(job, offer);
    if (HasFatalFailure()) return;
    game::InteractableZoneParkDescarga* unloading = UnloadingBay();

    ASSERT_TRUE(StartEngine());
    const std::vector<Vector3> route = RouteToClient(offer);
    ASSERT_GT(route.size(), 100u) << "the navigator's route";
    float metres = 0;
    for (std::size_t i = 1; i < route.size(); ++i) metres += Vector3::Distance(route[i - 1], route[i]);
    EXPECT_GT(metres, 12000.0f) << "m of road";
    // At the driver's 40 km/h with the towns and bends slower, and ten minutes to spare.
    const float limit = metres / (30.0f / 3.6f) + 600.0f;
    float odometer = 0, driven = 0;
    Vector3 last = Map(Truck()->transform()->position());
    const bool arrived = Drive(route, limit, [&] {
        driven += kDt;
        const Vector3 at = Map(Truck()->transform()->position());
        odometer += Vector3::Distance(at, last);
        last = at;
        return unloading->isFullParked;
    });
    ASSERT_TRUE(arrived) << "stopped at " << Map(Truck()->transform()->position()).x << ", "
                         << Map(Truck()->transform()->position()).z << " after " << odometer << " m in " << driven
                         << " of " << limit << " s; gap to traffic " << TrafficGapAhead() << " m, to a red light "
                         << StopLineGapAhead(0) << " m";
    ASSERT_TRUE(StopRig());
    EXPECT_TRUE(unloading->isFullParked) << unloading->parkingPercent;
    EXPECT_GT(odometer, 0.9f * metres) << "m driven";
    EXPECT_TRUE(TrailerOf() && TrailerOf()->isHooked) << "the loaded trailer came all the way";
    std::printf("Driven %.0f m of a %.0f m route in %.0f s\n", double(odometer), double(metres), double(driven));

    int paid = 0;
    EndTheJobAndReadBackTheProfile(1000, options->Licenses[0].get(), /*promoted=*/false, paid);
    EXPECT_GT(paid, 0);
}
