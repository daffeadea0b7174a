// The loading zone as a rig drives into its bay: the markers it counts, the park it reports, the
// posts it lights, and the load it hands over.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/jobs/InteractableZone.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/jobs/InteractableZoneParkDescarga.h"
#include "game/jobs/JobEvents.h"
#include "game/jobs/ParkZoneTemplate.h"
#include "game/jobs/ParkingMarkers.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/LevelManager.h"

namespace game::test {
namespace {

using engine::Vector3;

// Moves a rig in and out of a zone built from the template and checks what the zone makes of it:
// the percentage, the full and partial flags, the posts and the effect of loading. The job record
// made in SetUp is shared by the test and the level, so a test can shape it before building its
// zone and later read from it what HandleLoad wrote. Rigs are moved by their transform, and frames
// have to run before the zone's values are read. A last test, outside the fixture, follows a truck
// through a service zone by its enter and exit events.
class ParkZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        job = std::make_shared<CurrentJobSaveData>();
        job->acceptedJob = true;
        job->truck = std::make_shared<TruckSaveData>();
        job->truck->truckSpecsId = "Rigid";
        job->truckLoadWeight = 5000;
        job->trailer = std::make_shared<TrailerSaveData>();
        level = engine::GameObject::Create("Level")->AddComponent<LevelManager>();
        level->currentJobData = job;
        // The event is static and outlives the fixture, while the lambda holds this. The handle is
        // kept so that TearDown can take the listener off before the counter is gone.
        loadedHandle = JobEvents::onTruckLoaded += [this] { ++truckLoadedNews; };
    }
    void TearDown() override {
        JobEvents::onTruckLoaded -= loadedHandle;
        engine::Runtime::Reset();
    }

    // A rig 2.5 m wide and 13 m long with its five markers, held by a kinematic body.
    engine::GameObject* Rig(const Vector3& at) {
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        engine::GameObject* body = engine::GameObject::Create("Body", rig->transform());
        body->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
        body->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(Vector3(2.5f, 3.0f, 13.0f)));
        ParkingMarkers::AddTo(*rig);
        auto* rb = rig->AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity stays where SetPosition puts it, so the frames that run
        // in between do not change which markers are inside.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        // Moves the rig once the body and the markers hang on it, so they go along as children.
        rig->transform()->SetPosition(at);
        return rig;
    }
    InteractableZoneParkCarga* LoadingZone() {
        engine::GameObject* zone = ParkZoneTemplate::Build(true);
        // The cast is unchecked and relies on the true passed to Build, which asks for the loading
        // zone. The unloading zone further down is built with false and cast to its own type.
        return static_cast<InteractableZoneParkCarga*>(ParkZoneTemplate::ZoneOf(*zone));
    }
    // Runs 0.06 s by default, in frames of 0.02 s, so that the triggers get to report a rig that
    // was moved by its transform.
    static void Steps(int n = 3) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // Gathers the posts in marker order, so that one comparison covers the whole pattern and not
    // just the number lit.
    static std::vector<bool> Posts(const InteractableZonePark& zone) {
        std::vector<bool> lit;
        for (int i = 0; i < InteractableZonePark::kMarkers; ++i) lit.push_back(zone.PostLit(i));
        return lit;
    }

    std::shared_ptr<CurrentJobSaveData> job;
    LevelManager* level = nullptr;
    int truckLoadedNews = 0;
    engine::EventHandle loadedHandle;
};

