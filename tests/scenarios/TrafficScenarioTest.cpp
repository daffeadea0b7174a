// Traffic on the shipped USA-WEST as the player meets it: none in the driving school or with the
// traffic amount at 0; otherwise vehicles come in around the camera one at a time, drive their
// lanes on their wheels, keep clear of the player's rig at the start and go back to the pool when
// they are out of range.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "LevelScenarioFixture.h"
#include "game/jobs/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/Settings.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/SemaforoController.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/ui/hud/LiveMessageManager.h"

namespace {

// Starts the level with a chosen amount of traffic and a fixed random draw, and records what the
// traffic manager's events report while the scenarios let game time run. Each scenario calls
// `StartWithTraffic` first, then mostly waits until enough vehicles are running before it measures
// positions, pauses the traffic or stages a crash. The events are static and their handlers write
// into the fixture, so they are added before the level starts, to catch the first spawn, and taken
// off again before the fixture goes.
class TrafficScenario : public LevelScenario {
  protected:
    // The rig, the amount, the handlers and the seed are all in place before `StartLevel`. A
    // failed assertion in here leaves only this method, not the test that called it.
    void StartWithTraffic(int amount, bool tutorial = false) {
        ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
        player->profile->openLevelTutorial = tutorial;
        // A lesson drives the driving school's own job record, here with the player's rig.
        if (tutorial)
            game::TutorialManager::Instance()->currentJob =
                std::make_shared<game::CurrentJobSaveData>(*player->profile->currentJob);
        game::Settings* settings = game::Settings::Instance();
        settings->gameplay.maxTraffic = amount;
        // `+=` gives back the handle that `-=` needs later, so it is kept in the fixture.
        spawnHandle = game::TrafficManager2::onIACarSpawn += [this](int id) {
            spawnFrames.push_back(engine::Time::frameCount());
            spawned.insert(id);
        };
        // Despite its name this event tells that a vehicle went back to the pool, which is why its
        // ids land in `returned`.
        respawnHandle = game::TrafficManager2::onIACarRespawn += [this](int id) { returned.insert(id); };
        // One fixed draw of the traffic, so a failure can be played again: this one sends vehicles
        // out to the range the traffic reaches once the first population is over.
        engine::Random::InitState(kSeed);
        ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    }
    // The handlers hold `this`, so they come off before the base class tears the rest down.
    void TearDown() override {
        game::TrafficManager2::onIACarSpawn -= spawnHandle;
        game::TrafficManager2::onIACarRespawn -= respawnHandle;
        LevelScenario::TearDown();
    }
    static game::TrafficManager2* Traffic() { return game::TrafficManager2::Existing(); }
    static constexpr int kSeed = 12;

    // One entry for each spawn, in order, so two spawns in the same frame stand next to each other
    // as equal numbers.
    std::vector<int64_t> spawnFrames;
    // Sets of ids: a vehicle that comes or goes more than once still counts once.
    std::set<int> spawned, returned;
    engine::EventHandle spawnHandle, respawnHandle;
};

TEST_F(TrafficScenario, NoVehicleInTheDrivingSchoolOrWithTheAmountAtZero) {
    for (bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "driving school" : "amount 0");
        // The driving school gets an amount of 20, so that an empty road there is due to the
        // lesson and not to the setting; the second round tests the setting alone.
        StartWithTraffic(tutorial ? 20 : 0, tutorial);
        Seconds(10);
        ASSERT_NE(Traffic(), nullptr);
        // Stricter than nobody driving: the pool itself has no vehicles in it.
        EXPECT_TRUE(Traffic()->allVehicles.empty());
        EXPECT_EQ(Traffic()->runningCount(), 0);
        EXPECT_TRUE(spawned.empty());
        if (tutorial) {
            engine::SceneManager::LoadScene("Menu");
            Frames(3);
            // The next round overwrites both handles, so the first pair has to be taken off here
            // or it could no longer be removed. The second pair is left to `TearDown`.
            game::TrafficManager2::onIACarSpawn -= spawnHandle;
            game::TrafficManager2::onIACarRespawn -= respawnHandle;
        }
    }
}

