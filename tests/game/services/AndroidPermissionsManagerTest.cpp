/*
 * Checks which permissions are asked for at a given Android API level and which folders exist once
 * the player has answered. The fixture replaces the permission bridge with lambdas over its own
 * fields, so a case sets those fields, calls Run and then looks at the disk and at the list of
 * requests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "game/services/AndroidPermissionsManager.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A scripted permission bridge: an API level, the permissions held, and the player's answers.
class AndroidPermissionsManagerTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because dir and bootstrap are used right after it.
        test::ProfileTest::SetUp();
        bootstrap->baseGameFolder = (dir / "documents" / "Haulvane2").string();
        permissions = engine::GameObject::Create("Permissions")->AddComponent<AndroidPermissionsManager>();
        permissions->bridge.apiLevel = [this] { return apiLevel; };
        permissions->bridge.isGranted = [this](const std::string& p) { return held.count(p) > 0; };
        permissions->bridge.request = [this](const std::string& p, auto granted, auto denied) {
            asked.push_back(p);
            // The answer comes before request returns. A permission without a scripted answer
            // makes at() throw, so an unexpected request fails the test.
            answers.at(p) ? granted(p) : denied(p);
        };
    }
    void Run() {
        // API level 33 brought the separate media permissions, so 32 is the last level on the
        // older path.
        if (permissions->GetAndroidApiLevel() > 32) {
            permissions->RequestPermissionForNewAndroids();
        } else {
            permissions->RequestPermissionForOldAndroids();
        }
    }
    bool Maps() const { return fs::is_directory(dir / "data" / "maps"); }
    bool Skins() const { return fs::is_directory(dir / "documents" / "Haulvane2" / bootstrap->skinsFolder); }

    AndroidPermissionsManager* permissions = nullptr;
    int apiLevel = 33;
    std::set<std::string> held;
    std::map<std::string, bool> answers;
    std::vector<std::string> asked;
};

TEST_F(AndroidPermissionsManagerTest, NewDevicesCreateTheFoldersAfterEachMediaAnswer) {
    answers = {{"android.permission.READ_MEDIA_IMAGES", false},
               {"android.permission.READ_MEDIA_AUDIO", true}};
    Run();
    // Both are asked in this order: the refusal for images does not stop the request for audio.
    EXPECT_EQ(asked, (std::vector<std::string>{"android.permission.READ_MEDIA_IMAGES",
                                               "android.permission.READ_MEDIA_AUDIO"}));
    EXPECT_TRUE(Maps());
    EXPECT_TRUE(Skins()) << "a denied media permission still creates the folders";
}

TEST_F(AndroidPermissionsManagerTest, HeldPermissionsAreNotAskedAgain) {
    held = {"android.permission.READ_MEDIA_IMAGES", "android.permission.READ_MEDIA_AUDIO"};
    Run();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Maps() && Skins());
}

TEST_F(AndroidPermissionsManagerTest, ADeniedWriteStillCreatesTheMapsFolder) {
    // A level of -1 is not above 32 and so takes the older path, like 30.
    for (int level : {30, -1}) {
        // Removed in each round, so that the second cannot pass on the folder left by the first.
        fs::remove_all(dir / "data" / "maps");
        apiLevel = level;
        answers = {{"android.permission.WRITE_EXTERNAL_STORAGE", false}};
        Run();
        EXPECT_TRUE(Maps()) << "the maps folder lives in the app's own data folder";
        EXPECT_FALSE(Skins()) << "shared storage stays untouched without the permission";
    }
    answers = {{"android.permission.WRITE_EXTERNAL_STORAGE", true}};
    Run();
    EXPECT_TRUE(Skins());
}

}  // namespace
}  // namespace game
