/*
 * Runs the weather on a test day and checks the choice of weather, storms, rain, roof detection
 * and temperature. Each test first edits the shared profile, then calls Start(), which initialises
 * the weather before the day cycle, and then steps frames of a thirtieth of a second. Roofs reach
 * the weather either by direct calls to its counter or through the truck's sensor, which finds
 * trigger boxes in the physics scene. The random parts are checked against ranges, so no seed is
 * needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Settings.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/DayCycle.h"
#include "game/world/DayProfiles.h"
#include "game/world/UnderRoofDetection.h"
#include "game/world/WeatherManager.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The weather with every day profile replaced by one test day, so the random pick does not matter.
class WeatherManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
        settings->graphics.rainMaxParticles = 120;
        engine::GameObject* go = engine::GameObject::Create("DayCycle");
        day = go->AddComponent<DayCycle>();
        weather = go->AddComponent<WeatherManager>();
        profile = DayProfiles::Stormy();
        // All four kinds of day point to the same object, so an edit to profile reaches whichever
        // day is picked.
        day->sunnyDay = day->cloudyDay = day->rainnyDay = day->stormyDay = profile;
    }
    void TearDown() override {
        engine::RenderSettings::Reset();
        engine::Runtime::Reset();
    }
    // Kept out of SetUp so that a test can change the profile before anything is initialised from
    // it.
    void Start() {
        weather->Init();
        day->Init();
    }
    static void Seconds(float s) {
        // Adding a half rounds to the nearest whole frame: 0.1 s gives 3 frames even if the
        // division lands just under 3.
        for (int i = 0; i < int(s / kFrame + 0.5f); ++i) engine::PlayerLoop::RunFrame(kFrame);
    }

    Settings* settings = nullptr;
    DayCycle* day = nullptr;
    WeatherManager* weather = nullptr;
    std::shared_ptr<DayAsset> profile;
};

TEST_F(WeatherManagerTest, TodaysWeatherComesFromTheModeTheDevelopmentSettingAndTwoDraws) {
    struct Case {
        bool tutorial, development;
        WeatherType dev;
        int r, coin;
        WeatherType expected;
    };
    using W = WeatherType;
    const Case cases[] = {
        {true, true, W::Stormy, 3, 1, W::Cloudy},       // lessons are always cloudy
        {false, true, W::Rainy, 50, 1, W::Rainy},       // a fixed development weather wins
        {false, false, W::Rainy, 50, 0, W::Sunny},      // but only in a development build
        {false, true, W::Aleatory, 9, 1, W::Stormy},    // r under 10: the coin picks storm or rain
        {false, false, W::Aleatory, 0, 0, W::Rainy},    //
        {false, false, W::Aleatory, 10, 1, W::Cloudy},  // otherwise cloud or sun
        {false, false, W::Aleatory, 99, 0, W::Sunny},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeatherManager::PickWeather(c.tutorial, c.development, c.dev, c.r, c.coin), c.expected)
            << "r " << c.r << " coin " << c.coin;
    // Over many drives: about one in twenty rainy and one in twenty stormy.
    int wet = 0;
    // Goes through all 200 pairs of draws instead of sampling. The ten values of r under 10, with
    // two coins each, give exactly 20 wet days, rain and storm counted together.
    for (int r = 0; r < 100; ++r)
        for (int coin = 0; coin < 2; ++coin) {
            const W w = WeatherManager::PickWeather(false, false, W::Aleatory, r, coin);
            wet += w == W::Rainy || w == W::Stormy;
        }
    EXPECT_EQ(wet, 20);
}

TEST_F(WeatherManagerTest, ThunderstormsComeBackTenToTwentyNineSecondsAfterTheLastOneEnded) {
    profile->canRain = false;
    profile->nextThunderstormMinDuration = 1;
    profile->nextThunderstormMaxDuration = 2;
    // The check on a storm's length further down counts on this value of 6.
    profile->thunderstormMinDuration = 6;  // rises for about 3 s
    profile->thunderstormMaxDuration = 7;
    profile->nextLightingMinTime = 1;
    profile->nextLightingMaxTime = 2;
    Start();
    int flashes = 0;
    // The handle that += returns is needed to unsubscribe later.
    auto flash = WeatherManager::onLightning += [&flashes] { ++flashes; };
    engine::Material* sky = engine::RenderSettings::skybox().get();
    ASSERT_NE(sky, nullptr);
    std::vector<float> starts, ends;
    bool storming = false;
    float maxExposure = 0.0f, maxAmbientRise = 0.0f;
    // A first wait of 2 s, three storms of about 6 s and two gaps of up to 30 s come to some 80 s,
    // so 150 s has room for the three storms required below.
    for (int i = 0; i < int(150 / kFrame); ++i) {
        // Read before the frame, so the rise measured is that of a single frame and not the slow
        // change of daylight.
        const float ambientBefore = engine::RenderSettings::ambientLight().r;
        engine::PlayerLoop::RunFrame(kFrame);
        const float t = float(i + 1) * kFrame;
        // Compares this frame with the last: storming still holds the previous state here and is
        // updated only after both edges have been looked for.
        if (!storming && weather->thunderAmount > 0) starts.push_back(t);
        if (storming && weather->thunderAmount <= 0) ends.push_back(t);
        storming = weather->thunderAmount > 0;
        if (weather->lightningFlash > 0) {
            maxExposure = std::max(maxExposure, sky->GetFloat("_Exposure"));
            maxAmbientRise =
                std::max(maxAmbientRise, engine::RenderSettings::ambientLight().r - ambientBefore);
        }
    }
    // The event is static and the handler refers to the local counter, so it must go before the
    // function can return. The ASSERTs below may return early, hence the place above them.
    WeatherManager::onLightning -= flash;
    ASSERT_GE(ends.size(), 3u);
    // A storm may still be running at the end, so there can be one more start than ends. The
    // ASSERT before this rules out an empty list, for which size() - 1 would wrap round.
    ASSERT_GT(starts.size(), ends.size() - 1);
    // A gap needs the start of the next storm. With four starts and four ends, k runs from 0 to 2
    // and the last storm is not measured.
    for (std::size_t k = 0; k + 1 < starts.size() && k < ends.size(); ++k) {
        const float gap = starts[k + 1] - ends[k];
        // Starts and ends are only seen at whole frames, so two frames of slack are allowed.
        EXPECT_GE(gap, 10.0f - kFrame * 2) << "storm " << k;
        EXPECT_LT(gap, 30.0f + 1.0f) << "storm " << k;
        // A storm of length 6 counts up by two: it rises for 3 ticks of one second.
        EXPECT_NEAR(ends[k] - starts[k], 3.0f + 3.0f, 1.5f);
    }
    EXPECT_GE(flashes, int(ends.size())) << "every storm flashes in its first second";
    EXPECT_LE(maxExposure, 1.0f + 0.4f + 1e-4f) << "the sky brightens by at most 0.4";
    EXPECT_LE(maxAmbientRise, 0.05f + 1e-4f);
}

TEST_F(WeatherManagerTest, RainGrowsByAFrameTimeASecondAndStaysDryUnderOverlappingRoofs) {
    profile->canThunder = false;
    profile->nextRainMinTime = 1;
    profile->nextRainMaxTime = 2;
    // Long enough that the rain cannot end within the 22 s the test runs.
    profile->rainMinDuration = 200;
    profile->rainMaxDuration = 201;
    Start();
    Seconds(2.0f);
    ASSERT_TRUE(weather->isRainRunning());
    Seconds(20.0f);
    // About 20 ticks of one frame time each.
    EXPECT_NEAR(weather->rainAmount, 20.0f * kFrame, 3.0f * kFrame);
    EXPECT_TRUE(weather->IsRaining());
    EXPECT_NEAR(weather->rainEmissionRate, weather->rainAmount * 120.0f, 1e-3f);

    weather->EnterOrExitUnderRoofTriggerZone(+1);
    weather->EnterOrExitUnderRoofTriggerZone(+1);
    // The calls add up to 1 + 1 - 1 = 1, so one roof is left. A plain flag would have been cleared
    // here.
    weather->EnterOrExitUnderRoofTriggerZone(-1);
    EXPECT_TRUE(weather->isUnderRoof) << "still under the second roof";
    EXPECT_FLOAT_EQ(weather->finalRainAmount, 0.0f);
    EXPECT_FLOAT_EQ(weather->rainEmissionRate, 0.0f);
    EXPECT_GT(weather->rainAmount, 0.5f) << "the rain keeps its strength";
    weather->EnterOrExitUnderRoofTriggerZone(-1);
    EXPECT_FALSE(weather->isUnderRoof);
    // No frame has run since the last roof was left, so the full amount is back at once.
    EXPECT_FLOAT_EQ(weather->finalRainAmount, weather->rainAmount);
}

TEST_F(WeatherManagerTest, TheTrucksRoofSensorCountsOverlappingRoofsAsItDrivesThrough) {
    profile->canRain = profile->canThunder = false;
    Start();
    // Two canopies overlapping between x 10 and 20.
    for (float x : {5.0f, 25.0f}) {
        engine::GameObject* roof = engine::GameObject::Create("techo");
        roof->transform()->SetPosition(engine::Vector3(x, 3, 0));
        auto* box = roof->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(30, 5, 10));
        box->SetIsTrigger(true);
        roof->AddComponent<TriggerCheckUnderRoof>();
    }
    engine::GameObject* truck = engine::GameObject::Create("Truck");
    UnderRoofDetection* sensor = UnderRoofDetection::AddTo(*truck);
    struct Stop {
        float x;
        int roofs;
    };
    // Each box is 30 wide, so the roofs span x -10 to 20 and 10 to 40. The stops fall before both,
    // under the first, under both, under the second and past both.
    for (const Stop stop : {Stop{-30, 0}, Stop{0, 1}, Stop{15, 2}, Stop{30, 1}, Stop{60, 0}}) {
        truck->transform()->SetPosition(engine::Vector3(stop.x, 0, 0));
        // Hands the moved transforms to the physics before the next steps look for overlaps.
        engine::Physics::SyncTransforms();
        Seconds(0.1f);
        EXPECT_EQ(sensor->roofCount(), stop.roofs) << "at x " << stop.x;
        EXPECT_EQ(weather->isUnderRoof, stop.roofs > 0) << "at x " << stop.x;
    }
}

TEST_F(WeatherManagerTest, ARoofSwitchedOffWithItsMapPartStopsCountingAndCountsAgainWhenBack) {
    profile->canRain = profile->canThunder = false;
    Start();
    engine::GameObject* part = engine::GameObject::Create("gasolinera");
    // The roof is a child of the part, so switching off or destroying the part takes the roof with
    // it.
    engine::GameObject* roof = engine::GameObject::Create("techo", part->transform());
    roof->transform()->SetPosition(engine::Vector3(0, 3, 0));
    auto* box = roof->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(20, 5, 20));
    box->SetIsTrigger(true);
    roof->AddComponent<TriggerCheckUnderRoof>();
    engine::GameObject* truck = engine::GameObject::Create("Truck");
    UnderRoofDetection* sensor = UnderRoofDetection::AddTo(*truck);
    engine::Physics::SyncTransforms();
    Seconds(0.1f);
    ASSERT_EQ(sensor->roofCount(), 1);
    // The truck never moves in this test, so the sensor has to notice the change without the truck
    // driving in or out.
    part->SetActive(false);
    Seconds(0.1f);
    EXPECT_EQ(sensor->roofCount(), 0);
    EXPECT_FALSE(weather->isUnderRoof);
    part->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(sensor->roofCount(), 1) << "the roof is back in play";
    EXPECT_TRUE(weather->isUnderRoof);
    engine::Object::DestroyImmediate(part);
    Seconds(0.1f);
    EXPECT_EQ(sensor->roofCount(), 0);
    EXPECT_FALSE(weather->isUnderRoof);
}

// The sensor keeps each roof's colliders between steps: a volume added to a roof already in play,
// or taken off it, counts from the next step.
TEST_F(WeatherManagerTest, AVolumeAddedToARoofInPlayOrTakenOffCountsFromTheNextStep) {
    profile->canRain = profile->canThunder = false;
    Start();
    engine::GameObject* roof = engine::GameObject::Create("techo");
    roof->transform()->SetPosition(engine::Vector3(0, 3, 0));
    roof->AddComponent<TriggerCheckUnderRoof>();
    engine::GameObject* truck = engine::GameObject::Create("Truck");
    UnderRoofDetection* sensor = UnderRoofDetection::AddTo(*truck);
    Seconds(0.1f);
    ASSERT_EQ(sensor->roofCount(), 0) << "a roof with no volume yet";
    auto* box = roof->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(20, 5, 20));
    box->SetIsTrigger(true);
    engine::Physics::SyncTransforms();
    Seconds(0.1f);
    EXPECT_EQ(sensor->roofCount(), 1);
    EXPECT_TRUE(weather->isUnderRoof);
    // Destroys only the collider. The roof object and its marker stay, so the count has to follow
    // the volume and not the marker.
    engine::Object::DestroyImmediate(box);
    Seconds(0.1f);
    EXPECT_EQ(sensor->roofCount(), 0);
    EXPECT_FALSE(weather->isUnderRoof);
}

TEST_F(WeatherManagerTest, TheTemperatureFollowsTheHourTimesTheWeathersFactor) {
    profile->canRain = profile->canThunder = false;
    profile->tempMultiplier = 0.5f;
    Start();
    EXPECT_FALSE(weather->canReadTempForSettingWheels);
    Seconds(0.2f);
    EXPECT_TRUE(weather->canReadTempForSettingWheels) << "two frames after set-up";
    day->SetCurrentTime(15.0f);
    Seconds(0.1f);
    // The curve takes the hour as a share of the day: 15:00 is 15 / 24 = 0.625. The tolerance
    // leaves room for the clock moving on during the frames just run.
    EXPECT_NEAR(weather->temperature, weather->tempCurveByHour.Evaluate(15.0f / 24.0f) * 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(weather->rainAmount, 0.0f);
    EXPECT_FALSE(weather->isRainRunning()) << "a dry profile never rains";
}

}  // namespace