TEST_F(TrafficScenario, VehiclesComeInAroundTheCameraOneAFrameAndDriveTheirLanes) {
    StartWithTraffic(10);
    game::TrafficManager2* traffic = Traffic();
    ASSERT_NE(traffic, nullptr);
    ASSERT_EQ(traffic->allVehicles.size(), 10u);
    EXPECT_TRUE(std::any_of(traffic->allVehicles.begin(), traffic->allVehicles.end(), [](const auto& v) {
        return v && v->kindName == "truck" && v->iATrailer;
    })) << "a rig with its trailer among the traffic";
    const auto* level = game::LevelManager::Existing();
    ASSERT_TRUE(level && level->currentVehicleGo);
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 10; }, 30.0f)) << traffic->runningCount();
    // Frames 40, 41, 43 pass; 40, 41, 41 would be found as a neighbouring pair and fail.
    std::vector<int64_t> frames = spawnFrames;
    EXPECT_EQ(std::adjacent_find(frames.begin(), frames.end()), frames.end()) << "at most one spawn a frame";
    // Nobody spawns in the player's way.
    const engine::Vector3 truck = level->currentVehicleGo->transform()->position();
    // Measured once all ten are out and not at each spawn, with a metre of tolerance.
    for (game::IAVehicle* v : traffic->runningVehicles())
        EXPECT_GT((v->transform()->position() - truck).magnitude(), float(traffic->obstacleDistance) - 1.0f);
    std::map<int, engine::Vector3> start;
    for (game::IAVehicle* v : traffic->runningVehicles()) start[v->id] = v->transform()->position();
    Seconds(20);
    int moved = 0, onLane = 0, counted = 0;
    for (game::IAVehicle* v : traffic->runningVehicles()) {
        // Vehicles that came in during the 20 s have no starting place to compare with. Without
        // this line `start[v->id]` would add a zero position for them.
        if (!start.count(v->id)) continue;
        ++counted;
        if ((v->transform()->position() - start[v->id]).magnitude() > 20.0f) ++moved;
        // On its lane means within 1.5 m of the rail and not marked as having lost the track.
        if (std::fabs(v->distanceToRail) < 1.5f && !v->hasMissedTrack) ++onLane;
        EXPECT_GT(v->transform()->position().y, -50.0f) << v->kindName << " fell through the world at (" << v->transform()->position().x << ", "
                                                    << v->transform()->position().z << ") from (" << start[v->id].x << ", "
                                                    << start[v->id].z << "), " << v->fail;
    }
    // With nothing counted both shares below would hold as 0 >= 0, so an empty road has to fail
    // here.
    ASSERT_GT(counted, 0);
    // Shares in whole numbers, at least 60 percent here and 70 percent below. With 7 counted, 5
    // must have moved (50 >= 42), as 4 would give 40. The rest may be waiting at a light or behind
    // another vehicle.
    EXPECT_GE(moved * 10, counted * 6) << moved << " of " << counted << " drove on";
    EXPECT_GE(onLane * 10, counted * 7) << onLane << " of " << counted << " on their rails";
    for (game::IAVehicle* v : traffic->runningVehicles()) {
        // `truck` is still the rig's position from before the 20 s, and 60 m beyond the range are
        // allowed.
        const float d = (v->transform()->position() - truck).magnitude();
        EXPECT_LE(d, float(traffic->outOfRangeDistance) + 60.0f) << "beyond the range it goes back to the pool";
    }
}

TEST_F(TrafficScenario, PausingForTheTowEmptiesTheRoadsAndResumingRefillsThem) {
    StartWithTraffic(6);
    game::TrafficManager2* traffic = Traffic();
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 6; }, 30.0f));
    // A bare behaviour whose only task is to run the pause routine.
    struct Host : engine::Behaviour {};
    auto* host = engine::GameObject::Create("PauseHost")->AddComponent<Host>();
    host->StartCoroutine(traffic->PauseAllTraffic());
    // Asked while the first pause is still under way; the empty routine converts to false.
    EXPECT_FALSE(bool(traffic->PauseAllTraffic())) << "a second pause returns nothing";
    Frames(20);
    EXPECT_EQ(traffic->runningCount(), 0);
    // `returned` holds ids, so this means six different vehicles and not one reported six times.
    EXPECT_GE(returned.size(), 6u) << "every vehicle says it went back";
    // Time in which the manager could bring vehicles in again if the pause did not hold.
    Seconds(3);
    EXPECT_EQ(traffic->runningCount(), 0) << "nothing spawns while paused";
    traffic->ResumeAllTraffic();
    EXPECT_TRUE(Until([&] { return traffic->runningCount() >= 6; }, 30.0f));
}

