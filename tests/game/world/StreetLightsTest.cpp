/*
 * Moves a simulated day and a part's visibility about and checks when the lamps' spotlight and
 * halo meshes are on. The fixture creates the settings, a day cycle with weather and one crossing,
 * runs the light set-up on that crossing and keeps pointers to its lamp controller and visibility
 * component. Tests then set the clock or call the visibility callbacks directly, run frames of
 * 0.02 s and read the lamp back. Engine state is static, so it is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Settings.h"
#include "game/world/CartelRutaLightController.h"
#include "game/world/DayCycle.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/RutaLightController.h"
#include "game/world/StreetLightSetUp.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/Visible.h"
#include "game/world/WeatherManager.h"

using namespace game;

namespace {

// A lit crossing as the world builder makes it, under a running day cycle.
class StreetLightsTest : public ::testing::Test {
  protected:
    // A failed ASSERT in here also keeps the test body from running, which is why the tests use
    // the pointers below without checking them again.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
        settings->graphics.useRealtimeStreetLights = true;
        engine::GameObject* go = engine::GameObject::Create("DayCycle");
        day = go->AddComponent<DayCycle>();
        go->AddComponent<WeatherManager>()->Init();
        day->Init();
        part = MapPartTemplates::Build("ruta_cruce");
        ASSERT_NE(part, nullptr);
        // The world builder's light step.
        Visible* trigger = nullptr;
        ASSERT_TRUE(StreetLightSetUp::Begin(*part, "models", "ruta_LOD0", false, trigger));
        ASSERT_NE(trigger, nullptr);
        // End takes the trigger that Begin handed out, so the two calls belong together in this
        // order.
        StreetLightSetUp::End(*part, 13, trigger);
        Frames(1);
        lights = part->GetComponentInChildren<RutaLightController>();
        ASSERT_NE(lights, nullptr);
        ASSERT_NE(lights->spotlight.get(), nullptr);
        // halosShown() reads front(), which needs at least one halo.
        ASSERT_FALSE(lights->haloMeshes.empty());
        visible = part->GetComponentInChildren<Visible>();
        ASSERT_NE(visible, nullptr);
    }
    void TearDown() override {
        engine::RenderSettings::Reset();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // The cast drops any fraction, so a wait can come out a frame short. The waits in these tests
    // stay several frames clear of the limits they probe.
    static void Seconds(float s) { Frames(int(s / 0.02f)); }
    bool spotOn() const { return lights->spotlight->enabled(); }
    bool halosShown() const { return lights->haloMeshes.front()->gameObject()->activeSelf(); }

    Settings* settings = nullptr;
    DayCycle* day = nullptr;
    engine::GameObject* part = nullptr;
    RutaLightController* lights = nullptr;
    Visible* visible = nullptr;
};

TEST_F(StreetLightsTest, LampsComeOnAtDuskAndGoOutAtDawn) {
    day->SetCurrentTime(17.5f);
    day->daySpeed = 1000;
    Frames(1);
    EXPECT_FALSE(spotOn());
    EXPECT_FALSE(halosShown());
    // Into the evening: the lamps light as the street-light intensity leaves 0.
    ASSERT_TRUE([&] {
        // The cap of 1000 frames makes a lamp cycle that never gets there fail instead of hanging.
        // The intensity is tested before each frame, so the checks below see the state right after
        // the frame that changed it.
        for (int i = 0; i < 1000; ++i) {
            if (day->realLightsIntensity > 0) return true;
            Frames(1);
        }
        return false;
    }());
    EXPECT_TRUE(spotOn()) << "also out of view: dusk lights every lamp";
    EXPECT_TRUE(halosShown());
    EXPECT_LT(day->currentTime, 19.0f);
    // Through the night to the morning: out once the intensity is back to 0.
    day->SetCurrentTime(5.0f);
    // No frame has run since the jump to 5:00, so the lamp still has its night state.
    EXPECT_TRUE(spotOn());
    ASSERT_TRUE([&] {
        for (int i = 0; i < 1000; ++i) {
            if (day->realLightsIntensity <= 0) return true;
            Frames(1);
        }
        return false;
    }());
    EXPECT_FALSE(spotOn());
    EXPECT_FALSE(halosShown());
}

TEST_F(StreetLightsTest, AtNightAPartOutOfViewGoesDarkAfterASecondUnlessItComesBack) {
    day->SetCurrentTime(23.0f);
    // Stops the clock, so only the visibility calls can change the lamp.
    day->daySpeed = 0;
    Frames(1);
    ASSERT_TRUE(spotOn());
    visible->OnBecameInvisible();
    Seconds(0.6f);
    visible->OnBecameVisible();
    // 0.6 s plus 1.0 s is 1.6 s since the part left view. A switch-off that coming back had not
    // cancelled would have struck by now.
    Seconds(1.0f);
    EXPECT_TRUE(spotOn()) << "back in view within the second: it never went dark";
    visible->OnBecameInvisible();
    Seconds(1.1f);
    EXPECT_FALSE(spotOn());
    EXPECT_FALSE(halosShown());
    visible->OnBecameVisible();
    EXPECT_TRUE(spotOn()) << "on again when it returns at night";
}

TEST_F(StreetLightsTest, ByDayAPartInViewStaysDarkAndOnlyTheHalosFollowWithoutRealtimeLights) {
    day->SetCurrentTime(12.0f);
    Frames(1);
    visible->OnBecameVisible();
    EXPECT_FALSE(spotOn());
    EXPECT_TRUE(lights->switchOffPending()) << "the delayed switch-off starts even by day";
    settings->graphics.useRealtimeStreetLights = false;
    // No frame runs before the checks, so setting the time has to reach the halos by itself.
    day->SetCurrentTime(22.0f);
    EXPECT_TRUE(halosShown());
    EXPECT_FALSE(spotOn()) << "the real-time lamp stays as set-up left it";
}

TEST_F(StreetLightsTest, OnlyThePartUnderTheTruckTakesItIntoItsLight) {
    const uint32_t with = RutaLightController::LayerMask("No Data", true);
    const uint32_t without = RutaLightController::LayerMask("No Data", false);
    // If both masks were equal, the comparisons below would pass even when the two setters did
    // nothing.
    EXPECT_NE(with, without);
    EXPECT_EQ(RutaLightController::LayerMask("Z", true), 0u) << "an unknown layer name changes nothing";
    lights->SetLayerForAffectPlayer();
    EXPECT_EQ(lights->spotlight->cullingMask(), with);
    lights->SetLayerForIgnorePlayer();
    EXPECT_EQ(lights->spotlight->cullingMask(), without);
}

TEST_F(StreetLightsTest, ASignLampFollowsDuskAndDawnAfterItsOwnDelay) {
    day->SetCurrentTime(12.0f);
    day->daySpeed = 0;
    engine::GameObject* sign = MapPartTemplates::Build("cartel_autopista");
    ASSERT_NE(sign, nullptr);
    Frames(1);
    auto* lamp = sign->GetComponentInChildren<CartelRutaLightController>();
    ASSERT_TRUE(lamp && lamp->targetLight);
    EXPECT_FALSE(lamp->targetLight->enabled()) << "dark by day";
    // The looks are static and shared by every sign lamp, so they are put back at the end. The
    // checks after the change are EXPECTs, which do not return early and so cannot skip the
    // restore.
    const auto kept = CartelRutaLightController::looks;
    CartelRutaLightController::looks.minLightToggleDelaySeconds = 1.0f;
    CartelRutaLightController::looks.maxLightToggleDelaySeconds = 2.0f;
    day->SetCurrentTime(22.0f);
    Seconds(0.9f);
    EXPECT_FALSE(lamp->targetLight->enabled()) << "the old state holds until the delay ends";
    EXPECT_TRUE(lamp->pending());
    // 0.9 s and 1.2 s make 2.1 s, just past the longest delay of 2 s, whichever delay the lamp
    // got.
    Seconds(1.2f);
    EXPECT_TRUE(lamp->targetLight->enabled());
    day->SetCurrentTime(12.0f);
    Seconds(2.1f);
    EXPECT_FALSE(lamp->targetLight->enabled());
    CartelRutaLightController::looks = kept;
}

}  // namespace
