#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "game/core/SecureHelper.h"
#include "tests/FaultyDiskVfs.h"
#include "tests/game/core/ProfileTestFixture.h"
#include "tests/game/core/RecordingPorts.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using test_support::FaultyDiskVfs;

constexpr const char* kCannotSaveTitle = "Progress cannot be saved";

// A stored profile that is partly unreadable, a store that cannot be written, a disk that fills up.
class ProfileFaultsTest : public ProfileTest {
  protected:
    void SetUp() override {
        FaultyDiskVfs::Register();
        FaultyDiskVfs::state() = {};
        ProfileTest::SetUp();
        messages.texts["profile_problem_reset"] = "reset";
        messages.texts["profile_cannot_save_title"] = kCannotSaveTitle;
        messages.texts["profile_cannot_save"] = "cannot save";
    }
    void TearDown() override {
        FaultyDiskVfs::state() = {};
        ProfileTest::TearDown();
    }

    // Ends the run and starts a new one on the same file, through the faulty disk.
    void RestartOnFaultyDisk() {
        engine::Runtime::Reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open(prefsPath, FaultyDiskVfs::kName);
        CreateManagers();
    }

    // The profile as the file holds it, read by a second connection.
    PlayerProfile ProfileOnDisk() const {
        engine::KeyValueStore other;
        other.Open(prefsPath);
        const std::string json = SecureHelper::EncryptDecrypt(other.GetString(PlayerManager::kProfileKey),
                                                              GameOptions::kDefaultProfileScrambleKey);
        PlayerProfile stored;
        EXPECT_TRUE(engine::FromJsonString(json, stored));
        return stored;
    }

    // Stores `json` as this version would, hash included.
    void Store(const std::string& json) {
        PlayerPrefs::SetString(PlayerManager::kProfileKey,
                               SecureHelper::EncryptDecrypt(json, GameOptions::kDefaultProfileScrambleKey));
        PlayerPrefs::SetString(PlayerManager::kHashKey, SecureHelper::Hash(json));
        PlayerPrefs::Save();
    }

    // A player with progress, saved.
    void SaveProgress() {
        player->Init();
        profile().displayName = "Ana";
        profile().money = 4321;
        player->SaveProfile();
    }

    bool Shown(const std::string& title) const {
        for (const std::string& box : messages.boxes)
            if (box.starts_with(title + "|")) return true;
        return false;
    }

    RecordingMessages messages;
    RecordingSteps steps;
};