TEST_F(TrafficScenario, ACarDrivenIntoTheRigDuringAJobMarksTheJobOnceAndShowsTheMessage) {
    // The job has to be in the profile before the level starts, as the crash is marked on it.
    AcceptFirstJob("USA-WEST");
    StartWithTraffic(3);
    game::TrafficManager2* traffic = Traffic();
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 3; }, 30.0f));
    const auto* level = game::LevelManager::Existing();
    ASSERT_TRUE(level && level->currentVehicleGo);
    std::vector<bool> crashes;
    // The handler writes into the local `crashes`, so it is removed right after the passes, before
    // the checks that can end the test early.
    engine::EventHandle crash = game::IAVehicle::onPlayerCrash += [&](bool lost) { crashes.push_back(lost); };
    game::IAVehicle* car = nullptr;
    // Ends with the last running vehicle that has no trailer, since the passes below move a single
    // body by hand.
    for (game::IAVehicle* v : traffic->runningVehicles())
        if (!v->iATrailer) car = v;
    ASSERT_NE(car, nullptr);
    engine::Transform* truck = level->currentVehicleGo->transform();
    // Read once, so that both passes come from the same direction even if the first hit turns the
    // rig. The rig's position is read anew for each pass.
    const engine::Vector3 forward = truck->forward();
    // The same car is sent in twice: from 11 m ahead at 12 m/s it needs under a second to reach
    // the rig, well inside the 2 s. The second hit is there to show that it adds no second
    // message.
    for (int pass = 0; pass < 2; ++pass) {
        car->transform()->SetPosition(truck->position() + forward * 11.0f + engine::Vector3(0, 0.6f, 0));
        car->transform()->SetRotation(engine::Quaternion::LookRotation(-forward));
        car->rb->SetVelocity(-forward * 12.0f);
        Seconds(2.0f);
    }
    game::IAVehicle::onPlayerCrash -= crash;
    // Stops the test here unless there is exactly one entry, so `front()` below has something to
    // read.
    ASSERT_EQ(crashes.size(), 1u) << "one message for one vehicle until it respawns";
    EXPECT_TRUE(crashes.front()) << "it cost the safe-driving bonus";
    EXPECT_TRUE(player->profile->currentJob->HasCrashed);
    EXPECT_TRUE(car->wasCrashedByPlayer);
}

}  // namespace

// Every city junction of USA-WEST gets its lights once the lanes are joined: stop lines on the
// lanes that branch there, one lane's down while the other's is up.
TEST_F(TrafficScenario, TheCityJunctionsOfTheMapGetTheirLights) {
    StartWithTraffic(10);
    game::TrafficManager2* traffic = Traffic();
    ASSERT_NE(traffic, nullptr);
    ASSERT_GE(traffic->trafficLights().size(), 3u) << "USA-WEST's three cities have lit junctions";
    for (const game::SemaforoController* light : traffic->trafficLights()) {
        // Both lanes must have a stop line before `front()` is called on them below.
        ASSERT_FALSE(light->laneA.barriers.empty());
        ASSERT_FALSE(light->laneB.barriers.empty()) << "a junction has a crossing lane";
        for (const auto& line : light->laneA.barriers)
            EXPECT_LT((line->transform()->position() - light->transform()->position()).magnitude(), 30.0f);
        // The first stop line of each lane stands for the whole lane.
        EXPECT_NE(light->laneA.barriers.front()->down, light->laneB.barriers.front()->down)
            << "one lane has green, the other red";
    }
}
