/*
 * Checks the game's clock and what follows from it: the state of the day, the dusk and dawn
 * events, the street lights, the sun and the fog. Time moves in two ways, by jumping to an hour or
 * by running frames of 0.02 s, and the two raise different events. Start prepares weather and day
 * cycle in the order they depend on, and the events raised afterwards are collected as text in the
 * order they come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/LevelInfo.h"
#include "game/world/DayCycle.h"
#include "game/world/FogBootstrap.h"
#include "game/world/WeatherManager.h"

using namespace game;

namespace {

class FixedLevel : public LevelInfo::Source {
  public:
    // A test changes this before Start, because the speed and the weather are settled during
    // initialisation.
    LevelMode mode = LevelMode::Gameplay;
    LevelMode levelMode() const override { return mode; }
    int levelMapScale() const override { return 1; }
};

// The level's day cycle with its sun, the weather chosen before it, and a record of its events.
class DayCycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        LevelInfo::SetSource(&level);
        engine::GameObject* sunObject = engine::GameObject::Create("Sun");
        sun = sunObject->AddComponent<engine::Light>(engine::LightType::Directional);
        engine::RenderSettings::SetSun(sun);
        engine::GameObject* go = engine::GameObject::Create("DayCycle");
        day = go->AddComponent<DayCycle>();
        weather = go->AddComponent<WeatherManager>();
        for (auto* e : {&DayCycle::OnAnochecerStarted, &DayCycle::OnAnochecerEnded,
                        &DayCycle::OnAmanecerStarted, &DayCycle::OnAmanecerEnded}) {
            // The events are told apart by address. The lambda below copies the text, since this
            // local is gone by the time an event fires.
            const std::string name = e == &DayCycle::OnAnochecerStarted  ? "dusk started"
                                     : e == &DayCycle::OnAnochecerEnded  ? "dusk ended"
                                     : e == &DayCycle::OnAmanecerStarted ? "dawn started"
                                                                         : "dawn ended";
            handles.push_back({e, *e += [this, name] { events.push_back(name); }});
        }
    }
    void TearDown() override {
        // The day's events are static and outlive the fixture, while the handlers hold a pointer
        // to it, so each is removed by its handle.
        for (auto& [e, h] : handles) *e -= h;
        LevelInfo::ClearSource(&level);
        engine::RenderSettings::Reset();
        engine::Runtime::Reset();
    }
    // Outside a lesson, a sunny day: the weather's own pick is random, and the day's light follows it.
    void Start(float hour) {
        // The order matters: Init makes the random pick, the line after replaces it, and only then
        // does the day cycle start from it. In a lesson the pick is left alone, so that a test can
        // check it.
        weather->Init();
        if (!LevelInfo::isTutorial()) weather->selectedWeatherType = WeatherType::Sunny;
        day->Init();
        day->SetCurrentTime(hour);
        // Jumping to the hour may itself raise events, so the record is emptied last.
        events.clear();
    }
    static void Seconds(float s) {
        // The count is cut down to whole frames, so 1 s is 50 frames and 0.02 s is a single one.
        for (int i = 0; i < int(s / 0.02f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }

    FixedLevel level;
    engine::Light* sun = nullptr;
    DayCycle* day = nullptr;
    WeatherManager* weather = nullptr;
    std::vector<std::string> events;
    std::vector<std::pair<engine::Event<>*, engine::EventHandle>> handles;
};

TEST_F(DayCycleTest, HoursWrapIntoOneDay) {
    struct Case {
        float set, expected;
    };
    // -25 needs two days added to come into range (-25 + 48 = 23), and 24 itself reads as 0, so
    // the hour stays below 24.
    for (const Case c :
         {Case{25, 1}, Case{-1, 23}, Case{24, 0}, Case{13.5f, 13.5f}, Case{48.25f, 0.25f}, Case{-25, 23}}) {
        day->SetCurrentTime(c.set);
        EXPECT_NEAR(day->currentTime, c.expected, 1e-4f) << "set " << c.set;
        // The share of the day follows the wrapped hour: 13.5 gives 0.5625.
        EXPECT_NEAR(day->dayPercentage, c.expected / 24.0f, 1e-5f);
    }
    EXPECT_TRUE(day->SetCurrentTime(std::string("07:30:00")));
    EXPECT_NEAR(day->currentTime, 7.5f, 1e-4f);
    EXPECT_EQ(day->GetCurrentTimeFormatted(), "07:30:00");
    EXPECT_EQ(day->GetCurrentTimeFormattedNoSeconds(), "07:30");
    EXPECT_FALSE(day->SetCurrentTime(std::string("half past seven")));
    EXPECT_NEAR(day->currentTime, 7.5f, 1e-4f) << "a bad text leaves the hour";
}

TEST_F(DayCycleTest, TheClockRunsAtTheMapScaleAndRollsOverAtMidnight) {
    Start(23.99f);
    // Set after Start, because initialising sets the speed too, as the lesson test below shows
    // with its 0.
    day->daySpeed = 200;  // a game hour in about 18 s
    Seconds(1.0f);
    // 50 steps of 0.02 s at speed 200: 0.2 s x 200 x 0.000277 = 0.0554 h, past midnight.
    EXPECT_LT(day->currentTime, 0.06f) << "the clock starts again from 0 after 24";
    const float before = day->currentTime;
    Seconds(1.0f);
    // No midnight falls within this second run, so the plain difference is the clock's rate.
    EXPECT_NEAR(day->currentTime - before, 1.0f * 200 * DayCycle::kHoursPerSecond, 1e-3f);
}

TEST_F(DayCycleTest, TheDrivingSchoolsHourStandsStillButTheSunIsStillLit) {
    level.mode = LevelMode::Tutorial;
    Start(13.0f);
    EXPECT_EQ(day->daySpeed, 0);
    EXPECT_EQ(weather->selectedWeatherType, WeatherType::Cloudy) << "lessons are always cloudy";
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(day->currentTime, 13.0f);
    EXPECT_GT(sun->intensity(), 0.2f) << "lighting is applied every step";
    EXPECT_EQ(day->currentState, DayCycle::DayCycleState::Dia);
    EXPECT_TRUE(events.empty());
}

TEST_F(DayCycleTest, DuskAndDawnEventsFollowTheStreetLightsOncePerEveningAndMorning) {
    Start(18.0f);
    // At this speed 10 s of frames make about 2.8 hours, enough to carry the clock from 18 through
    // the whole of dusk.
    day->daySpeed = 1000;  // an hour in about 3.6 s
    EXPECT_EQ(day->currentState, DayCycle::DayCycleState::Dia);
    Seconds(10.0f);  // to about 20.8 h
    EXPECT_EQ(events, (std::vector<std::string>{"dusk started", "dusk ended"}));
    EXPECT_EQ(day->currentState, DayCycle::DayCycleState::Noche);
    EXPECT_FLOAT_EQ(day->realLightsIntensity, 1.0f);
    events.clear();
    // Both the hour left and the hour jumped to are night, so the jump adds no event to the list
    // checked below.
    day->SetCurrentTime(4.5f);
    Seconds(12.0f);  // to about 7.8 h
    EXPECT_EQ(events, (std::vector<std::string>{"dawn started", "dawn ended"}));
    EXPECT_EQ(day->currentState, DayCycle::DayCycleState::Dia);
    EXPECT_FLOAT_EQ(day->realLightsIntensity, 0.0f);
}

TEST_F(DayCycleTest, AJumpFromNightToMiddayPutsTheLampsOut) {
    Start(23.0f);
    ASSERT_EQ(day->currentState, DayCycle::DayCycleState::Noche);
    day->SetCurrentTime(13.0f);
    // The jump passes over dawn, so its start is not reported; its end still is, and that is what
    // puts the lamps out.
    EXPECT_EQ(events, (std::vector<std::string>{"dawn ended"}));
    EXPECT_EQ(day->currentState, DayCycle::DayCycleState::Dia);
    events.clear();
    day->SetCurrentTime(22.0f);
    // A jump into the night reports the start of dusk but not its end, the mirror of the one
    // above.
    EXPECT_EQ(events, (std::vector<std::string>{"dusk started"}));
}

TEST_F(DayCycleTest, TheSunRisesInTheMorningAndStandsHighAtNoon) {
    Start(6.0f);
    // Six hours is a quarter of the day, where the light runs level and its forward has no
    // vertical part.
    EXPECT_NEAR(sun->transform()->forward().y, 0.0f, 0.01f) << "on the horizon at a quarter day";
    day->SetCurrentTime(12.0f);
    // Pointing straight down: forward has no horizontal part.
    EXPECT_LT(sun->transform()->forward().y, -0.99f);
    EXPECT_GT(day->sunIntensity, 0.5f);
    day->SetCurrentTime(0.5f);
    EXPECT_FLOAT_EQ(day->sunIntensity, 0.0f);
    EXPECT_FLOAT_EQ(day->shadowsIntensity, 0.0f) << "no shadows at night";
}

TEST_F(DayCycleTest, TheMenuHasNoFogAndEveryOtherSceneLinearFog) {
    // Fog is switched on first, so that finding it off shows the menu rule at work. The
    // exponential mode set below does the same for the linear one.
    engine::RenderSettings::SetFog(true);
    FogBootstrap::ApplyFor("Menu");
    EXPECT_FALSE(engine::RenderSettings::fog());
    engine::RenderSettings::SetFogMode(engine::FogMode::Exponential);
    FogBootstrap::ApplyFor("Level");
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Linear);
    Start(12.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), DayCycle::kFogStart);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), DayCycle::kFogEnd);
    // A camera without fog draws without it and gives it back.
    auto* clear = engine::GameObject::Create("MapCamera")->AddComponent<NoFogCamera>();
    Seconds(0.02f);
    // The two hooks are called by hand in the order a camera draws: the first switches the fog
    // off, the second restores what was there before.
    clear->OnPreRender();
    EXPECT_FALSE(engine::RenderSettings::fog());
    clear->OnPostRender();
    EXPECT_TRUE(engine::RenderSettings::fog());
}

}  // namespace
