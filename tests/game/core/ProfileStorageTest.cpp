/*
 * Checks how a profile is stored, verified, reset and migrated, and how a cloud copy takes its
 * place. Most tests put a scrambled JSON text and perhaps a hash into PlayerPrefs, restart so that
 * new managers read them, call Init, and compare the live profile with the stored one. The hash is
 * made from the plain JSON, so a text has to be unscrambled before it can be checked. The
 * migration tests instead build a profile in memory and call a single step, which is expected to
 * save its own result. The recorded boxes and steps show what the player would have met.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/core/SecureHelper.h"
#include "tests/game/core/ProfileTestFixture.h"
#include "tests/game/core/RecordingPorts.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// The text of the message box. The log words the same event a little differently, so the log
// checks spell out their own string.
constexpr const char* kResetText = "There was a problem with your Profile. It will be reset.";
constexpr const char* kFallbackId = PlayerManager::FALLBACK_MAP_UNIQUE_ID;

// The message box and the language choice are the UI's: recorded here.
class ProfileStorageTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        messages.texts["profile_problem_reset"] = kResetText;
    }

    // The message boxes shown, as "title|text".
    std::string LastBox() const { return messages.boxes.empty() ? std::string() : messages.boxes.back(); }

    RecordingMessages messages;
    RecordingSteps steps;

    // Unscrambles with the default key, so it does not suit a test that sets another one in the
    // options.
    static std::string StoredJson() {
        return SecureHelper::EncryptDecrypt(PlayerPrefs::GetString(PlayerManager::kProfileKey),
                                            GameOptions::kDefaultProfileScrambleKey);
    }

    // Reads through the game's own PlayerPrefs. A parse failure marks the test as failed but does
    // not stop it, as ASSERT cannot be used in a function returning a value.
    static PlayerProfile StoredProfile() {
        PlayerProfile stored;
        EXPECT_TRUE(engine::FromJsonString(StoredJson(), stored));
        return stored;
    }

    // Stores a profile's JSON the way an older game version did: scrambled, with or without hash.
    void StoreLegacy(const std::string& json, bool withHash) {
        PlayerPrefs::SetString(PlayerManager::kProfileKey,
                               SecureHelper::EncryptDecrypt(json, GameOptions::kDefaultProfileScrambleKey));
        // Without the flag a hash that is already stored stays where it is. A caller that wants
        // none has to start from an empty store.
        if (withHash) PlayerPrefs::SetString(PlayerManager::kHashKey, SecureHelper::Hash(json));
        PlayerPrefs::Save();
    }

    // The state after Init, not that of a bare PlayerProfile: the migrations count as done and the
    // job points at the first official map.
    static void ExpectFreshProfile(const PlayerProfile& p) {
        EXPECT_EQ(p.displayName, "");
        EXPECT_EQ(p.money, 0);
        EXPECT_FLOAT_EQ(p.time, 6.85f);
        EXPECT_EQ(p.languageSchemaVersion, 1);
        EXPECT_TRUE(p.isPremiumMoneyMigrated);
        EXPECT_TRUE(p.isGearboxesMigratedV1);
        EXPECT_TRUE(p.isCorrectedMapNamesMigrated);
        EXPECT_TRUE(p.storedTrucks.empty());
        EXPECT_TRUE(p.currentJob->isOfficialMap);
        EXPECT_EQ(p.currentJob->mapName, "USA-WEST");
        EXPECT_EQ(p.currentJob->mapUniqueId, kFallbackId);
    }

    // A profile of a player with progress, saved by this version.
    void SaveProgress() {
        player->Init();
        profile().displayName = "Ana";
        profile().money = 4321;
        profile().storedTrucks.push_back(OwnedTruck("Tractor", "t1"));
        player->SaveProfile();
    }
};

TEST_F(ProfileStorageTest, FirstInitCreatesAndSavesANewPlayer) {
    LogCapture log;
    player->Init();
    EXPECT_TRUE(log.Contains("[PlayerManager] No player profile found."));
    EXPECT_TRUE(log.Contains("[PlayerManager] Initialized."));
    ExpectFreshProfile(profile());
    ExpectFreshProfile(StoredProfile());
    // The hash must belong to exactly the text that was stored with it, or the next start would
    // reject the profile.
    EXPECT_EQ(PlayerPrefs::GetString(PlayerManager::kHashKey), SecureHelper::Hash(StoredJson()));
}

TEST_F(ProfileStorageTest, ASavedProfileLoadsWholeOnTheNextStart) {
    SaveProgress();
    Restart();
    LogCapture log;
    player->Init();
    EXPECT_FALSE(log.Contains("There was a problem"));
    EXPECT_EQ(profile().displayName, "Ana");
    EXPECT_EQ(profile().money, 4321);
    ASSERT_EQ(profile().storedTrucks.size(), 1u);
    EXPECT_EQ(profile().storedTrucks[0]->uniqueId, "t1");
    // A profile that passed its check leaves no rejected copy behind.
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerManager::kRejectedProfileKey));
}

TEST_F(ProfileStorageTest, TheScrambleKeyIsTheTuningAssetsSetting) {
    // Has bits set above the low byte, to show below which part of the key matters.
    options.profileScrambleKey = 0x00410057;
    SaveProgress();
    const std::string stored = PlayerPrefs::GetString(PlayerManager::kProfileKey);
    PlayerProfile read;
    // Unscrambling with 0x57 alone gives readable JSON, so the upper part of 0x00410057 has no
    // effect on this text.
    ASSERT_TRUE(engine::FromJsonString(SecureHelper::EncryptDecrypt(stored, 0x57), read));
    EXPECT_EQ(read.money, 4321);
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 4321);

    // A save made with another key fails its check.
    const std::string lastSaved = PlayerPrefs::GetString(PlayerManager::kProfileKey);
    options.profileScrambleKey = GameOptions::kDefaultProfileScrambleKey;
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 0);
    EXPECT_TRUE(PlayerPrefs::GetString(PlayerManager::kRejectedProfileKey) == lastSaved);
}

TEST_F(ProfileStorageTest, TamperedProfileIsResetAndTheRejectedTextKept) {
    struct Case {
        const char* what;
        // Gets the stored profile and hash, returns the profile to store and puts the hash to
        // store into `newHash`.
        std::string (*tamper)(std::string profile, std::string hash, std::string& newHash);
    };
    const Case cases[] = {
        {"profile character",
         [](std::string profile, std::string hash, std::string& newHash) {
             // Flips the lowest bit of one character in the middle: the smallest change, with the
             // length kept.
             profile[profile.size() / 2] = static_cast<char>(profile[profile.size() / 2] ^ 0x01);
             newHash = hash;
             return profile;
         }},
        {"hash character",
         [](std::string profile, std::string hash, std::string& newHash) {
             // Picks a character that surely differs from the one there: 'a' becomes 'b', and
             // anything else becomes 'a'.
             hash[10] = hash[10] == 'a' ? 'b' : 'a';
             newHash = hash;
             return profile;
         }},
        {"upper-case hash",
         [](std::string profile, std::string hash, std::string& newHash) {
             // The same hash in other letters must fail too, so the comparison is one of exact
             // text.
             for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             newHash = hash;
             return profile;
         }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, its rejected text included.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();
        SaveProgress();
        std::string newHash;
        const std::string tampered = c.tamper(PlayerPrefs::GetString(PlayerManager::kProfileKey),
                                              PlayerPrefs::GetString(PlayerManager::kHashKey), newHash);
        PlayerPrefs::SetString(PlayerManager::kProfileKey, tampered);
        PlayerPrefs::SetString(PlayerManager::kHashKey, newHash);
        // Occupies the key beforehand, so that the check at the end shows the newly rejected text
        // replacing an older one.
        PlayerPrefs::SetString(PlayerManager::kRejectedProfileKey, "an earlier rejected profile");
        PlayerPrefs::Save();

        Restart();
        LogCapture log;
        int hashEvents = 0;
        // Subscribed before Init, which raises the event while loading. The subscription ends with
        // each pass of the loop, so the counts do not mix.
        engine::ScopedSubscription<> watch(PlayerManager::OnProfileHashModified, [&] { ++hashEvents; });
        player->Init();
        EXPECT_EQ(LastBox(), std::string("|") + kResetText) << c.what;
        EXPECT_EQ(hashEvents, 1) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning, "There was a problem with your Profile. It will be reseted."),
                  1)
            << c.what;
        ExpectFreshProfile(profile());
        // The reset is stored, and the rejected text is kept for support.
        Restart();
        // The second start must accept the stored reset. If it rejected that too, the kept text
        // would no longer be the tampered one.
        player->Init();
        ExpectFreshProfile(profile());
        EXPECT_EQ(PlayerPrefs::GetString(PlayerManager::kRejectedProfileKey), tampered) << c.what;
    }
}

TEST_F(ProfileStorageTest, ALegacyProfileWithoutHashLoadsAndTheNextSaveAddsIt) {
    PlayerProfile legacy;
    legacy.displayName = "Old timer";
    legacy.money = 1234;
    // Marks the language as up to date, so that Init has no language reset to make.
    legacy.languageSchemaVersion = 1;
    StoreLegacy(engine::ToJsonString(legacy), false);
    Restart();
    LogCapture log;
    player->Init();
    EXPECT_FALSE(log.Contains("There was a problem"));
    EXPECT_EQ(profile().displayName, "Old timer");
    EXPECT_EQ(profile().money, 1234);
    player->SaveProfile();
    // The first save after loading brings the profile under the hash check from then on.
    EXPECT_EQ(PlayerPrefs::GetString(PlayerManager::kHashKey), SecureHelper::Hash(StoredJson()));

    // The hash placeholder, stored literally, passes too.
    StoreLegacy(engine::ToJsonString(legacy), false);
    // Replaces the real hash left by the save above; with that one in place, the legacy text would
    // be checked against it.
    PlayerPrefs::SetString(PlayerManager::kHashKey, PlayerManager::kNoHash);
    PlayerPrefs::Save();
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 1234);
}

TEST_F(ProfileStorageTest, AnUnreadableProfileWithoutHashIsResetLikeAFailedCheck) {
    // A cut-off object, plain text, an array, which is valid JSON but no object, and nothing at
    // all. None of them can be read as a profile.
    for (const char* text : {"{\"money\": 12", "not json at all", "[1, 2, 3]", ""}) {
        // Removes the hash as well, which StoreLegacy would leave in place. The text then has to
        // fail by being unreadable and not by its hash.
        PlayerPrefs::DeleteAll();
        StoreLegacy(text, false);
        Restart();
        player->Init();
        EXPECT_EQ(LastBox(), std::string("|") + kResetText) << text;
        ExpectFreshProfile(profile());
        EXPECT_EQ(PlayerPrefs::GetString(PlayerManager::kRejectedProfileKey),
                  SecureHelper::EncryptDecrypt(text, GameOptions::kDefaultProfileScrambleKey))
            << text;
    }
}

TEST_F(ProfileStorageTest, PremiumMigrationFoldsTheOldCoinsIn) {
    // Set directly and without Init, which would already have run the migrations.
    player->profile = std::make_shared<PlayerProfile>();
    profile().premiumMoney = 3;
    profile().premiumMoneyFraccion = 7;
    profile().moneyPremium = 50;  // replaced, not added to
    // The fraction counts tenths: 3 coins and 7 tenths make 3 + 7 / 10 = 3.7, and the old 50 is
    // overwritten. The step saves by itself, as the stored profile is checked without a save here.
    player->ApplyPremiumMoneyMigration();
    EXPECT_FLOAT_EQ(profile().moneyPremium, 3.7f);
    EXPECT_EQ(profile().premiumMoney, 0);
    EXPECT_EQ(profile().premiumMoneyFraccion, 0);
    EXPECT_TRUE(profile().isPremiumMoneyMigrated);
    EXPECT_FLOAT_EQ(StoredProfile().moneyPremium, 3.7f);
}

TEST_F(ProfileStorageTest, GearboxMigrationGivesOwnedTrucksTheirStockGearboxOnce) {
    // Stock12 is what the model "Tractor" comes with. Old8 is a known gearbox too, so it is not
    // replaced for being unknown.
    GearBoxSpecs* stock = AddGearbox("Stock12");
    AddGearbox("Old8");
    AddTruckModel("Tractor", stock);
    player->profile = std::make_shared<PlayerProfile>();

    // Gives a truck a worn gearbox. The hours and the oil level of 40 are set so that a
    // replacement, with 0 hours and oil at 100, can be told from one left alone.
    const auto withGearbox = [](std::shared_ptr<TruckSaveData> truck, const char* gearbox, float hours) {
        truck->gearboxData = std::make_shared<GearboxSaveData>();
        truck->gearboxData->specsId = gearbox;
        truck->gearboxData->useHs = hours;
        truck->gearboxData->oilLevel = 40;
        return truck;
    };
    auto old = withGearbox(OwnedTruck("Tractor", "a"), "Old8", 9);
    // Shares the id "a" with the truck before it, so it counts as the same truck and is passed
    // over.
    auto sameIdAgain = withGearbox(OwnedTruck("Tractor", "a"), "Old8", 9);
    auto alreadyStock = withGearbox(OwnedTruck("Tractor", "b"), "Stock12", 5);
    auto noGearbox = OwnedTruck("Tractor", "c");
    // No model named "Prototype" was added, so there is no stock gearbox to give and the old one
    // stays.
    auto unknownModel = withGearbox(OwnedTruck("Prototype", "d"), "Old8", 9);
    profile().storedTrucks = {old, sameIdAgain, alreadyStock, noGearbox, unknownModel};
    auto lent = withGearbox(OwnedTruck("Tractor", "e"), "Old8", 9);
    // The job's truck has a model with a stock gearbox, so not being owned is the one thing that
    // keeps it out.
    lent->isOwned = false;
    profile().currentJob->truck = lent;

    player->ApplyGearboxesMigrationV1();
    EXPECT_EQ(old->gearboxData->specsId, "Stock12");
    EXPECT_EQ(old->gearboxData->useHs, 0);
    EXPECT_EQ(old->gearboxData->oilHs, 0);
    EXPECT_EQ(old->gearboxData->oilLevel, 100);
    EXPECT_EQ(sameIdAgain->gearboxData->specsId, "Old8");  // the same truck is taken once
    EXPECT_EQ(alreadyStock->gearboxData->useHs, 5);        // a stock gearbox is not touched
    // ASSERT, because the next line dereferences the gearbox that the migration had to create.
    ASSERT_TRUE(noGearbox->gearboxData);
    EXPECT_EQ(noGearbox->gearboxData->specsId, "Stock12");
    EXPECT_EQ(unknownModel->gearboxData->specsId, "Old8");
    EXPECT_EQ(lent->gearboxData->specsId, "Old8");  // the company's truck is skipped
    EXPECT_TRUE(profile().isGearboxesMigratedV1);
    EXPECT_TRUE(StoredProfile().isGearboxesMigratedV1);
}

TEST_F(ProfileStorageTest, StartUpMigratesInOrderAndDropsAJobOnOldMapNames) {
    PlayerProfile old;
    // Needs the premium step, the 0 below the language step, and the old map names the fallback
    // step, so one start has to run all three.
    old.premiumMoney = 2;
    old.languageSchemaVersion = 0;
    old.lastMapPlayed = "Usa West";
    old.currentJob->mapName = "Usa West";
    old.currentJob->acceptedJob = true;
    // With a matching hash, so that the profile is loaded and migrated and not reset.
    StoreLegacy(engine::ToJsonString(old), true);
    PlayerPrefs::SetString("language", "Spanish");
    PlayerPrefs::Save();
    Restart();

    LogCapture log;
    player->Init();
    const auto lines = log.Lines();
    // Index of the first log line that contains the text, or -1 when there is none, so a smaller
    // number means logged earlier.
    const auto at = [&](std::string_view text) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    };
    // Rules out -1 for the first step. Since each later index must be greater than the one before,
    // a missing later line fails its comparison as well.
    ASSERT_GE(at("ApplyPremiumMoneyMigration"), 0);
    EXPECT_LT(at("ApplyPremiumMoneyMigration"), at("Language schema outdated"));
    EXPECT_LT(at("Language schema outdated"), at("FallbackToFirstOfficialMapAndCancelJobIfAny()"));
    // The whole list is compared, so the language must be reset exactly once and no other step may
    // be called.
    EXPECT_EQ(steps.calls, std::vector<std::string>{"ResetLanguage"});
    EXPECT_EQ(profile().languageSchemaVersion, 1);
    EXPECT_FLOAT_EQ(profile().moneyPremium, 2.0f);
    EXPECT_EQ(profile().lastMapPlayed, "");
    EXPECT_FALSE(profile().currentJob->acceptedJob);
    EXPECT_EQ(profile().currentJob->mapName, "USA-WEST");
    const PlayerProfile stored = StoredProfile();
    EXPECT_TRUE(stored.isCorrectedMapNamesMigrated);
    EXPECT_EQ(stored.languageSchemaVersion, 1);
}

TEST_F(ProfileStorageTest, ACloudProfileReplacesTheLiveOneMigratedAndSaved) {
    player->Init();
    profile().money = 10;
    // A round trip through bytes first, to show that the form used for the cloud copy keeps the
    // values.
    const std::vector<uint8_t> bytes = profile().ToBytes();
    auto copy = PlayerProfile::FromBytes(bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->money, 10);

    PlayerProfile cloud;
    cloud.money = 777;
    cloud.premiumMoney = 1;
    cloud.xp = 1500;
    const std::string cloudJson = engine::ToJsonString(cloud);
    // The cloud bytes are plain JSON, neither scrambled nor hashed.
    auto incoming = PlayerProfile::FromBytes(std::vector<uint8_t>(cloudJson.begin(), cloudJson.end()));
    ASSERT_TRUE(incoming);
    int updates = 0;
    engine::ScopedSubscription<> watch(PlayerProfile::onProfileUpdated, [&] { ++updates; });
    // A replacement despite the name: the money becomes 777, not 787. From here on profile()
    // refers to the incoming object.
    profile().MergeWith(incoming);
    EXPECT_EQ(player->profile, incoming);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(profile().isGearboxesMigratedV1);
    EXPECT_TRUE(profile().isPremiumMoneyMigrated);
    // The incoming profile goes through the migration as well: 1 old coin and no tenths make 1.0.
    EXPECT_FLOAT_EQ(profile().moneyPremium, 1.0f);
    EXPECT_EQ(profile().license.name(), "C");
    // Read from the store without a SaveProfile call here, so the merge has to save on its own.
    EXPECT_EQ(StoredProfile().money, 777);
}

TEST_F(ProfileStorageTest, UnreadableCloudDataNeverReplacesTheProfile) {
    player->Init();
    profile().money = 55;
    // A second owner of the live profile, so that it can still be called and compared after each
    // attempt.
    const auto live = player->profile;
    for (const char* text : {"", "garbage", "[]", "{\"money\":"}) {
        auto incoming = PlayerProfile::FromString(text);
        EXPECT_EQ(incoming, nullptr) << text;
        // `incoming` is null here, and merging with it must leave the player's profile as it is.
        live->MergeWith(incoming);
        // Compares the pointers, so even an equal copy put in its place would fail.
        EXPECT_EQ(player->profile, live) << text;
    }
    EXPECT_EQ(profile().money, 55);
}

}  // namespace
}  // namespace game::test