TEST_F(ParkZoneTest, TheRigCountsByItsMarkersAndLightsTheirPosts) {
    InteractableZoneParkCarga* zone = LoadingZone();
    engine::GameObject* rig = Rig(Vector3(0, 0, 40));
    Steps();
    EXPECT_EQ(zone->parkingPercent, 0);
    EXPECT_FALSE(zone->isDisableTrigger) << "an accepted job's loading zone shows";

    struct Case {
        const char* name;
        Vector3 at;
        int percent;
        bool full, partial;
        std::vector<bool> posts;
    };
    const float bay = ParkZoneTemplate::kBayCentre;
    // The cases share one rig and run in order, so each also tests the step from the one before:
    // the first fills an empty bay, the second only loses markers. A marker is worth 20 percent.
    // With the front out, posts 0 and 1 go dark and the three left give 60; with only the front
    // in, those two alone give 40. Shifted to the left, posts 0 and 2 go dark, which is 60 again.
    const std::vector<Case> cases = {
        {"all five in the bay", {0, 0, bay}, 100, true, false, {true, true, true, true, true}},
        {"front sticks out over the head line",
         {0, 0, bay + 8},
         60,
         false,
         true,
         {false, false, true, true, true}},
        {"front two in", {0, 0, bay - 10.5f}, 40, false, true, {true, true, false, false, false}},
        {"left side over the line", {-1.5f, 0, bay}, 60, false, true, {false, true, false, true, true}},
        {"gone", {0, 0, 40}, 0, false, false, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        rig->transform()->SetPosition(c.at);
        Steps();
        EXPECT_EQ(zone->parkingPercent, c.percent) << c.name;
        EXPECT_EQ(zone->isFullParked, c.full) << c.name;
        EXPECT_EQ(zone->isParcialParked, c.partial) << c.name;
        EXPECT_EQ(Posts(*zone), c.posts) << c.name;
        EXPECT_EQ(zone->parkHelper->activeSelf(), !c.full) << c.name << ": the guide hides on a full park";
    }
}

TEST_F(ParkZoneTest, ASixthMarkerSpoilsAFullParkAndItStaysSpoiltWhenItLeaves) {
    InteractableZoneParkCarga* zone = LoadingZone();
    engine::GameObject* rig = Rig(Vector3(0, 0, ParkZoneTemplate::kBayCentre));
    Steps();
    ASSERT_TRUE(zone->isFullParked);
    // Created at the rig's own origin, which stands at the bay's centre, so the extra marker is
    // inside as soon as its trigger exists.
    engine::GameObject* extra = engine::GameObject::Create("ParkMarker_9", rig->transform());
    extra->AddComponent<SecureTriggerDestino>();
    extra->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Steps();
    // Six markers at 20 percent each. The percentage is not capped at 100, and anything above it
    // counts as a partial park.
    EXPECT_EQ(zone->parkingPercent, 120);
    EXPECT_TRUE(zone->isParcialParked);
    EXPECT_FALSE(zone->isFullParked);
    // Takes the sixth marker 60 m ahead of the rig while the other five stay put, so the count
    // falls from 120 to 100 by an exit alone. The flags therefore cannot be worked out from the
    // percentage: 100 goes with a full park when reached by entries, and with a partial one here.
    extra->transform()->SetLocalPosition(Vector3(0, 0, 60));
    Steps();
    EXPECT_EQ(zone->parkingPercent, 100);
    EXPECT_FALSE(zone->isFullParked) << "an exit never makes a full park";
    EXPECT_TRUE(zone->isParcialParked);
}

TEST_F(ParkZoneTest, WithATrailerTheTrucksOwnMarkersDoNotCount) {
    // The job is changed before the zone is built. With 20000 on the trailer and nothing on the
    // truck, the load falls to the trailer alone.
    job->trailer->trailerSpecsId = "Curtain";
    job->trailerLoadWeight = 20000;
    job->truckLoadWeight = 0;
    InteractableZoneParkCarga* zone = LoadingZone();
    // The same place gives 100 percent in the tests above, so the zero comes from whose markers
    // they are and not from where they stand.
    Rig(Vector3(0, 0, ParkZoneTemplate::kBayCentre));
    Steps();
    EXPECT_EQ(zone->loadDistribution, LoadDistribution::OnlyTrailer);
    EXPECT_EQ(zone->parkingPercent, 0) << "these markers are not the trailer's";
}

TEST_F(ParkZoneTest, AFullParkLoadsTheTruckMarksThePerfectParkAndHidesTheZone) {
    InteractableZoneParkCarga* zone = LoadingZone();
    engine::GameObject* rig = Rig(Vector3(0, 0, ParkZoneTemplate::kBayCentre));
    Steps();
    ASSERT_TRUE(zone->isFullParked);
    zone->HandleLoad();
    EXPECT_TRUE(job->hasPerfectParkLoad);
    EXPECT_TRUE(job->truck->isLoaded);
    EXPECT_EQ(truckLoadedNews, 1);
    EXPECT_TRUE(zone->isDisableTrigger);
    EXPECT_FALSE(zone->isFullParked || zone->isParcialParked) << "every stop check ends";
    // The zone hides by lifting its trigger by kHiddenRise above the height it started from; the
    // trigger object itself stays.
    EXPECT_FLOAT_EQ(zone->trigger->center().y, zone->initTriggerHeight.y + InteractableZonePark::kHiddenRise);
    // The raised trigger loses the markers, but a hidden zone does not count exits.
    Steps();
    EXPECT_EQ(zone->parkingPercent, 100);
    // Loading again changes nothing.
    zone->HandleLoad();
    // The count is still one, so a second call on a loaded truck must not announce the load again.
    EXPECT_EQ(truckLoadedNews, 1);
    // Now the rig really drives off, and the percentage still keeps its last value. On a hidden
    // zone it says nothing about who is in the bay.
    rig->transform()->SetPosition(Vector3(0, 0, 60));
    Steps();
    EXPECT_EQ(zone->parkingPercent, 100);
}

TEST_F(ParkZoneTest, APartialParkLoadsWithoutTheParkBonusAndTheUnloadingZoneAppears) {
    InteractableZoneParkCarga* loading = LoadingZone();
    auto* unloading =
        static_cast<InteractableZoneParkDescarga*>(ParkZoneTemplate::ZoneOf(*ParkZoneTemplate::Build(false)));
    // The 60 percent position of the case table above, with the front two markers past the head
    // line.
    Rig(Vector3(0, 0, ParkZoneTemplate::kBayCentre + 8));
    Steps();
    EXPECT_TRUE(unloading->isDisableTrigger) << "nothing aboard to unload yet";
    ASSERT_TRUE(loading->isParcialParked);
    loading->HandleLoad();
    EXPECT_FALSE(job->hasPerfectParkLoad);
    EXPECT_TRUE(job->truck->isLoaded);
    EXPECT_FALSE(unloading->isDisableTrigger) << "the cargo is aboard";
    job->acceptedJob = false;
    JobEvents::onJobFinishAccept.Invoke();
    EXPECT_TRUE(loading->isDisableTrigger) << "a job that is over shows no loading zone";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Without a fixture, the test resets the runtime itself at both ends. Its listeners hold the local
// news list by reference, so they have to come off the static events before the test returns.
TEST(ServiceZoneTest, TheTrucksZoneCheckEntersAndLeavesAndTheFloorMarkHidesMeanwhile) {
    engine::Runtime::Reset();
    InteractableZoneType type;
    ASSERT_TRUE(InteractableZone::KindOfPlaceholder("zona_nafta", type));
    EXPECT_EQ(type, InteractableZoneType::Surtidor);
    // The miss is given the same variable that Build reads next, so the zone's kind also depends
    // on a failed lookup leaving it alone.
    EXPECT_FALSE(InteractableZone::KindOfPlaceholder("publicidad", type));
    engine::GameObject* placeholder = engine::GameObject::Create("zona_nafta");
    InteractableZone* zone = InteractableZone::Build(*placeholder, type);
    EXPECT_FALSE(zone->zoneData.compatibleTypes.empty());

    std::vector<std::string> news;
    engine::EventHandle enter = InteractableZone::OnEnterZone +=
        [&](InteractableZone*) { news.push_back("in"); };
    engine::EventHandle exit = InteractableZone::OnExitZone +=
        [&](InteractableZone*) { news.push_back("out"); };
    engine::GameObject* truck = engine::GameObject::Create("Truck");
    auto* rb = truck->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    // The check hangs below the truck's rigidbody, so moving the truck carries the trigger with
    // it.
    engine::GameObject* check = engine::GameObject::Create("ZoneCheck", truck->transform());
    check->AddComponent<TriggerCheckInteractableZone>();
    check->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    truck->transform()->SetPosition(Vector3(0, 1, 30));
    auto steps = [] {
        for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    };
    steps();
    EXPECT_TRUE(news.empty());
    EXPECT_TRUE(zone->mr->enabled());

    truck->transform()->SetPosition(Vector3(0, 1, 0));
    steps();
    // Three frames inside the zone give a single entry: the event marks the crossing and is not
    // repeated while the truck stays.
    EXPECT_EQ(news, std::vector<std::string>{"in"});
    EXPECT_EQ(InteractableZone::TruckZone(), zone);
    EXPECT_FALSE(zone->mr->enabled()) << "the truck covers the floor mark";

    truck->transform()->SetPosition(Vector3(0, 1, 30));
    steps();
    EXPECT_EQ(news, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(InteractableZone::TruckZone(), nullptr);
    EXPECT_TRUE(zone->mr->enabled());
    InteractableZone::OnEnterZone -= enter;
    InteractableZone::OnExitZone -= exit;
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace game::test
