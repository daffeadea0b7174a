/*
 * Starts the game by loading a registered scene and running frames, then checks what that leaves
 * behind: folders, the music README, a saved profile and a single bootstrap object. StartIn
 * performs the start, so preferences and log captures that concern it must be set up before the
 * call. Resetting the runtime and calling StartIn again imitates a second launch on the same
 * folders. The base folder rule is a static function and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/app/GameBoot.h"
#include "game/app/GameScenes.h"
#include "game/app/GameServices.h"
#include "game/core/SecureHelper.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing README shows up as a failed
// text check.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game started the way the executable starts it, in the scene "Menu".
class StartupTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        engine::Runtime::Reset();  // the managers come from the scene
        RegisterBuiltInTexts();
        RegisterGameServices();
    }
    void TearDown() override {
        UnregisterGameServices();
        ProfileTest::TearDown();
    }

    // Loading is followed by a single frame of 0.02 s; tests that wait for later work run further
    // frames themselves.
    void StartIn(const char* scene) {
        RegisterGameScenes();
        engine::SceneManager::LoadScene(scene);
        engine::PlayerLoop::RunFrame(0.02f);
    }

    fs::path musicFolder() const { return fs::path(documentsDir) / "Haulvane2" / "music"; }
};

TEST_F(StartupTest, FirstStartCreatesTheFoldersAndANewSavedProfile) {
    LogCapture log;
    StartIn("Menu");
    QRN2Manager* bootstrap = QRN2Manager::Instance();
    ASSERT_NE(bootstrap, nullptr);
    EXPECT_TRUE(bootstrap->initialized());
    EXPECT_EQ(bootstrap->environmentName, "production");
    EXPECT_EQ(bootstrap->baseGameFolder, (fs::path(documentsDir) / "Haulvane2").string());
    EXPECT_TRUE(fs::is_directory(fs::path(dataDir) / "maps"));
    EXPECT_TRUE(fs::is_directory(fs::path(documentsDir) / "Haulvane2" / "skins"));
    EXPECT_TRUE(fs::is_directory(musicFolder()));
    EXPECT_NE(ReadFile(musicFolder() / "README.txt").find("music"), std::string::npos);
    EXPECT_TRUE(log.Contains("[GameManager] Created stereo README.txt file in ."));

    const PlayerProfile& p = *PlayerManager::Instance()->profile;
    EXPECT_EQ(p.money, 0);
    EXPECT_FLOAT_EQ(p.time, 6.85f);
    EXPECT_EQ(p.languageSchemaVersion, 1);
    // A new profile already carries its migration flags, as it holds no old data to convert.
    EXPECT_TRUE(p.isPremiumMoneyMigrated && p.isGearboxesMigratedV1 && p.isCorrectedMapNamesMigrated);
    EXPECT_EQ(p.currentJob->mapName, "USA-WEST");
    // The hash is taken over the plain JSON, not over the scrambled text, so the stored value must
    // be unscrambled before the two can be compared.
    const std::string json = SecureHelper::EncryptDecrypt(engine::PlayerPrefs::GetString("PlayerProfile"),
                                                          GameOptions::kDefaultProfileScrambleKey);
    EXPECT_EQ(engine::PlayerPrefs::GetString("HASH"), SecureHelper::Hash(json));
    EXPECT_NE(json.find("\"mapName\":\"USA-WEST\""), std::string::npos);
}

TEST_F(StartupTest, TheReadMeIsWrittenOnceAndNeverOverwritten) {
    StartIn("Menu");
    // The inner block closes the stream at once, so the replaced text is on disk before
    // CreateGameFolders looks at the file.
    const fs::path readme = musicFolder() / "README.txt";
    { std::ofstream(readme) << "my own notes"; }
    QRN2Manager::Instance()->CreateGameFolders();
    EXPECT_EQ(ReadFile(readme), "my own notes");

    // Drops the managers but leaves the folders in place, so the next start meets an existing
    // installation. The log is captured only from here on and cannot contain the folder creation
    // of the first start.
    engine::Runtime::Reset();
    LogCapture log;
    StartIn("Menu");
    EXPECT_EQ(ReadFile(readme), "my own notes");
    EXPECT_TRUE(log.Contains("[GameManager] Stereo README file exists in "));
    EXPECT_TRUE(log.Contains(" is ok."));
    EXPECT_FALSE(log.Contains("Creating folder"));
}

TEST_F(StartupTest, ALaterSceneWithItsOwnBootstrapNeitherReplacesNorRestartsIt) {
    StartIn("Menu");
    QRN2Manager* first = QRN2Manager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    // Capturing begins after the first start; otherwise its own initializing line would fail the
    // check below.
    LogCapture log;
    engine::SceneManager::LoadScene("Level");
    engine::PlayerLoop::RunFrame(0.02f);
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(QRN2Manager::Instance(), first);
    EXPECT_EQ(PlayerManager::Instance(), player);
    EXPECT_TRUE(engine::IsAlive(first));
    EXPECT_FALSE(log.Contains("[GameManager] Initializing Haulvane 2."));
    // Level brings a bootstrap of its own, so a count of one shows that the duplicate is gone
    // after the two frames.
    EXPECT_EQ(engine::FindObjectsOfType<QRN2Manager>().size(), 1u);
    EXPECT_TRUE(first->IsCurrentSceneGameplay());
    EXPECT_FALSE(first->IsCurrentSceneMenu());
}

TEST_F(StartupTest, OnlineServicesFinishInALaterFrame) {
    // The stored consent has to be in place before the start, which is when it takes effect.
    engine::PlayerPrefs::SetInt("privacy_version_accepted", 1);
    engine::PlayerPrefs::SetInt("privacy_allow_analytics", 1);
    LogCapture log;
    StartIn("Menu");
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(log.Contains("[QRN2Manager] Initialized"));
    EXPECT_TRUE(log.Contains("[AnalyticsManager] Start data collection."));
}

TEST_F(StartupTest, UnusedAssetsAreReleasedAfterTheDelayEvenWhenTheCallerIsGone) {
    StartIn("Menu");
    QRN2Manager* bootstrap = QRN2Manager::Instance();
    LogCapture log;
    bootstrap->UnloadUnusedAssets(1);
    // 40 frames of 0.02 s make 0.8 s, short of the 1 s delay; the 20 frames after the first check
    // bring the total to 1.2 s, past it.
    engine::PlayerLoop::RunFrames(40, 0.02f);
    EXPECT_FALSE(log.Contains("[GameManager2] UnloadUnusedAssets."));
    engine::PlayerLoop::RunFrames(20, 0.02f);
    EXPECT_TRUE(log.Contains("[GameManager2] UnloadUnusedAssets."));

    // A routine handed over keeps running after the object that asked for it is destroyed.
    int steps = 0;
    auto* owner = engine::GameObject::Create("Owner");
    // The coroutine reaches steps through the closure object, so both twoSteps and steps must
    // outlive the frames run below. The first increment comes before the wait and the second in a
    // later frame, which makes 2.
    auto twoSteps = [&steps]() -> engine::Routine {
        ++steps;
        co_await engine::NextFrame();
        ++steps;
    };
    bootstrap->DoCoroutine(twoSteps());
    engine::Object::Destroy(owner);
    engine::PlayerLoop::RunFrames(3, 0.02f);
    EXPECT_EQ(steps, 2);
}

TEST(BaseGameFolder, FollowsTheStorageRootOnAndroidAndTheDocumentsElsewhere) {
    struct Case {
        const char* dataPath;
        const char* expected;
    };
    // The first path keeps what stands before "/Android" and gets Documents/Haulvane2 appended.
    // The other two do not contain that spelling and use the documents folder passed as second
    // argument.
    const Case cases[] = {
        {"/storage/emulated/0/Android/data/com.haulvane2/files", "/storage/emulated/0/Documents/Haulvane2"},
        {"/home/ana/.local/share/haulvane2", "/home/ana/Documents/Haulvane2"},
        {"/mnt/android/data", "/home/ana/Documents/Haulvane2"},  // the comparison is case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QRN2Manager::BaseGameFolderFor(c.dataPath, "/home/ana/Documents"), c.expected)
            << c.dataPath;
    }
}

TEST_F(StartupTest, TheMenuGivesTheLoadingTipsAndTipsAreEmptyWithoutIds) {
    StartIn("Menu");
    QRN2Manager* bootstrap = QRN2Manager::Instance();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "Tip: ".
    EXPECT_EQ(bootstrap->GetRandomTip().rfind("Tip: ", 0), 0u) << "one of the packs' loading tips";
    bootstrap->tipsIds.clear();
    EXPECT_EQ(bootstrap->GetRandomTip(), "");
}

}  // namespace
}  // namespace game::test
