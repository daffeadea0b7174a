/*
 * Damages a stored profile, its file or the disk under it, and checks what the player keeps, what
 * lands in the store and which message boxes appear. A typical test saves a profile, brings the
 * damage in through edited JSON, file operations or the switches of the faulty disk, restarts,
 * calls Init and compares. The switches are state shared by the whole process, so they are cleared
 * before and after each test, and they act on stores opened by the faulty disk's name. An Init has
 * to follow each restart before the profile is looked at. Where the file itself matters, a second
 * connection reads it, so unsaved memory cannot pass for saved data.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Also the prefix that Shown looks for, so the test text and the expectation come from one
// constant.
constexpr const char* kCannotSaveTitle = "Progress cannot be saved";
constexpr const char* kKeptAsideText = "kept aside";

// A stored profile that is partly unreadable, a store that cannot be written, a disk that fills up.
class ProfileFaultsTest : public ProfileTest {
  protected:
    // The disk switches are cleared before the base SetUp runs, so no setting left by an earlier
    // test can touch this one's start. The texts are short stand-alone words, because the tests
    // recognise a box by how its text begins.
    void SetUp() override {
        FaultyDiskVfs::Register();
        FaultyDiskVfs::state() = {};
        ProfileTest::SetUp();
        messages.texts["profile_problem_reset"] = "reset";
        messages.texts["profile_cannot_save_title"] = kCannotSaveTitle;
        messages.texts["profile_cannot_save"] = "cannot save";
        messages.texts["profile_fields_kept_aside"] = kKeptAsideText;
        messages.texts["store_moved_aside"] = "moved aside";
        messages.texts["store_reset"] = "store reset";
        messages.texts["store_recreated"] = "store recreated";
    }
    // The disk is healed first, so the base class takes its store down with no refused writes.
    void TearDown() override {
        FaultyDiskVfs::state() = {};
        ProfileTest::TearDown();
    }

    // Ends the run and starts a new one on the same file, through the faulty disk.
    void RestartOnFaultyDisk() {
        // The order matters: the runtime is reset while the store is still open, and the new
        // managers are made after the reopening, so that they start on the new store. The caller
        // still has to call Init.
        engine::Runtime::Reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open(prefsPath, FaultyDiskVfs::kName);
        CreateManagers();
    }

    // The profile as the file holds it, read by a second connection.
    PlayerProfile ProfileOnDisk() const {
        // Opened without naming the faulty disk, and apart from the game's own connection, so it
        // sees committed data and not changes that wait in memory.
        engine::KeyValueStore other;
        other.Open(prefsPath);
        // EncryptDecrypt undoes itself: the same call with the same key scrambles in Store and
        // unscrambles here.
        const std::string json = SecureHelper::EncryptDecrypt(other.GetString(PlayerManager::kProfileKey),
                                                              GameOptions::kDefaultProfileScrambleKey);
        PlayerProfile stored;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. When the JSON does not parse, the test is marked failed and goes on
        // with whatever `stored` holds.
        EXPECT_TRUE(engine::FromJsonString(json, stored));
        return stored;
    }

    // Stores `json` as this version would, hash included.
    void Store(const std::string& json) {
        PlayerPrefs::SetString(PlayerManager::kProfileKey,
                               SecureHelper::EncryptDecrypt(json, GameOptions::kDefaultProfileScrambleKey));
        // The hash covers the plain JSON, not the scrambled text.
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

    // Boxes are recorded as "title|text". Adding the bar to the prefix makes the whole title
    // match, so "Progress" would not find "Progress cannot be saved|...".
    bool Shown(const std::string& title) const {
        for (const std::string& box : messages.boxes)
            if (box.starts_with(title + "|")) return true;
        return false;
    }
    // A box without a title whose text starts with `text`.
    bool ShownText(const std::string& text) const {
        // A leading bar means an empty title, so a titled box with the same text does not count.
        for (const std::string& box : messages.boxes)
            if (box.starts_with("|" + text)) return true;
        return false;
    }

    // Ana's stored profile with 777 money and `replace` put in place of `field` in its JSON.
    std::string StoreWith(const std::string& field, const std::string& replace) {
        // Also removes the copies that an earlier case kept aside, so each case starts with none.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();
        PlayerProfile stored;
        // The values have to appear in the JSON exactly as the cases spell them: 777 and 12.5,
        // which a float holds exactly and which is therefore written without extra digits.
        stored.displayName = "Ana";
        stored.money = 777;
        stored.time = 12.5f;
        // A stored 0 would make Init reset the language and save on its own, which would blur what
        // the test's own save did.
        stored.languageSchemaVersion = 1;
        std::string json = engine::ToJsonString(stored);
        EXPECT_NE(json.find(field), std::string::npos) << field;
        // Guarded, since replacing at npos would throw std::out_of_range. A misspelt field fails
        // the expectation above instead.
        if (json.find(field) != std::string::npos) json.replace(json.find(field), field.size(), replace);
        // The hash is made from the edited JSON, so the hash check passes and the field itself is
        // what Init stumbles over.
        Store(json);
        // The scrambled text as stored, which is the form the copy kept aside must have.
        return PlayerPrefs::GetString(PlayerManager::kProfileKey);
    }

    RecordingMessages messages;
    RecordingSteps steps;
};

TEST_F(ProfileFaultsTest, ARefusedOrAdjustedFieldKeepsTheStoredTextAsideAndTellsThePlayer) {
    struct Case {
        const char* money;
        bool asideAndTold;
        int loaded;
    };
    // Fractions round to the nearest whole number, with the half going up: 123456.5 gives 123457.
    // Numbers outside the int range stop at its ends, so 2147483648 becomes 2147483647. A number
    // in quotes is still read, while text and booleans give 0. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"123456.0", false, 123456},  // a whole number written with a fraction is that number
        {"123456.7", true, 123457},       {"123456.5", true, 123457},
        {"1e30", true, 2147483647},       {"1e308", true, 2147483647},
        {"2147483648", true, 2147483647}, {"-2147483649", true, -2147483647 - 1},
        {"\"123456\"", true, 123456},     {"\"a lot\"", true, 0},
        {"true", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        const std::string storedText = StoreWith("\"money\":777", std::string("\"money\":") + c.money);
        // StoreWith changed the store under managers that already exist, so new ones are needed to
        // load it.
        Restart();
        // Boxes pile up over the cases; without this, a box from the previous case could satisfy
        // or break the check below.
        messages.boxes.clear();
        LogCapture log;
        player->Init();
        EXPECT_EQ(profile().money, c.loaded);
        EXPECT_EQ(profile().displayName, "Ana") << "the fields that read stay";
        EXPECT_EQ(ShownText(kKeptAsideText), c.asideAndTold);
        // Writes the adjusted profile over the original, which is the moment when the original
        // would be lost without its copy.
        player->SaveProfile();
        Restart();
        if (c.asideAndTold) {
            EXPECT_TRUE(log.Contains("kept as 'PlayerProfile.rejected."));
            // Compared as a bool, because EXPECT_EQ would print both scrambled texts on a
            // mismatch.
            EXPECT_TRUE(NewestKeptAside() == storedText)
                << "the original is kept, committed with the save that wrote over it";
        } else {
            EXPECT_TRUE(KeptAside().empty());
        }
        // What was saved over it loads clean.
        messages.boxes.clear();
        // The second load reads the adjusted value, so 123457 comes back as an ordinary number and
        // there is nothing left to tell.
        player->Init();
        EXPECT_EQ(profile().money, c.loaded);
        EXPECT_FALSE(ShownText(kKeptAsideText));
    }
}

TEST_F(ProfileFaultsTest, OneValueJsonCannotHoldCostsOnlyItsField) {
    struct Case {
        const char* what;
        const char* field;
        std::string replace;
    };
    // JSON has no NaN or infinity, and 1e999 is past the largest double, about 1.8e308. Half of a
    // surrogate pair is no character, whether escaped or as the bytes ED A0 80, which encode
    // U+D800. A tab inside a string must be escaped. The last name is 5 << 20 = 5242880 bytes
    // long.
    const Case cases[] = {
        {"NaN", "\"time\":12.5", "\"time\":NaN"},
        {"infinity", "\"time\":12.5", "\"time\":-Infinity"},
        {"beyond a double", "\"time\":12.5", "\"time\":1e999"},
        {"a lone high surrogate", "\"displayName\":\"Ana\"", "\"displayName\":\"A\\ud800na\""},
        {"a lone low surrogate", "\"companyName\":\"\"", "\"companyName\":\"\\udc00\""},
        {"an encoded surrogate", "\"companyName\":\"\"", "\"companyName\":\"\xED\xA0\x80\""},
        {"a raw control character", "\"companyName\":\"\"", "\"companyName\":\"a\tb\""},
        {"a 5 MB name", "\"companyName\":\"\"", "\"companyName\":\"" + std::string(5 << 20, 'x') + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string storedText = StoreWith(c.field, c.replace);
        Restart();
        messages.boxes.clear();
        player->Init();
        EXPECT_EQ(profile().money, 777) << "the rest of the profile is kept";
        EXPECT_EQ(profile().languageSchemaVersion, 1);
        EXPECT_FALSE(ShownText("reset"));
        EXPECT_TRUE(ShownText(kKeptAsideText));
        // The limit counts characters and size() counts bytes, so the bound leaves three bytes for
        // each: 3 * 64 = 192.
        EXPECT_LE(profile().companyName.size(), 3 * PlayerManager::kMaxNameLength);
        player->SaveProfile();
        Restart();
        // The copy must be the whole text, including the 5 MB name, and not the trimmed profile
        // that replaced it.
        EXPECT_TRUE(NewestKeptAside() == storedText);
        player->Init();
        EXPECT_EQ(profile().money, 777) << "and saved";
    }
}

TEST_F(ProfileFaultsTest, EachRefusedProfileIsKeptUnderItsOwnKeyAndTheOldestGoFirst) {
    std::vector<std::string> refused;
    for (int i = 0; i < 7; ++i) {
        // DeleteAll in StoreWith would take the kept ones too: store over them instead.
        PlayerProfile stored;
        // A different amount each time makes the seven texts differ, so the comparison below can
        // tell which were kept and in what order.
        stored.money = 100 + i;
        stored.languageSchemaVersion = 1;
        std::string json = engine::ToJsonString(stored);
        // Replaces the six characters "xp":0 with a fraction. The field is an int, so the profile
        // is kept aside while its money still loads.
        json.replace(json.find("\"xp\":0"), 6, "\"xp\":0.5");
        Store(json);
        refused.push_back(PlayerPrefs::GetString(PlayerManager::kProfileKey));
        Restart();
        player->Init();
        EXPECT_EQ(profile().money, 100 + i);
        player->SaveProfile();
        Restart();
        const std::vector<std::string> kept = KeptAside();
        // Until the limit is reached every refused profile is expected, and from then on just the
        // newest ones up to that limit.
        const size_t expected = std::min<size_t>(refused.size(), PlayerManager::kKeptRejectedProfiles);
        ASSERT_EQ(kept.size(), expected) << "after refusal " << i;
        // Lines the kept texts up with the tail of `refused`, oldest first. With three expected,
        // they must equal the last three pushed.
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), refused.end() - static_cast<long>(expected)))
            << "the newest, in order, each under its own key";
    }
    // The dot in the prefix leaves out the plain key without a time stamp, which a failed hash
    // check writes to.
    for (const std::string& key :
         PlayerPrefs::Store().KeysWithPrefix(std::string(PlayerManager::kRejectedProfileKey) + ".")) {
        // "PlayerProfile.rejected.20261231-235959", and "-02" after it for a second one that second.
        EXPECT_GE(key.size(), std::string("PlayerProfile.rejected.20261231-235959").size()) << key;
    }
}

TEST_F(ProfileFaultsTest, OverLongNamesAreCutAndAnOversizedNameIsRefused) {
    player->Init();
    std::string name;
    // 100 characters in 200 bytes. The cut has to fall after 64 characters, at byte 128; counting
    // bytes would leave 32 characters.
    for (int i = 0; i < 100; ++i) name += "\xC3\xA4";  // 'ä', two bytes each
    profile().displayName = name;
    // One character over the limit, the smallest name that must be cut.
    profile().companyName = std::string(65, 'c');
    LogCapture log;
    player->SaveProfile();
    EXPECT_EQ(profile().displayName, name.substr(0, 2 * PlayerManager::kMaxNameLength))
        << "64 whole characters";
    EXPECT_EQ(profile().companyName, std::string(64, 'c'));
    // One warning for each of the two names.
    EXPECT_EQ(log.Count(LogLevel::Warning, "longer than 64 characters"), 2);

    // A stored name of megabytes costs only the name.
    PlayerProfile huge;
    huge.money = 50;
    huge.displayName = std::string(5 * 1024 * 1024, 'x');
    Store(engine::ToJsonString(huge));
    const std::string storedText = PlayerPrefs::GetString(PlayerManager::kProfileKey);
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 50);
    EXPECT_EQ(profile().displayName, "");
    EXPECT_EQ(messages.boxes.back(), std::string("|") + kKeptAsideText);
    // The test makes no save of its own after this Init, yet it expects both the copy and the
    // smaller profile to be in the store.
    Restart();
    EXPECT_TRUE(NewestKeptAside() == storedText);
    EXPECT_LT(PlayerPrefs::GetString(PlayerManager::kProfileKey).size(), 100000u);
}

TEST_F(ProfileFaultsTest, AReadOnlyDataFolderKeepsTheStoredMoneyAndTellsThePlayer) {
    SaveProgress();
    // Set after the progress is saved and before the reopening, so there is a profile to load and
    // the store meets the read-only disk from its start.
    FaultyDiskVfs::state().readOnly = true;
    RestartOnFaultyDisk();
    EXPECT_TRUE(PlayerPrefs::Store().isReadOnly());
    player->Init();
    EXPECT_EQ(profile().money, 4321) << "the stored profile, not a blank one";
    EXPECT_EQ(profile().displayName, "Ana");
    ASSERT_TRUE(Shown(kCannotSaveTitle));
    EXPECT_NE(messages.boxes.back().find("read-only"), std::string::npos) << messages.boxes.back();
    // Remembered so that the next save can be shown to add no further box.
    const size_t boxes = messages.boxes.size();

    player->AddMoney(100, true);
    EXPECT_EQ(profile().money, 4421) << "kept in memory";
    EXPECT_EQ(messages.boxes.size(), boxes) << "told once, not at every save";
    EXPECT_EQ(ProfileOnDisk().money, 4321) << "the file is untouched";

    // Writable again: the next save commits everything kept.
    FaultyDiskVfs::state().readOnly = false;
    // The file goes from 4321 straight to 4431: this save brings the 100 that was held in memory
    // as well as the new 10.
    player->AddMoney(10, true);
    EXPECT_FALSE(PlayerPrefs::Store().isReadOnly());
    EXPECT_EQ(ProfileOnDisk().money, 4431);
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 4431);
}

TEST_F(ProfileFaultsTest, AFullDiskDuringASaveLosesNothingCommittedAndTheNextSaveSucceeds) {
    // The write budget acts on a store opened through the faulty disk, so this has to come before
    // the first save.
    RestartOnFaultyDisk();
    SaveProgress();
    // 0 refuses the next write and -1, set further down, lifts the limit. It is set after
    // SaveProgress so that a whole commit of 4321 exists to fall back on.
    FaultyDiskVfs::state().writeBudget = 0;
    profile().money = 9999;
    player->SaveProfile();
    // Shows that the disk really refused something; otherwise the checks below would pass without
    // a fault having happened.
    EXPECT_GT(FaultyDiskVfs::state().refusedWrites, 0);
    ASSERT_TRUE(Shown(kCannotSaveTitle));
    EXPECT_NE(messages.boxes.back().find("full"), std::string::npos) << messages.boxes.back();
    EXPECT_EQ(ProfileOnDisk().money, 4321) << "the last commit is whole";
    EXPECT_EQ(ProfileOnDisk().displayName, "Ana");

    FaultyDiskVfs::state().writeBudget = -1;
    // Nothing is changed before this second try: the 9999 must still be in memory and be written
    // now.
    player->SaveProfile();
    EXPECT_EQ(ProfileOnDisk().money, 9999);
    // The profile and its hash went in together: the next start loads it without a reset.
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 9999);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(ProfileFaultsTest, AStoreMovedOrDeletedWhileTheGameRunsIsWrittenAnewAndThePlayerIsTold) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*apply)(const fs::path& folder, const fs::path& file);
    };
    // In each case the open connection still holds the old file, so on POSIX systems a write could
    // succeed and yet be out of reach of the next start. Lambdas without captures convert to the
    // plain function pointer in Case.
    const Case cases[] = {
        {"the data folder deleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }},
        {"the file moved away",
         [](const fs::path& folder, const fs::path& file) {
             fs::rename(file, folder.parent_path() / "moved.sqlite");
         }},
        {"the file replaced",
         [](const fs::path&, const fs::path& file) {
             // The path exists again at once but names another, empty file, so checking that the
             // path exists would not notice the change.
             fs::remove(file);
             std::ofstream(file) << "";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A subfolder of its own, so that deleting it leaves `dir` in place and the moved file has
        // somewhere to go.
        const fs::path folder = dir / "store";
        fs::remove_all(folder);
        // Has to change before Restart, which opens the store at this path.
        prefsPath = (folder / "prefs.sqlite").string();
        Restart();
        SaveProgress();
        messages.boxes.clear();

        c.apply(folder, prefsPath);
        profile().money = 5000;
        player->SaveProfile();
        EXPECT_TRUE(ShownText("store recreated")) << "told, not a silent success";
        ASSERT_TRUE(fs::exists(prefsPath));
        const size_t boxes = messages.boxes.size();
        // A second save with a new amount shows that the fresh file is in real use: 5001, not
        // 5000, must come back below.
        profile().money = 5001;
        player->SaveProfile();
        EXPECT_EQ(messages.boxes.size(), boxes) << "once";

        Restart();
        player->Init();
        EXPECT_EQ(profile().money, 5001) << "the whole profile is in the new file";
        EXPECT_EQ(profile().displayName, "Ana");
    }
}

TEST_F(ProfileFaultsTest, ADamagedOrEmptiedStoreIsToldToThePlayer) {
    SaveProgress();
    // Closed first, so that the overwriting happens between two runs and not under an open
    // connection.
    PlayerPrefs::Close();
    {
        // 5000 letters have no SQLite header, so the file cannot be opened as a database.
        std::ofstream(prefsPath, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    }
    messages.boxes.clear();
    Restart();
    player->Init();
    EXPECT_TRUE(ShownText("moved aside")) << "the file was put aside";
    EXPECT_NE(messages.boxes.front().find(".corrupt-"), std::string::npos) << messages.boxes.front();

    // A table dropped by another program: started empty, and said so.
    profile().displayName = "Ana";
    // Gives the new store something to lose; the 0 after the next start then shows that the table
    // was really gone.
    profile().money = 4321;
    player->SaveProfile();
    PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefsPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE kv", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    messages.boxes.clear();
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 0);
    EXPECT_TRUE(ShownText("store reset"));
    // And one dropped while the game runs: the next save writes it all again.
    profile().displayName = "Ana";
    // Saved before the table is dropped, so the running game believes this profile is stored.
    player->SaveProfile();
    messages.boxes.clear();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefsPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE kv", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // This save changes the money alone, but the name must come back as well, so the whole content
    // has to be written again from memory.
    profile().money = 4400;
    player->SaveProfile();
    EXPECT_TRUE(ShownText("store reset"));
    // The save succeeded after the table was made anew, so it must not be reported as a failed
    // one.
    EXPECT_FALSE(Shown(kCannotSaveTitle));
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 4400);
    EXPECT_EQ(profile().displayName, "Ana");
}

TEST_F(ProfileFaultsTest, AReadOnlyFolderWithALogButNoIndexLoadsTheStoredProfile) {
    namespace fs = std::filesystem;
    SaveProgress();
    // The pair as a crash leaves it (the log not yet checkpointed, no index), in a folder of its own.
    const fs::path copy = dir / "left" / "prefs.sqlite";
    fs::create_directories(copy.parent_path());
    // Copied while the store is still open: closing the last connection normally moves the log
    // into the database and deletes it.
    fs::copy_file(prefsPath, copy);
    fs::copy_file(prefsPath + "-wal", copy.string() + "-wal");
    // An empty log would mean that the database file already holds everything, and the test would
    // prove nothing.
    ASSERT_GT(fs::file_size(copy.string() + "-wal"), 0u);
    // SQLite normally creates the -shm index to read a log, which it cannot do in a read-only
    // folder.
    ASSERT_FALSE(fs::exists(copy.string() + "-shm"));

    engine::Runtime::Reset();
    PlayerPrefs::Close();
    // Comes after the copying and before the opening, so the store meets the pair for the first
    // time on a read-only disk.
    FaultyDiskVfs::state().readOnly = true;
    prefsPath = copy.string();
    PlayerPrefs::Open(prefsPath, FaultyDiskVfs::kName);
    CreateManagers();
    player->Init();
    EXPECT_EQ(profile().money, 4321) << "the stored profile, not a blank one";
    EXPECT_EQ(profile().displayName, "Ana");
    EXPECT_TRUE(Shown(kCannotSaveTitle));
    EXPECT_FALSE(fs::exists(copy.string() + "-shm")) << "nothing made in the read-only folder";
}

}  // namespace
}  // namespace game::test
