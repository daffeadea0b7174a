/*
 * Checks that the world is moved back under the truck once it is far from the origin, while
 * positions on the map stay the same. The fixture hands plain objects to the manager and records
 * its two static events. The tests place the rig, let simulated frames pass, then compare
 * transforms with what the events reported. Truck, trailer and walker positions are those of the
 * shifted world; adding back the shift gives the map position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/control/FirstPersonController.h"
#include "game/core/Settings.h"
#include "game/world/RecenterWorldManager.h"

using namespace game;
using engine::Vector3;

namespace {

// The floating origin with a map, a truck and a trailer behind it as plain objects, and the graphics
// settings of the presets (recentre from 700 m, periodic check every 5 s).
class RecenterWorldManagerTest : public ::testing::Test {
  protected:
    // The references are set before Init, and the pause is lifted after it, so the periodic check
    // may run whatever Init leaves in that flag.
    void SetUp() override {
        engine::Runtime::Reset();
        settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
        settings->graphics.autoReduceFlickrByDistance = 700;
        map = engine::GameObject::Create("MapManager")->transform();
        zone = engine::GameObject::Create("zone", map)->transform();
        truck = engine::GameObject::Create("truck")->transform();
        trailer = engine::GameObject::Create("trailer")->transform();
        recenter = engine::GameObject::Create("RecenterWorldManager")->AddComponent<RecenterWorldManager>();
        recenter->mapContainer = map;
        recenter->t_truck = truck;
        recenter->t_trailer = trailer;
        recenter->Init();
        recenter->pauseRecenter = false;
        // The events are static and outlive the fixture, while both lambdas capture this. The
        // handles are kept so that TearDown can unhook them before the fixture goes.
        ended = RecenterWorldManager::onRecenterEnd +=
            [this](const std::string& from) { ends.push_back(from); };
        tried = RecenterWorldManager::onTryRecenter += [this](const Vector3&) { ++tries; };
    }
    void TearDown() override {
        RecenterWorldManager::onRecenterEnd -= ended;
        RecenterWorldManager::onTryRecenter -= tried;
        engine::Runtime::Reset();
    }
    // Runs whole frames of 0.02 s, so 0.5 s is 25 frames and 8 s is 400. The count is cut down to
    // an integer, and anything shorter than one frame runs nothing.
    void Seconds(float s) {
        for (int i = 0; i < int(s / 0.02f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // The map where it was built, nothing shifted yet.
    void Restart() {
        // These sums and the map's own position belong together: left over from an earlier case,
        // they would be added to the next map position. The rig is not moved here, so RigAt has to
        // follow.
        recenter->virtualTruckPosition = Vector3::zero();
        recenter->virtualTrailerPosition = Vector3::zero();
        recenter->currentTrailerOrigin = Vector3::zero();
        map->SetPosition(Vector3::zero());
    }
    // The rig at `x` along the map, the trailer 10 m behind.
    void RigAt(float x) {
        // The heights are not zero, so a recentre that also shifted y would show up.
        truck->SetPosition(Vector3(x, 1.2f, 0));
        trailer->SetPosition(Vector3(x - 10, 1.1f, 0));
    }

    Settings* settings = nullptr;
    engine::Transform *map = nullptr, *zone = nullptr, *truck = nullptr, *trailer = nullptr;
    RecenterWorldManager* recenter = nullptr;
    // The reasons passed on by finished recentres, in order; tries also counts the attempts that
    // moved nothing.
    std::vector<std::string> ends;
    int tries = 0;
    engine::EventHandle ended, tried;
};

TEST_F(RecenterWorldManagerTest, ThePeriodicCheckRecentresFromTheSettingsDistanceOn) {
    struct Case {
        int setting;  // m
        float x;      // m from the origin
        bool recentres;
    };
    // 699 and 700 pin the limit as inclusive. With the setting at 99 the check is off: even at
    // 5000 m not so much as a try is expected.
    const Case cases[] = {{700, 699, false}, {700, 700, true}, {700, 1500, true}, {99, 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        settings->graphics.autoReduceFlickrByDistance = c.setting;
        ends.clear();
        tries = 0;
        Restart();
        RigAt(c.x);
        // Longer than the 5 s period, and still only one end is expected: a further check would
        // find the truck at 0.
        Seconds(8);
        EXPECT_EQ(ends.size(), c.recentres ? 1u : 0u);
        if (c.recentres) {
            EXPECT_FLOAT_EQ(truck->position().x, 0);
            EXPECT_FLOAT_EQ(truck->position().y, 1.2f) << "the height is kept";
            EXPECT_FLOAT_EQ(map->position().x, -c.x);
            EXPECT_FLOAT_EQ(trailer->position().x, -10) << "the trailer stays behind the truck";
            EXPECT_FLOAT_EQ(zone->position().x, -c.x) << "what hangs under the map moves with it";
            EXPECT_FLOAT_EQ(recenter->TruckMapPosition().x, c.x) << "the map position is unchanged";
            EXPECT_FLOAT_EQ(recenter->GetTrailerVirtualPositionForSave().x, c.x - 10);
        } else {
            EXPECT_FLOAT_EQ(truck->position().x, c.x);
            EXPECT_EQ(tries > 0, c.setting >= 100) << "a try that moves nothing is announced";
        }
    }
    // A second recentre adds to the first: map positions stay those of the map.
    settings->graphics.autoReduceFlickrByDistance = 700;
    ends.clear();
    Restart();
    RigAt(800);
    Seconds(8);
    // The rig drives on in the shifted world: 900 there is 800 + 900 = 1700 on the map, and the
    // trailer at 890 there is 800 + 890 = 1690.
    RigAt(900);
    Seconds(8);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FLOAT_EQ(recenter->TruckMapPosition().x, 1700);
    EXPECT_FLOAT_EQ(recenter->GetTrailerVirtualPositionForSave().x, 1690);
}

TEST_F(RecenterWorldManagerTest, AForcedRecentreIgnoresDistanceAndPauseButNeedsATruck) {
    recenter->pauseRecenter = true;
    // 50 m is far below the 700 m limit and the pause is on, so the periodic check cannot be what
    // moves the world here.
    RigAt(50);
    recenter->ForceRecenter("PreFade");
    Seconds(3);
    ASSERT_EQ(ends, std::vector<std::string>{"PreFade"});
    EXPECT_FLOAT_EQ(truck->position().x, 0);
    recenter->t_truck = nullptr;
    recenter->ForceRecenter("again");
    Seconds(3);
    EXPECT_EQ(ends.size(), 1u) << "no truck, no recentre";
}

TEST_F(RecenterWorldManagerTest, GettingInOrOutOfTheTruckRecentresOnlyWhenTheSettingAsksForIt) {
    for (const bool byAction : {false, true}) {
        SCOPED_TRACE(byAction);
        settings->graphics.autoReduceFlickrByAction = byAction;
        ends.clear();
        Restart();
        RigAt(900);
        // Right after a recentre the interval holds the periodic check back.
        recenter->recenterTimer = 0;
        // Both time fields are set again in each round, because the same manager serves both and
        // the second round must start with the timing of the first.
        recenter->lastRecenterTime = engine::Time::fixedTime() - float(recenter->checkRecenterTime);
        FirstPersonController::onExitTruck.Invoke();
        // Shorter than the 5 s period, so at 900 m the round without the setting is not recentred
        // by the periodic check instead.
        Seconds(2.5f);
        if (byAction) {
            ASSERT_EQ(ends, std::vector<std::string>{"OnExitTruck()"});
            EXPECT_FLOAT_EQ(truck->position().x, 0);
        } else {
            EXPECT_TRUE(ends.empty());
            EXPECT_FLOAT_EQ(truck->position().x, 900);
        }
    }
}

TEST_F(RecenterWorldManagerTest, TheMarksShowWhileTheWorldMovesAndTheWalkerMovesWithIt) {
    engine::GameObject* markTruck = engine::GameObject::Create("recenterMarkTruck");
    engine::GameObject* markWalker = engine::GameObject::Create("recenterMarkFirstPerson");
    recenter->recenterMarkTruck = markTruck;
    recenter->recenterMarkFirstPerson = markWalker;
    engine::Transform* walker = engine::GameObject::Create("walker")->transform();
    // The walker hangs under neither the map nor the truck, so it is moved only because the
    // manager knows it. The shift is -300: from x = 305 it comes to 5, with y and z unchanged.
    recenter->firstPersonController = walker;
    RigAt(300);
    walker->SetPosition(Vector3(305, 0.9f, 4));
    recenter->ForceRecenter("test");
    // 25 frames in, the recentre is still under way; the remaining 2.5 s let it finish.
    Seconds(0.5f);
    EXPECT_TRUE(markTruck->activeSelf() && markWalker->activeSelf()) << "shown while the world moves";
    Seconds(2.5f);
    ASSERT_EQ(ends, std::vector<std::string>{"test"});
    EXPECT_FALSE(markTruck->activeSelf() || markWalker->activeSelf()) << "hidden once it has moved";
    EXPECT_FLOAT_EQ(walker->position().x, 5) << "the walker keeps his place beside the truck";
    EXPECT_FLOAT_EQ(walker->position().z, 4);
    EXPECT_FLOAT_EQ(walker->position().y, 0.9f);
}

}  // namespace