TEST_F(ProfileFaultsTest, ARefusedFieldKeepsTheStoredTextAsideInTheNextSave) {
    struct Case {
        const char* money;
        bool refused;
        int loaded;
    };
    const Case cases[] = {
        {"123456.0", false, 123456},  // a whole number written with a fraction is that number
        {"123456.5", true, 0},       {"1e308", true, 0},      {"2147483648", true, 0},
        {"-2147483649", true, 0},    {"\"123456\"", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();
        PlayerProfile stored;
        stored.displayName = "Ana";
        stored.money = 777;
        stored.languageSchemaVersion = 1;
        std::string json = engine::ToJsonString(stored);
        const std::string field = "\"money\":777";
        ASSERT_NE(json.find(field), std::string::npos);
        json.replace(json.find(field), field.size(), std::string("\"money\":") + c.money);
        Store(json);
        const std::string storedText = PlayerPrefs::GetString(PlayerManager::kProfileKey);

        Restart();
        LogCapture log;
        player->Init();
        EXPECT_EQ(profile().money, c.loaded);
        EXPECT_EQ(profile().displayName, "Ana") << "the fields that read stay";
        player->SaveProfile();
        Restart();
        if (c.refused) {
            EXPECT_TRUE(log.Contains("kept as 'PlayerProfile.rejected'"));
            EXPECT_TRUE(PlayerPrefs::GetString(PlayerManager::kRejectedProfileKey) == storedText)
                << "the original is kept, committed with the save that wrote over it";
        } else {
            EXPECT_FALSE(PlayerPrefs::HasKey(PlayerManager::kRejectedProfileKey));
        }
    }
}

TEST_F(ProfileFaultsTest, OverLongNamesAreCutAndAnOversizedProfileFailsItsCheck) {
    player->Init();
    std::string name;
    for (int i = 0; i < 100; ++i) name += "\xC3\xA4";  // 'ä', two bytes each
    profile().displayName = name;
    profile().companyName = std::string(65, 'c');
    LogCapture log;
    player->SaveProfile();
    EXPECT_EQ(profile().displayName, name.substr(0, 2 * PlayerManager::kMaxNameLength))
        << "64 whole characters";
    EXPECT_EQ(profile().companyName, std::string(64, 'c'));
    EXPECT_EQ(log.Count(LogLevel::Warning, "longer than 64 characters"), 2);

    // A stored profile of megabytes is refused whole and kept aside.
    PlayerProfile huge;
    huge.money = 50;
    huge.displayName = std::string(5 * 1024 * 1024, 'x');
    Store(engine::ToJsonString(huge));
    const std::string storedText = PlayerPrefs::GetString(PlayerManager::kProfileKey);
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 0);
    EXPECT_EQ(profile().displayName, "");
    EXPECT_EQ(messages.boxes.back(), "|reset");
    Restart();
    EXPECT_TRUE(PlayerPrefs::GetString(PlayerManager::kRejectedProfileKey) == storedText);
    EXPECT_LT(PlayerPrefs::GetString(PlayerManager::kProfileKey).size(), 100000u);
}

TEST_F(ProfileFaultsTest, AReadOnlyDataFolderKeepsTheStoredMoneyAndTellsThePlayer) {
    SaveProgress();
    FaultyDiskVfs::state().readOnly = true;
    RestartOnFaultyDisk();
    EXPECT_TRUE(PlayerPrefs::Store().isReadOnly());
    player->Init();
    EXPECT_EQ(profile().money, 4321) << "the stored profile, not a blank one";
    EXPECT_EQ(profile().displayName, "Ana");
    ASSERT_TRUE(Shown(kCannotSaveTitle));
    EXPECT_NE(messages.boxes.back().find("read-only"), std::string::npos) << messages.boxes.back();
    const size_t boxes = messages.boxes.size();

    player->AddMoney(100, true);
    EXPECT_EQ(profile().money, 4421) << "kept in memory";
    EXPECT_EQ(messages.boxes.size(), boxes) << "told once, not at every save";
    EXPECT_EQ(ProfileOnDisk().money, 4321) << "the file is untouched";

    // Writable again: the next save commits everything kept.
    FaultyDiskVfs::state().readOnly = false;
    player->AddMoney(10, true);
    EXPECT_FALSE(PlayerPrefs::Store().isReadOnly());
    EXPECT_EQ(ProfileOnDisk().money, 4431);
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 4431);
}

TEST_F(ProfileFaultsTest, AFullDiskDuringASaveLosesNothingCommittedAndTheNextSaveSucceeds) {
    RestartOnFaultyDisk();
    SaveProgress();
    FaultyDiskVfs::state().writeBudget = 0;
    profile().money = 9999;
    player->SaveProfile();
    EXPECT_GT(FaultyDiskVfs::state().refusedWrites, 0);
    ASSERT_TRUE(Shown(kCannotSaveTitle));
    EXPECT_NE(messages.boxes.back().find("full"), std::string::npos) << messages.boxes.back();
    EXPECT_EQ(ProfileOnDisk().money, 4321) << "the last commit is whole";
    EXPECT_EQ(ProfileOnDisk().displayName, "Ana");

    FaultyDiskVfs::state().writeBudget = -1;
    player->SaveProfile();
    EXPECT_EQ(ProfileOnDisk().money, 9999);
    // The profile and its hash went in together: the next start loads it without a reset.
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 9999);
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerManager::kRejectedProfileKey));
}

}  // namespace
}  // namespace game::test
