/*
 * Calls the player manager and PlayerMessages with the game's services registered, and checks the
 * effects at the far end: menu panels, the jobs screen, the modal, the message line and the
 * analytics file. The services are registered after the base set-up and unregistered before the
 * base tear-down. Tests of profile loading first write a stored profile, then call Restart and
 * Init, because loading reads what is stored at that moment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/app/GameServices.h"
#include "game/core/PlayerMessages.h"
#include "game/core/SecureHelper.h"
#include "game/core/StandIn.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/hud/LiveMessage.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/world/LoadMapsMetadata.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

constexpr const char* kResetText = "There was a problem with your Profile. It will be reset.";
constexpr const char* kFallbackId = PlayerManager::FALLBACK_MAP_UNIQUE_ID;

// The core's managers with the ports filled the way the game fills them.
class GamePortsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterGameServices();
        StandIn::ForgetLoggedLines();
    }
    void TearDown() override {
        UnregisterGameServices();
        ProfileTest::TearDown();
    }

    // Stores a profile's JSON scrambled, without a hash, the way an older game version did.
    static void StoreLegacy(const std::string& json) {
        // The same call with the same key turns the stored text back into JSON, so this one
        // function serves both directions.
        PlayerPrefs::SetString(PlayerManager::kProfileKey,
                               SecureHelper::EncryptDecrypt(json, GameOptions::kDefaultProfileScrambleKey));
        PlayerPrefs::Save();
    }

    bool FellBack() const {
        return player->profile->currentJob->mapName == "USA-WEST" &&
               player->profile->currentJob->mapUniqueId == kFallbackId;
    }
};

TEST_F(GamePortsTest, TheMainMenuAnimatesThePremiumCoin) {
    player->profile = std::make_shared<PlayerProfile>();
    bootstrap->getPremiumCoinsWithAds = true;
    UIMainMenu* menu = nullptr;
    // The builder runs inside LoadScene and fills in menu through the captured reference. The
    // panel starts inactive so that finding it active later proves the reward switched it on.
    engine::SceneManager::RegisterScene("Menu", [&](engine::Scene&) {
        menu = engine::GameObject::Create("UIMainMenu")->AddComponent<UIMainMenu>();
        menu->panelPremiumMoneyWin = engine::GameObject::Create("Reward");
        menu->panelPremiumMoneyWin->SetActive(false);
    });
    engine::SceneManager::LoadScene("Menu");
    ASSERT_NE(menu, nullptr);

    // The reward panel shows at once, before the balance takes the tenth.
    profile().moneyPremium = 2.9f;
    player->GivePremiumCoinFraction();
    // Exact comparison works here: in float arithmetic 2.9f plus 0.1f rounds to 3.0f.
    EXPECT_EQ(profile().moneyPremium, 3.0f);
    EXPECT_TRUE(menu->isCoinAnimationRunning());
    EXPECT_TRUE(menu->panelPremiumMoneyWin->activeSelf());
    EXPECT_TRUE(PlayerPrefs::HasKey(PlayerManager::kProfileKey));
}

TEST_F(GamePortsTest, AFallbackResetsTheMenusMapsScreen) {
    player->profile = std::make_shared<PlayerProfile>();
    auto* screen = engine::GameObject::Create("UIJobs")->AddComponent<UIJobs>();
    // A custom map was selected: red bar, delete button shown.
    screen->SetBarColor(false);
    screen->SetDeleteMapButton(true);
    // Confirms the starting state; without it the later check for a hidden button could pass on a
    // button that was never shown.
    ASSERT_TRUE(screen->btnDeleteMap->activeSelf());
    UIMainMenu::Instance()->uIJobs = screen;
    player->FallbackToFirstOfficialMapAndCancelJobIfAny();
    EXPECT_FALSE(screen->btnDeleteMap->activeSelf());
    EXPECT_EQ(screen->descriptionBarImage->color(), screen->blueBarColor);
    EXPECT_TRUE(FellBack());
}

TEST_F(GamePortsTest, TheMapListDecidesWhichFormatsTheMapCheckAccepts) {
    const std::string good = "aaaaaaaaaaaaaaaaaaa004aaaaaaaaaa";  // format 4
    struct Case {
        std::vector<int> formats;
        bool kept;
    };
    // Format 4 is accepted by the empty list, by {4} and by {3, 4, 5}. Only {5, 6} lacks it, so
    // only the last case falls back.
    const Case cases[] = {{{}, true}, {{4}, true}, {{3, 4, 5}, true}, {{5, 6}, false}};
    for (const Case& c : cases) {
        engine::AssetLoader::Reset();
        // Both maps are registered, so a fallback has its target and ARG-NORTH can be turned down
        // only for its format.
        RegisterOfficialMap("USA-WEST", kFallbackId);
        RegisterOfficialMap("ARG-NORTH", good);
        auto* maps = engine::GameObject::Create("Maps")->AddComponent<LoadMapsMetadata>();
        maps->compatibleMapFormats = c.formats;
        player->loadMapsMetadata = maps;
        // A new profile for each case keeps a fallback in one from leaving USA-WEST selected in
        // the next.
        player->profile = std::make_shared<PlayerProfile>();
        profile().currentJob->isOfficialMap = true;
        profile().currentJob->mapName = "ARG-NORTH";
        profile().currentJob->mapUniqueId = good;
        player->OnSceneLoaded_CheckMapOnlyInMenu();
        // The list sizes 0, 1, 3 and 2 all differ, so the size printed on failure identifies the
        // case.
        EXPECT_EQ(FellBack(), !c.kept) << c.formats.size();
        EXPECT_EQ(maps->AcceptsMapFormat(4), c.kept) << c.formats.size();
    }
}

TEST_F(GamePortsTest, ARejectedProfileShowsTheResetMessageAndTellsAnalytics) {
    // The events of analytics, as the file in the data folder keeps them.
    auto hashEvents = [] {
        std::ifstream in(AnalyticsManager::FilePath());
        int count = 0;
        // Adds one for each line that contains the event name. If the file does not exist, getline
        // fails at once and the count stays 0.
        for (std::string line; std::getline(in, line);) count += line.find("profile_hash_modified") != std::string::npos;
        return count;
    };
    StoreLegacy("not json at all");
    Restart();
    // Analytics has to be running before the player's Init, since that is where the profile is
    // rejected and the event sent.
    AnalyticsManager::Instance()->Init({false, true});
    player->Init();
    EXPECT_EQ(Modal::Instance()->lastText, kResetText);
    EXPECT_EQ(Modal::Instance()->lastTitle, "");
    EXPECT_EQ(hashEvents(), 1);

    // Unregistered, analytics hears nothing more.
    UnregisterGameServices();
    StoreLegacy("still not json");
    Restart();
    AnalyticsManager::Instance()->Init({false, true});
    player->Init();
    // The count is still 1 because the file keeps the first event across the restart and the
    // second rejection adds none.
    EXPECT_EQ(hashEvents(), 1);
    // Registers again so that the unregistering in TearDown has its counterpart.
    RegisterGameServices();
}

TEST_F(GamePortsTest, AnOutdatedLanguageSchemaDetectsTheLanguageAgain) {
    PlayerProfile old;
    old.languageSchemaVersion = 0;
    StoreLegacy(engine::ToJsonString(old));
    PlayerPrefs::SetString("language", "spa");
    PlayerPrefs::Save();
    Restart();
    const char* locale = std::getenv("LC_ALL");
    // Copies the value, because the pointer from getenv may become invalid once setenv changes the
    // variable.
    const std::string saved = locale ? locale : "";
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    player->Init();
    // The old choice is forgotten and the device's language stored in its place.
    EXPECT_EQ(PlayerPrefs::GetString("language"), "pol");
    EXPECT_EQ(profile().languageSchemaVersion, 1);
    // LC_ALL belongs to the whole process and would leak into later tests. A failed EXPECT does
    // not leave the function, so this restore still runs; an ASSERT above it could skip it. A
    // variable that was unset before is removed, not set to an empty text.
    if (locale) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST_F(GamePortsTest, LiveMessagesReachTheMessageLineInEnglish) {
    LiveMessageManager* line = LiveMessageManager::Instance();
    PlayerMessages::ShowLiveMessage("fuel_out", 4, LiveMessageIcon::Fuel, 1.0f);
    EXPECT_EQ(line->ShownText(), "<b>Alert</b> \nThe fuel tank is empty.");
    EXPECT_EQ(line->ShownIcon(), line->fuel.get());
    EXPECT_EQ(line->message->hideTime, 4);
    // One line: the next message replaces it; a text no pack has shows its id.
    PlayerMessages::ShowLiveMessage("no_such_text", 2, LiveMessageIcon::Warning, 0.5f);
    EXPECT_EQ(line->ShownText(), "no_such_text");
    EXPECT_EQ(line->ShownIcon(), line->warning.get());
    EXPECT_FLOAT_EQ(line->message->icon->transform()->localScale().x, 0.5f);
    EXPECT_EQ(PlayerMessages::Translate("profile_problem_reset"), kResetText);
    // Translate itself reports an unknown id as an empty text; showing the id instead happens on
    // the way to the message line.
    EXPECT_EQ(PlayerMessages::Translate("no_such_text"), "");
}

}  // namespace
}  // namespace game::test
