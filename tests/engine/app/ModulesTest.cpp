/*
 * Checks both directions of switching the engine's modules on and off: registering more than once
 * must leave one set of frame hooks, and unregistering must stop the hooks and put shared engine
 * state back to its defaults. The tests drive the player loop by hand and read effects that hooks
 * leave behind, such as latched keys, a falling body and the rendered frame count. All that state
 * is global, so the modules are reset on both sides of each case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Modules.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/SortingLayer.h"

namespace engine {
namespace {

class ModulesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetModules(); }
    void TearDown() override { ResetModules(); }

    // Each frame lasts 0.02 s, so fifty of them make one second of game time.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) PlayerLoop::RunFrame(0.02f);
    }
    static Rigidbody* Ball() {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition({0, 100, 0});
        go->AddComponent<BoxCollider>();
        return go->AddComponent<Rigidbody>();
    }
};

// Every module's hook runs once a frame however often the modules were registered.
TEST_F(ModulesTest, RegisteringAgainAddsNoHookTwice) {
    RegisterModules();
    RegisterModules();
    EXPECT_TRUE(modulesRegistered());
    auto script = std::make_shared<ScriptedInput>();
    // The count plus one names the next frame to run, which is the single frame run before the key
    // is checked.
    script->AtFrame(Time::frameCount() + 1).KeyDown(KeyCode::W);
    Input::AddBackend(script);
    Rigidbody* ball = Ball();
    const int rendered = Graphics::framesRendered();

    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W)) << "input latched once: a second latch would clear the press";
    Frames(49);
    EXPECT_EQ(Graphics::framesRendered(), rendered + 50);
    // One second of free fall from rest: half of g, not twice that from a world stepped twice a step.
    EXPECT_NEAR(100.0f - ball->position().y, 0.5f * 9.81f, 0.3f);
}

TEST_F(ModulesTest, UnregisteringStopsTheHooksAndTearsTheEngineDown) {
    // From here to the script, state is changed in one module after another, so that each check
    // after the teardown has something to find undone.
    Rigidbody* ball = Ball();
    Physics::SetGravity({0, -1, 0});
    Layers::SetName(9, "Trucks");
    SortingLayer::Add("HUD");
    RenderSettings::SetFog(true);
    AudioEngine::Configure({AudioOutput::Silent, 48000, false});
    AssetCatalog::RegisterObject("Notice", std::make_shared<TextAsset>("Notice", "text"));
    Templates::Register("Crate", [] { return GameObject::Create("Crate"); });
    auto script = std::make_shared<ScriptedInput>();
    script->AtFrame(Time::frameCount() + 1).KeyDown(KeyCode::W);
    Input::AddBackend(script);
    Frames(2);
    // These two show that input and physics really ran, without which the later checks would prove
    // little.
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    ASSERT_LT(ball->position().y, 100.0f);

    UnregisterModules();
    EXPECT_FALSE(modulesRegistered());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_EQ(Layers::NameToLayer("Trucks"), -1);
    // An unknown sorting layer reads as 0, where an unknown layer above reads as -1.
    EXPECT_EQ(SortingLayer::NameToID("HUD"), 0);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(AudioEngine::settings().output, AudioOutput::Loopback) << "from the environment again";
    EXPECT_FALSE(AssetLoader::KeyExists("Notice"));
    EXPECT_FALSE(Templates::Exists("Crate"));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    // No hook runs until the modules are registered again.
    const int rendered = Graphics::framesRendered();
    Frames(3);
    EXPECT_EQ(Graphics::framesRendered(), rendered);
    RegisterModules();
    Frames(3);
    EXPECT_EQ(Graphics::framesRendered(), rendered + 3);
}

}  // namespace
}  // namespace engine
