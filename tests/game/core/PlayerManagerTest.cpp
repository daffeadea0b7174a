/*
 * Checks the rules the player manager keeps over a profile: money and premium coins, experience
 * and licence, trucks, the current job and the selected map. A test writes the profile directly,
 * calls the manager, then reads the profile back along with the events raised and the keys stored.
 * The map tests add a step: they select a map, mark the job accepted and run the check made when
 * the menu loads, which either leaves both alone or falls back to the first official map and
 * cancels the job. Ports, scenes and registered assets are shared state, so tests set up and clear
 * what they use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "game/data/GameSounds.h"
#include "game/data/MapMetadata.h"
#include "tests/game/core/ProfileTestFixture.h"
#include "tests/game/core/RecordingPorts.h"

namespace game::test {
namespace {

// A player manager with a new profile of its own, not yet stored.
class PlayerManagerTest : public ProfileTest {
  protected:
    // The base fixture is set up first, and only then is its player given the fresh profile.
    void SetUp() override {
        ProfileTest::SetUp();
        player->profile = std::make_shared<PlayerProfile>();
    }
};

// SpendMoney has no floor: 200 less 300 leaves -100. Refusing is CanBuy's task, so a caller that
// must not create debt has to ask it first.
TEST_F(PlayerManagerTest, MoneyMayGoNegativeThroughSpendingWhileCanBuyRefuses) {
    std::vector<int> seen;
    engine::ScopedSubscription<int> watch(PlayerManager::OnMoneyChanged,
                                          [&](int money) { seen.push_back(money); });
    profile().money = 200;
    player->SpendMoney(300, false);
    EXPECT_EQ(profile().money, -100);
    // The event carries the new balance, not the amount spent.
    EXPECT_EQ(seen, std::vector<int>{-100});
    EXPECT_FALSE(bootstrap->CanBuy(1));  // after a toll, nothing positive is affordable

    profile().money = 500;
    EXPECT_TRUE(bootstrap->CanBuy(500));
    profile().money = 499;
    EXPECT_FALSE(bootstrap->CanBuy(500));

    profile().moneyPremium = 2.99f;
    // Premium money is compared unrounded, so 2.99 does not buy something that costs 3.
    EXPECT_FALSE(bootstrap->CanBuyPremium(3));
    profile().moneyPremium = 3.0f;
    EXPECT_TRUE(bootstrap->CanBuyPremium(3));
}

TEST_F(PlayerManagerTest, SpendingPlaysTheSpendSoundQuietly) {
    // 441 samples at 44100 a second make a clip of 10 ms.
    const std::vector<float> silence(441, 0.0f);
    auto clip = engine::AudioClip::FromSamples("spend", silence, 1, 44100);
    engine::AssetCatalog::RegisterObject("Sounds/spend", clip);
    GameSounds sounds;
    sounds.spendMoney = AssetReferenceAudioClip("Sounds/spend");
    // The bootstrap is given the address of a local object, so the pointer is cleared again before
    // the test ends.
    bootstrap->globalSounds = &sounds;
    profile().money = 50;
    player->SpendMoney(20, false);
    auto* source = player->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip().get(), clip.get());
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
    sounds.spendMoney.Unload();
    bootstrap->globalSounds = nullptr;
}

// The last argument decides whether the profile is stored. Without it the change lives only in
// memory, and no profile key appears.
TEST_F(PlayerManagerTest, SpendingSavesOnlyWhenAsked) {
    profile().money = 1000;
    player->SpendMoney(100, false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerManager::kProfileKey));
    player->SpendMoney(100, true);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(PlayerManager::kProfileKey));
}

// Both adding and spending round the new balance, not the amount: 3.333 plus nothing still becomes
// 3.33. Spending 1.5 out of 1.2 stops at 0, unlike ordinary money, which may go negative.
TEST_F(PlayerManagerTest, PremiumMoneyRoundsHalfEvenToTwoDecimalsAndFloorsAtZero) {
    struct Case {
        float start;
        float amount;
        bool spend;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.125f, false, 0.12f},                            // an exact half goes to the even digit
        {0.0f, 0.135f, false, 0.14f}, {1.2f, 1.5f, true, 0.0f},  // no premium debt
        {2.0f, 1.5f, true, 0.5f},     {3.333f, 0.0f, false, 3.33f},
    };
    for (const Case& c : cases) {
        profile().moneyPremium = c.start;
        if (c.spend) {
            player->SpendPremiumMoney(c.amount, false);
        } else {
            player->AddPremiumMoney(c.amount, false);
        }
        EXPECT_EQ(profile().moneyPremium, c.expected) << c.start << (c.spend ? " - " : " + ") << c.amount;
    }

    profile().moneyPremium = 0;
    // Unrounded, ten float steps of 0.1 end slightly above 1, and the exact comparison below would
    // fail.
    for (int i = 0; i < 10; ++i) player->AddPremiumMoney(0.1f, false);
    EXPECT_EQ(profile().moneyPremium, 1.0f);  // each step is rounded, so no drift
}

// Each call adds a tenth of a coin. From 2.9 the balance reaches 3.0, a whole coin, and the menu
// shows the won animation; from 2.5 it reaches 2.6 and shows the fraction one.
TEST_F(PlayerManagerTest, PremiumCoinFractionCompletesACoinFromNineTenths) {
    bootstrap->getPremiumCoinsWithAds = true;
    RecordingMenu menu;
    // The scene builds nothing; it only has to be the loaded one under the name "Menu".
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Menu");

    profile().moneyPremium = 2.9f;
    player->GivePremiumCoinFraction();
    EXPECT_EQ(profile().moneyPremium, 3.0f);
    ASSERT_EQ(menu.calls.size(), 1u);
    EXPECT_EQ(menu.calls.back(), "CoinWon");

    profile().moneyPremium = 2.5f;
    player->GivePremiumCoinFraction();
    EXPECT_EQ(profile().moneyPremium, 2.6f);
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"CoinWon", "CoinFraction"}));
    // This call takes no save argument, yet it stores the profile.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(PlayerManager::kProfileKey));
}

// No RecordingMenu is created here, so nothing can show the animation. That costs only a log line;
// the coin must not depend on it.
TEST_F(PlayerManagerTest, WithoutAMenuToShowItThePremiumCoinIsStillGiven) {
    bootstrap->getPremiumCoinsWithAds = true;
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Menu");
    // Capturing starts before the call, so that its message is caught.
    engine::LogCapture log;
    profile().moneyPremium = 2.9f;
    player->GivePremiumCoinFraction();
    EXPECT_EQ(profile().moneyPremium, 3.0f);
    EXPECT_TRUE(log.Contains("[MenuScreens] Nothing registered shows the premium coin animation."));
}

// With the switch off the call leaves both the balance and the storage untouched.
TEST_F(PlayerManagerTest, PremiumCoinFractionDoesNothingWhenAdsPayNoCoins) {
    bootstrap->getPremiumCoinsWithAds = false;
    profile().moneyPremium = 2.9f;
    player->GivePremiumCoinFraction();
    EXPECT_EQ(profile().moneyPremium, 2.9f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerManager::kProfileKey));
}

// The whole list is walked and the last entry whose requirement is met wins, not the one with the
// highest requirement. Reordering the licences therefore changes what players hold.
TEST_F(PlayerManagerTest, LicenceIsTheLastListedOneTheExperienceReaches) {
    // Drops the licences already in the options, so that only those added here compete.
    options.Licenses.clear();
    LicenseSpecs* first = AddLicense("First", 0);
    AddLicense("Big", 1000);
    LicenseSpecs* mid = AddLicense("Mid", 500);
    struct Case {
        int xp;
        LicenseSpecs* expected;
    };
    // The 1000 entry fails at 700; at 1200 the later 500 entry still wins: the order decides.
    for (const Case& c : {Case{0, first}, Case{700, mid}, Case{1200, mid}}) {
        profile().xp = c.xp;
        EXPECT_EQ(player->GetCurrentLicense(), c.expected) << "xp " << c.xp;
    }

    options.Licenses.clear();
    AddLicense("Only", 100);
    profile().xp = 0;
    // Callers must be ready for null when the list has no entry that the experience reaches.
    EXPECT_EQ(player->GetCurrentLicense(), nullptr);  // no licence requires 0 points
}

// Each change works out the licence again, downwards too: 1200 points give C, and falling back to
// 0 gives B.
TEST_F(PlayerManagerTest, ExperienceChangesUpdateTheLicenceAndNeverGoBelowZero) {
    std::vector<int> seen;
    engine::ScopedSubscription<int> watch(PlayerManager::OnXpChanged, [&](int xp) { seen.push_back(xp); });
    player->AddXp(1200);
    EXPECT_EQ(profile().license.name(), "C");
    // Written straight into the profile, so no event is raised; the list below has no 30 in it.
    profile().xp = 30;
    player->RemoveXp(50);
    EXPECT_EQ(profile().xp, 0);
    EXPECT_EQ(profile().license.name(), "B");
    player->AddXp(6000);
    player->ResetXp();
    EXPECT_EQ(profile().license.name(), "B");
    // The events carry the resulting total after the floor: removing 50 from 30 reports 0, not
    // -20.
    EXPECT_EQ(seen, (std::vector<int>{1200, 0, 6000, 0}));
}

// An owned truck is either the job's truck or in storedTrucks, never both and never neither.
// Selecting takes it out of storage and puts the previous one back; deselecting returns it.
// Breaking this would duplicate or lose a truck.
TEST_F(PlayerManagerTest, SelectionKeepsAnOwnedTruckInExactlyOnePlace) {
    auto first = OwnedTruck("Tractor", "a");
    auto second = OwnedTruck("Tractor", "b");
    profile().storedTrucks = {first, second};
    player->SelectTruck(first);
    EXPECT_EQ(profile().currentJob->truck, first);
    EXPECT_EQ(profile().storedTrucks, (std::vector<std::shared_ptr<TruckSaveData>>{second}));

    player->SelectTruck(second);
    EXPECT_EQ(profile().currentJob->truck, second);
    EXPECT_EQ(profile().storedTrucks, (std::vector<std::shared_ptr<TruckSaveData>>{first}));

    player->SelectTruck(second);  // already selected: stays selected, stored nowhere
    EXPECT_EQ(profile().currentJob->truck, second);
    EXPECT_EQ(profile().storedTrucks.size(), 1u);

    player->DeselectTruck();
    EXPECT_EQ(profile().currentJob->truck, nullptr);
    EXPECT_EQ(profile().storedTrucks.size(), 2u);

    auto lent = OwnedTruck("Tractor", "company");
    // A truck that is not owned belongs to the job alone, so deselecting it just drops it, and
    // storage keeps its two.
    lent->isOwned = false;
    player->SelectTruck(lent);
    player->DeselectTruck();  // a lent truck is never stored
    EXPECT_EQ(profile().storedTrucks.size(), 2u);
}

// The event is raised whether or not the truck was in storage, so a listener cannot take it as
// proof that something was removed.
TEST_F(PlayerManagerTest, RemovingAnUnknownTruckOnlyRaisesTheEvent) {
    auto stored = OwnedTruck("Tractor", "a");
    profile().storedTrucks = {stored};
    int removed = 0;
    engine::ScopedSubscription<std::shared_ptr<TruckSaveData>> watch(
        PlayerManager::onRemoveTruckFromGame, [&](std::shared_ptr<TruckSaveData>) { ++removed; });
    player->RemoveTruckFromGame(OwnedTruck("Tractor", "elsewhere"));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(profile().storedTrucks.size(), 1u);
    player->RemoveTruckFromGame(stored);
    EXPECT_TRUE(profile().storedTrucks.empty());
}

// Cancelling sorts what belonged to the job from what belongs to the player. The lent truck, the
// trailer's load and the payment boost go; the owned trailer, the map selection and the fuel
// discount stay.
TEST_F(PlayerManagerTest, CancelJobDropsALentTruckAndKeepsAnOwnedTrailerAndTheCustomMap) {
    auto job = std::make_shared<CurrentJobSaveData>();
    job->acceptedJob = true;
    job->truck = OwnedTruck("Tractor", "lent");
    job->truck->isOwned = false;
    job->truck->isLoaded = true;
    job->trailer = std::make_shared<TrailerSaveData>();
    job->trailer->trailerSpecsId = "Flatbed";
    job->trailer->isOwned = true;
    job->trailer->isLoaded = true;
    job->isOfficialMap = false;
    job->mapName = "My map";
    job->mapUniqueId = "custom-id";
    job->mapFolderPath = "/maps/mine";
    player->AcceptJob(job);
    profile().bonus->boostJobPayment = true;
    profile().bonus->discountFuel = true;

    int deselected = 0;
    int cancelled = 0;
    engine::ScopedSubscription<> watchDeselect(PlayerManager::onDeselectTruck, [&] { ++deselected; });
    engine::ScopedSubscription<> watchCancel(PlayerManager::onJobCancelled, [&] { ++cancelled; });
    player->CancelJob();

    const auto& now = *profile().currentJob;
    EXPECT_EQ(deselected, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(now.acceptedJob);
    EXPECT_FALSE(now.HasTruckSelected());
    // The lent truck must not turn up in storage either, or the player would have gained it.
    EXPECT_TRUE(profile().storedTrucks.empty());
    // ASSERT, because the next line reads through the trailer pointer.
    ASSERT_TRUE(now.HasTrailerSelected());
    EXPECT_FALSE(now.trailer->isLoaded);
    EXPECT_FALSE(now.isOfficialMap);
    EXPECT_EQ(now.mapName, "My map");
    EXPECT_EQ(now.mapFolderPath, "/maps/mine");
    EXPECT_FALSE(profile().bonus->boostJobPayment);
    EXPECT_TRUE(profile().bonus->discountFuel);  // only the job boosts end with the job
}

// Positions count from zero. In "0123456789012345678123x" the first 19 characters are skipped and
// "123" is read as the number. An id shorter than 22 characters, or one with a letter among those
// three, gives -1, as "0a4" does.
TEST(PlayerManagerMapFormat, IsReadFromCharactersNineteenToTwentyOne) {
    struct Case {
        const char* id;
        int format;
    };
    const Case cases[] = {
        {"6f1c2b7e9a4d3c5b8e0004a7d2f1e9c3", 4}, {"0123456789012345678123x", 123},
        {"0123456789012345678004", 4},  // 22 characters: just long enough
        {"012345678901234567800", -1},  // 21 characters
        {"01234567890123456780a4ffff", -1},      {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerManager::MapFormatOf(c.id), c.format) << c.id;
}

class MapCheckTest : public PlayerManagerTest {
  protected:
    static constexpr const char* kFallbackId = PlayerManager::FALLBACK_MAP_UNIQUE_ID;

    // Writes the fields directly instead of selecting through the player, so that a test can pair
    // a name with an id that does not belong to it.
    void SelectOfficial(const std::string& name, const std::string& id) {
        profile().currentJob->isOfficialMap = true;
        profile().currentJob->mapName = name;
        profile().currentJob->mapUniqueId = id;
    }
    // Returns the profile's own job, not a copy, so changes through the result reach the profile.
    std::shared_ptr<CurrentJobSaveData> AcceptedJob() {
        auto job = profile().currentJob;
        job->acceptedJob = true;
        return job;
    }
    // Name and id must both be the fallback's; one without the other would not pass the next
    // check.
    bool FellBack() const {
        return player->profile->currentJob->mapName == "USA-WEST" &&
               player->profile->currentJob->mapUniqueId == kFallbackId;
    }
};

// The fallback map is registered as well, so a wrong fallback would show as a changed name.
TEST_F(MapCheckTest, AValidOfficialMapIsKeptWithItsJob) {
    RegisterOfficialMap("USA-WEST", kFallbackId);
    RegisterOfficialMap("ARG-NORTH", "aaaaaaaaaaaaaaaaaaa004aaaaaaaaaa");
    SelectOfficial("ARG-NORTH", "aaaaaaaaaaaaaaaaaaa004aaaaaaaaaa");
    AcceptedJob();
    player->OnSceneLoaded_CheckMapOnlyInMenu();
    EXPECT_EQ(profile().currentJob->mapName, "ARG-NORTH");
    EXPECT_TRUE(profile().currentJob->acceptedJob);
}

// The boxes the player would be shown.
class BoxLog : public PlayerMessages::Port {
  public:
    std::vector<std::string> texts;
    // Gives back no translation, so the English words looked for in the box cannot have come from
    // this port.
    std::string Translate(std::string_view) override { return {}; }
    void ShowLiveMessage(std::string_view, int, LiveMessageIcon, float) override {}
    void ShowMessageBox(const std::string&, const std::string& text) override { texts.push_back(text); }
};

// Each case spoils one thing: the name, the pairing of name and id, the id itself, or the map's
// format. In all of them the job is cancelled once, the player is told once, and an owned truck is
// kept.
TEST_F(MapCheckTest, AnUnusableMapFallsBackToTheFirstOfficialMapAndCancelsTheJob) {
    struct Case {
        const char* what;
        std::string name;
        std::string id;
        // The formats the map list accepts; empty means all of them. The good id carries format 4,
        // so {5, 6} refuses it.
        std::vector<int> formats;
    };
    const std::string good = "aaaaaaaaaaaaaaaaaaa004aaaaaaaaaa";
    const Case cases[] = {
        {"missing map", "NOWHERE", good, {}},
        {"renamed map", "ARG-OLD", good, {}},  // the id now belongs to ARG-NORTH
        {"id of another map", "ARG-NORTH", "bbbbbbbbbbbbbbbbbbb004bbbbbbbbbb", {}},
        {"short id", "ARG-NORTH", "abc", {}},
        {"incompatible format", "ARG-NORTH", good, {5, 6}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case registered before the same names are registered again.
        engine::AssetLoader::Reset();
        RegisterOfficialMap("USA-WEST", kFallbackId);
        RegisterOfficialMap("ARG-NORTH", good);
        RegisterOfficialMap("ARG-OLD", "ccccccccccccccccccc004cccccccccc");
        auto* maps = engine::GameObject::Create("Maps")->AddComponent<TestMapList>();
        maps->acceptsAll = c.formats.empty();
        maps->formats = c.formats;
        player->loadMapsMetadata = maps;
        // A new profile for each case, since the one before ended on the fallback map with its job
        // cancelled.
        player->profile = std::make_shared<PlayerProfile>();
        SelectOfficial(c.name, c.id);
        auto truck = OwnedTruck("Tractor", "t");
        profile().currentJob->truck = truck;
        AcceptedJob();
        int cancelled = 0;
        engine::ScopedSubscription<> watch(PlayerManager::onJobCancelled, [&] { ++cancelled; });
        BoxLog boxes;
        // The port is a plain pointer to a local object, so it is cleared right after the check,
        // before that object goes away.
        PlayerMessages::SetPort(&boxes);

        player->OnSceneLoaded_CheckMapOnlyInMenu();
        PlayerMessages::ClearPort(&boxes);
        EXPECT_TRUE(FellBack()) << c.what;
        EXPECT_EQ(cancelled, 1) << c.what;
        // The player is told that the job went, and on which map.
        ASSERT_EQ(boxes.texts.size(), 1u) << c.what;
        EXPECT_NE(boxes.texts[0].find(c.name), std::string::npos) << boxes.texts[0];
        EXPECT_NE(boxes.texts[0].find("job was cancelled"), std::string::npos) << boxes.texts[0];
        EXPECT_FALSE(profile().currentJob->acceptedJob) << c.what;
        EXPECT_TRUE(profile().currentJob->isOfficialMap) << c.what;
        EXPECT_EQ(profile().currentJob->truck, truck) << c.what;  // an owned truck stays selected
        // With the job gone, the truck is marked to start from home.
        EXPECT_TRUE(truck->shouldSpawnFromHome) << c.what;
    }
}

// On the shipped maps: a job taken on any official map, selected the way the maps list selects
// it, and a job taken on the fallback's own selection both survive the next start's check.
TEST_F(MapCheckTest, AJobOnAShippedMapSurvivesTheNextStart) {
    // Uses the game's own asset folders instead of maps registered by the test.
    engine::AssetCatalog::AddDefaultFolders();
    std::vector<MapMetadata> shipped;
    auto handle = engine::AssetLoader::LoadAssetsAsync<engine::TextAsset>("map_metadata");
    for (const engine::TextAsset* asset : handle.WaitForCompletion()) {
        MapMetadata metadata;
        // Null assets and ones whose JSON cannot be read are left out.
        if (asset && engine::FromJsonString(asset->text(), metadata, asset->name()))
            shipped.push_back(metadata);
    }
    // Released only now, after the loop has finished with the assets; the metadata was copied into
    // shipped.
    engine::AssetLoader::Release(handle);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(shipped.empty());
    const auto first = std::find_if(shipped.begin(), shipped.end(), [](const MapMetadata& m) {
        return m.name == PlayerManager::FALLBACK_MAP_NAME;
    });
    ASSERT_NE(first, shipped.end());
    // The fallback's name and id are constants in the code, so they must be kept equal to the
    // shipped map's metadata. If they drift apart, the check would refuse the fallback's own
    // selection and cancel each job taken on it.
    EXPECT_EQ(first->mapUniqueId, PlayerManager::FALLBACK_MAP_UNIQUE_ID) << "the fallback is the shipped map";

    for (const MapMetadata& map : shipped) {
        player->profile = std::make_shared<PlayerProfile>();
        profile().currentJob->isOfficialMap = true;
        // Goes through the player's own selection, so the name and id it writes are the ones the
        // check then reads.
        player->SelectMapById(map.mapUniqueId, map.name);
        AcceptedJob();
        player->OnSceneLoaded_CheckMapOnlyInMenu();
        EXPECT_TRUE(profile().currentJob->acceptedJob) << map.name;
        EXPECT_EQ(profile().currentJob->mapName, map.name);
    }
    player->profile = std::make_shared<PlayerProfile>();
    player->FallbackToFirstOfficialMapAndCancelJobIfAny();
    AcceptedJob();
    // Counting starts after the fallback call, so only a cancellation made by the check itself
    // would be seen.
    int cancelled = 0;
    engine::ScopedSubscription<> watch(PlayerManager::onJobCancelled, [&] { ++cancelled; });
    player->OnSceneLoaded_CheckMapOnlyInMenu();
    EXPECT_TRUE(profile().currentJob->acceptedJob) << "a job taken on the fallback map";
    EXPECT_EQ(cancelled, 0);
}

// The event listener writes into the menu's own list, so a single sequence shows the order: the
// delete control is hidden, then the selection is announced, then the official bar is shown.
TEST_F(MapCheckTest, FallbackResetsTheMapsScreenAroundTheNewSelection) {
    RecordingMenu menu;
    engine::ScopedSubscription<std::string> watch(PlayerManager::onMapSelected,
                                                  [&](std::string name) { menu.calls.push_back(name); });
    player->FallbackToFirstOfficialMapAndCancelJobIfAny();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"HideDelete", "USA-WEST", "BarOfficial"}));
    EXPECT_TRUE(FellBack());
}

// A custom map needs its _Meta, _Data and _Jobs files in its folder, each starting with the map's
// name. With two of them the selection falls back; once the third exists, the same selection is
// kept.
TEST_F(MapCheckTest, ACustomMapNeedsItsThreeFiles) {
    const auto folder = dir / "maps" / "mine";
    std::filesystem::create_directories(folder);
    profile().currentJob->isOfficialMap = false;
    profile().currentJob->mapName = "Mine";
    profile().currentJob->mapUniqueId = "ddddddddddddddddddd004dddddddddd";
    profile().currentJob->mapFolderPath = folder.string();
    // Each temporary stream closes at the end of its statement, so the files are on disk before
    // the check. Their content is just "x": the check asks whether they exist, not whether they
    // can be read as a map.
    for (const char* file : {"Mine_Meta.dat", "Mine_Data.dat"}) std::ofstream(folder / file) << "x";
    player->OnSceneLoaded_CheckMapOnlyInMenu();
    EXPECT_TRUE(FellBack());

    // The fallback has overwritten the selection, so it is set again in full before the second
    // check.
    profile().currentJob->isOfficialMap = false;
    profile().currentJob->mapName = "Mine";
    profile().currentJob->mapUniqueId = "ddddddddddddddddddd004dddddddddd";
    profile().currentJob->mapFolderPath = folder.string();
    std::ofstream(folder / "Mine_Jobs.dat") << "x";
    player->OnSceneLoaded_CheckMapOnlyInMenu();
    EXPECT_EQ(profile().currentJob->mapName, "Mine");
}

}  // namespace
}  // namespace game::test
