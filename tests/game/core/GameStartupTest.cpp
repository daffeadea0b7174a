/*
 * Runs the game's start sequence from a scene holding the core managers and checks which steps
 * run, in what order, and what is logged. Steps belonging to higher layers are stood in for by a
 * recorder, or left unregistered to see them skipped. A test may first store a profile with a
 * selected truck; it then loads the scene and runs a frame, which carries the sequence as far as
 * the online services. Their answer arrives one frame later, so tests that depend on it run a
 * second frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Settings.h"
#include "tests/game/core/ProfileTestFixture.h"
#include "tests/game/core/RecordingPorts.h"

namespace game::test {

namespace {

using engine::LogCapture;

// The start sequence run by the core's own managers in a menu scene, with whatever steps of the
// layers above are registered.
class GameStartupTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        engine::Runtime::Reset();  // the managers come from the scene
        engine::AssetCatalog::RegisterObject("Stereo/README",
                                             std::make_shared<engine::TextAsset>("README", "music"));
    }

    // Loads `scene` carrying the core's persistent managers and runs its first frame.
    void StartIn(const char* scene) {
        // The callback fills the scene during LoadScene. The settings pointer is therefore in
        // place before the first frame, when the start sequence runs.
        engine::SceneManager::RegisterScene(scene, [this](engine::Scene&) {
            bootstrap = engine::GameObject::Create("QRN2Manager")->AddComponent<QRN2Manager>();
            bootstrap->globalSettings = &options;
            player = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
            engine::GameObject::Create("Settings")->AddComponent<Settings>();
        });
        engine::SceneManager::LoadScene(scene);
        engine::PlayerLoop::RunFrame(0.02f);
    }

    // Stores a profile whose job has the owned truck `uniqueId` selected, as an earlier run left it.
    void StoreProfileWithTruck(const std::string& uniqueId) {
        // A temporary manager writes the profile and the reset then discards it, so the next start
        // has to read the truck back from storage. Call this before StartIn, since the reset also
        // clears the loaded scene.
        auto* writer = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        writer->profile = std::make_shared<PlayerProfile>();
        writer->profile->languageSchemaVersion = 1;
        writer->profile->currentJob->truck = OwnedTruck("Tractor", uniqueId);
        writer->SaveProfile();
        engine::Runtime::Reset();
    }

    // Finds the first line containing the text, or -1 if there is none. In the order checks a
    // missing later line makes the comparison fail, because no index is below -1.
    static int IndexOf(const std::vector<engine::LogCapture::Line>& lines, std::string_view text) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(GameStartupTest, WithNothingRegisteredEachStepSaysSoOnceAndTheSequenceCompletes) {
    // A selected truck is needed even here: without one the menu's truck viewer is not reached,
    // and its skip message would be missing.
    StoreProfileWithTruck("t1");
    LogCapture log;
    StartIn("Menu");
    engine::PlayerLoop::RunFrame(0.02f);  // the online services answer a frame later
    ASSERT_NE(QRN2Manager::Instance(), nullptr);
    EXPECT_TRUE(QRN2Manager::Instance()->initialized());
    EXPECT_TRUE(log.Contains("[PlayerManager] Initialized."));
    for (const char* step :
         {"the game-services sign-in", "the online services", "the translator", "the menu's truck viewer",
          "analytics, remote configuration and content notices"}) {
        EXPECT_EQ(log.Count(engine::LogLevel::Info,
                            std::string("[GameStartup] Nothing registered for ") + step + "; skipped."),
                  1)
            << step;
    }
    // The online services end up uninitialized, yet the manager counts as initialized: the two
    // states are separate.
    EXPECT_TRUE(log.Contains("[QRN2Manager] Uninitialized"));
    EXPECT_EQ(PlayerManager::Instance()->profile->currentJob->truck->uniqueId, "t1");
}

TEST_F(GameStartupTest, RegisteredStepsRunInTheSequencesOrder) {
    StoreProfileWithTruck("t1");
    RecordingSteps steps;
    LogCapture log;
    StartIn("Menu");
    // The first frame gets as far as the truck. The state query and online features wait for the
    // services and are added in the second frame.
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"SignIn", "OnlineServices production", "Translator",
                                                     "MenuTruck t1"}));
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"SignIn", "OnlineServices production", "Translator",
                                                     "MenuTruck t1", "State", "OnlineFeatures"}));
    EXPECT_TRUE(log.Contains("[QRN2Manager] Ready"));
    // This prefix marks skipped steps, so its absence shows that each step found its registered
    // counterpart.
    EXPECT_FALSE(log.Contains("[GameStartup]"));

    // The core's own steps keep their place between them.
    const auto lines = log.Lines();
    EXPECT_LT(IndexOf(lines, "[GameManager] Initializing Haulvane 2."),
              IndexOf(lines, "[QRN2Manager] Environment: production"));
    EXPECT_LT(IndexOf(lines, "[QRN2Manager] Environment: production"),
              IndexOf(lines, "[GameManager] Checking permissions..."));
    EXPECT_LT(IndexOf(lines, "[GameManager] Checking permissions..."),
              IndexOf(lines, "[Settings] Initializing."));
    EXPECT_LT(IndexOf(lines, "[Settings] Initializing."), IndexOf(lines, "[PlayerManager] Initialized."));
}

TEST_F(GameStartupTest, TheMenusTruckIsShownOnlyInTheMenuAndOnlyWithATruckSelected) {
    const std::vector<std::string> withoutTruck = {"SignIn", "OnlineServices production", "Translator"};
    {
        // The inner block ends this recorder before the second is created, so each run is judged
        // by its own list of calls.
        RecordingSteps steps;
        StartIn("Menu");  // a new player has no truck
        EXPECT_EQ(steps.calls, withoutTruck);
    }
    engine::Runtime::Reset();
    StoreProfileWithTruck("t2");
    RecordingSteps steps;
    StartIn("Level");
    EXPECT_EQ(steps.calls, withoutTruck);
    // Confirms that the truck was loaded, so its viewer stayed out because of the scene and not
    // for want of a truck.
    EXPECT_EQ(PlayerManager::Instance()->profile->currentJob->truck->uniqueId, "t2");
}

TEST_F(GameStartupTest, AFailingOnlineServiceIsReportedAndTheRestGoesOn) {
    RecordingSteps steps;
    // Set before the scene starts, because the services are already called in its first frame.
    steps.onlineServicesFail = true;
    LogCapture log;
    StartIn("Menu");
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(log.Contains("[QRN2Manager] Initializing the online services failed."));
    EXPECT_TRUE(log.Contains("no network"));
    // A failure skips just the two steps that depend on the services. The player manager and the
    // rest of the sequence still complete.
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "State"), 0);
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "OnlineFeatures"), 0);
    EXPECT_TRUE(QRN2Manager::Instance()->initialized());
    EXPECT_TRUE(log.Contains("[PlayerManager] Initialized."));
}

}  // namespace
}  // namespace game::test
