// Every label follows the player's language: a first start on a German device reads German from the
// first frame, and each switch through the nine packs leaves no label of the screens the menu
// reaches, or of the driving HUD, in the language before.

#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "LevelScenarioFixture.h"
#include "engine/ui/Text.h"
#include "game/data/LicenseSpecs.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/settings/UISettings.h"
#include "game/ui/translator/LanguageTable.h"
#include "game/ui/translator/Traductor.h"
#include "LanguageLeftovers.h"

namespace {

using language_leftovers::Joined;
using language_leftovers::LeftBehind;
using language_leftovers::OnlyIn;
using language_leftovers::Texts;

constexpr game::Languages kAll[] = {
    game::Languages::German,  game::Languages::English, game::Languages::Spanish, game::Languages::Portuguese,
    game::Languages::Russian, game::Languages::French,  game::Languages::Turkish, game::Languages::Italian,
    game::Languages::Polaco,  game::Languages::German};

}  // namespace

// Started on a German device, as a first start there is.
class LanguageSwitchScenario : public LevelScenario {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("LC_ALL")) savedLocale = old;
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        LevelScenario::SetUp();
        Frames(30);
    }
    void TearDown() override {
        game::MenuHooks::Get() = {};
        LevelScenario::TearDown();
        if (savedLocale) {
            setenv("LC_ALL", savedLocale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

    // Switches through the nine packs and back to German; after each, no label reads the one before.
    void SwitchThroughEveryPack() {
        game::Traductor* translator = game::Traductor::Instance();
        for (size_t i = 1; i < std::size(kAll); ++i) {
            const auto before = translator->currentLang;
            translator->SetLanguage(kAll[i]);
            Frames(2);
            const auto after = translator->currentLang;
            ASSERT_NE(before, after);
            const std::vector<std::string> left = LeftBehind(OnlyIn(*before, *after));
            EXPECT_TRUE(left.empty()) << "after switching to " << translator->currentCode() << ", still in "
                                      << "the language before:\n"
                                      << Joined(left);
        }
    }

    std::optional<std::string> savedLocale;
};

TEST_F(LanguageSwitchScenario, EveryScreenOfTheMenuFollowsEachLanguage) {
    game::Traductor* translator = game::Traductor::Instance();
    ASSERT_EQ(translator->currentCode(), "ale");
    // The main panel was built before the pack was read: it reads German all the same.
    const Texts english = OnlyIn(*game::GameLanguage::BuiltInEnglish(), *translator->currentLang);
    EXPECT_TRUE(LeftBehind(english).empty()) << "English on a German first start:\n"
                                             << Joined(LeftBehind(english));

    // Every screen the menu reaches, built once: the settings and each of its panels, the jobs
    // screen, the licences, the bonus panel and a message box.
    player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    game::MenuManager* menu = game::MenuManager::Existing();
    ASSERT_NE(menu, nullptr);
    game::UISettings* settings = game::UISettings::Show();
    ASSERT_NE(settings, nullptr);
    settings->OpenGraphics();
    settings->OpenGameplay();
    settings->OpenControls();
    settings->OpenMain();
    Frames(2);
    settings->Close();
    menu->OnClickMapAndJobs();
    Frames(3);
    menu->OnClickLicenses();
    Frames(3);
    menu->OnClickMain();
    Frames(2);
    if (const auto& openBonus = game::MenuHooks::Get().openBonus) openBonus(true);
    Frames(2);
    if (const auto& closeBonus = game::MenuHooks::Get().closeBonus) closeBonus();
    game::Modal::Instance()->CartelAdvice("", translator->Translate("settings_saved"));
    Frames(2);

    SwitchThroughEveryPack();
}

// The driving HUD and its panels, in the level.
TEST_F(LanguageSwitchScenario, TheDrivingHudFollowsEachLanguage) {
    player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    ASSERT_TRUE(StartLevel());
    Seconds(2);
    SwitchThroughEveryPack();
}
