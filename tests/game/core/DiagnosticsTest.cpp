/*
 * Drives the on-screen diagnostics through the engine's player loop and reads the results back
 * from text labels, light settings and captured log lines. A test builds its objects by hand,
 * assigns their public fields and then runs a chosen number of frames of fixed length, so the
 * elapsed time is known exactly. The engine runtime is shared by the whole process, which is why
 * the fixture resets it before and after a test. Object pointers are not used again after such a
 * reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ChildrenPath.h"
#include "game/core/DebugManager.h"
#include "game/core/FPSCounterOverlay.h"
#include "game/core/GraphicsChecker.h"
#include "game/core/PIDTest.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"

using engine::GameObject;

namespace {

class DiagnosticsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Reset(); }
    // GoogleTest runs this even when an ASSERT has cut the test short, so a time scale of 0 cannot
    // leak into the tests that follow.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Runtime::Reset();
    }

    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(dt);
    }
    static engine::Text* MakeText(const char* name) {
        return GameObject::CreateWith<engine::RectTransform>(name)->AddComponent<engine::Text>();
    }
};

}  // namespace

TEST_F(DiagnosticsTest, OverlayAveragesTheLastThirtyFrames) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<game::FPSCounterOverlay>();
    overlay->console3 = MakeText("Console");
    // Nine frames make 0.9 s. The tenth brings the total to 1.2 s: the last frame gives 1 / 0.3 =
    // 3.3, shown as 3, and the mean over the ten gives 10 / 1.2 = 8.3, shown as 8.
    Frames(9, 0.1f);
    EXPECT_EQ(overlay->console3->text(), "") << "not a second yet";
    Frames(1, 0.3f);
    EXPECT_EQ(overlay->frameTimes.size(), 10u);
    EXPECT_EQ(overlay->console3->text(), "FPS Last Secs: 3\nFPS Prom Last 30 Secs: 8");

    // The counter goes on to 10 + 60 + 30 = 100 while the list stays at 30 entries, so the last
    // batch has pushed out the slower frames.
    Frames(60, 0.05f);
    Frames(30, 0.02f);
    EXPECT_EQ(overlay->frameCount, 100);
    ASSERT_EQ(overlay->frameTimes.size(), 30u);
    for (float t : overlay->frameTimes) EXPECT_FLOAT_EQ(t, 0.02f);
    Frames(30, 0.02f);
    EXPECT_EQ(overlay->console3->text(), "FPS Last Secs: 50\nFPS Prom Last 30 Secs: 50");
}

TEST_F(DiagnosticsTest, CounterAveragesOverItsIntervalAndCountsNothingWhilePaused) {
    auto* debug = GameObject::Create("Debug")->AddComponent<game::DebugManager>();
    debug->fpsCounter.uiFPS = MakeText("Fps");
    debug->fpsCounter.updateInterval = 0.5f;
    // 30 x 0.02 is 0.6 s, enough to pass the 0.5 s interval once.
    Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(debug->fpsCounter.fps, 50);
    EXPECT_EQ(debug->fpsCounter.uiFPS->text(), "FPS: 50");

    engine::Runtime::Reset();
    auto* paused = GameObject::Create("Debug")->AddComponent<game::DebugManager>();
    paused->fpsCounter.uiFPS = MakeText("Fps");
    engine::Time::SetTimeScale(0);
    Frames(100, 0.02f);
    EXPECT_EQ(paused->fpsCounter.uiFPS->text(), "FPS: 0");
    engine::Time::SetTimeScale(1);
    Frames(40, 0.02f);
    EXPECT_EQ(paused->fpsCounter.uiFPS->text(), "FPS: 50") << "the pause leaves no trace";
}

TEST_F(DiagnosticsTest, ShadowSwitchReachesEveryLight) {
    auto* debug = GameObject::Create("Debug")->AddComponent<game::DebugManager>();
    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    auto* lamp = GameObject::Create("Lamp")->AddComponent<engine::Light>();
    // Both lights were made after the manager and no frame has run since, so the switch has to
    // reach them at the time of the call.
    debug->SetShadow(2);
    EXPECT_EQ(sun->shadows(), engine::LightShadows::Soft);
    EXPECT_EQ(lamp->shadows(), engine::LightShadows::Soft);
    debug->SetShadow(1);
    EXPECT_EQ(lamp->shadows(), engine::LightShadows::Hard);
    // An unknown value keeps the current mode. Hard is set beforehand so that a fallback to None
    // or Soft would show.
    debug->SetShadow(7);
    EXPECT_EQ(lamp->shadows(), engine::LightShadows::Hard);
    debug->SetShadow(0);
    EXPECT_EQ(sun->shadows(), engine::LightShadows::None);
}

TEST_F(DiagnosticsTest, GraphicsReportOnlyInTheMenuForTheDiagnosticProfile) {
    // Each silent row differs from the reporting one in a single field, the company or the scene.
    const struct {
        const char* scene;
        const char* displayName;
        const char* companyName;
        bool reports;
    } cases[] = {
        {"Menu", "Varnu", "Varnu", true},
        {"Menu", "Varnu", "Transportes Sur", false},
        {"Level", "Varnu", "Varnu", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scene << " " << c.displayName << " " << c.companyName);
        engine::Runtime::Reset();
        engine::SceneManager::RegisterScene(c.scene, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(c.scene);
        auto* player = GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
        player->profile = std::make_shared<game::PlayerProfile>();
        player->profile->displayName = c.displayName;
        player->profile->companyName = c.companyName;
        auto* checker = GameObject::Create("Checker")->AddComponent<game::GraphicsChecker>();
        checker->label = MakeText("Label");
        engine::LogCapture capture;
        Frames(4, 0.02f);
        const std::string report = checker->label->text();
        if (c.reports) {
            EXPECT_TRUE(capture.Contains("[GraphicsChecker] Escena: Menu | Graphics API: "));
            EXPECT_TRUE(report.starts_with("[GraphicsChecker] Escena: Menu | Graphics API: ")) << report;
            // The API and quality names depend on the machine, so just the fixed parts of the text
            // are compared.
            EXPECT_NE(report.find(" | Quality Level: "), std::string::npos) << report;
            EXPECT_TRUE(capture.Contains(report));
        } else {
            EXPECT_EQ(report, "");
            EXPECT_FALSE(capture.Contains("[GraphicsChecker]"));
        }
    }
}

TEST_F(DiagnosticsTest, TestRigsOfTheUtilities) {
    engine::LogCapture capture;
    GameObject::Create("Children")->AddComponent<game::ChildrenPath>();
    Frames(1, 0.02f);
    EXPECT_TRUE(capture.Contains("[ChildrenPath] {\"kind\":0}"));
    EXPECT_TRUE(capture.Contains("[ChildrenPath] Loaded"));

    auto* rig = GameObject::Create("Rig")->AddComponent<game::PIDTest>();
    rig->pid = game::PID(0.5f, 0, 0);
    rig->setpoint = GameObject::Create("Setpoint");
    rig->actual = GameObject::Create("Actual");
    rig->setpoint->transform()->SetPosition({4, 0, 0});
    // With only a proportional gain of 0.5, adding half the remaining error per frame takes 4
    // below 0.001 in twelve frames; thirty leave a wide margin.
    Frames(30, 0.02f);
    EXPECT_NEAR(rig->actual->transform()->position().x, 4, 1e-3f);
    EXPECT_FLOAT_EQ(rig->setpoint->transform()->position().x, 4) << "no input moves the setpoint";
}
