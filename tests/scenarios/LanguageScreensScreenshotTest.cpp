// The screens a player meets first, in the longer languages: the main menu, what's new, the
// settings, the jobs screen, the licences, the bonus panel and a message box, each written to
// screenshots/ and checked for text that runs past its box.

#include <cstdlib>
#include <optional>
#include <string>

#include "LevelScenarioFixture.h"
#include "TextFit.h"
#include "engine/render/Graphics.h"
#include "game/core/FadeInOutManager.h"
#include "game/data/LicenseSpecs.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/notices/ToastManager.h"
#include "game/ui/settings/UISettings.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"

namespace {

// One test case: the locale goes into the environment before the game starts, and the code is what
// the translator must then report. The code also names the pictures and the case.
struct Device {
    const char* locale;
    const char* code;  // the translator's code of the language
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

}  // namespace

// A first start on a device in that language.
class LanguageScreensScreenshot : public OffscreenSuite<LevelScenario>,
                                  public ::testing::WithParamInterface<Device> {
  protected:
    void SetUp() override {
        // Copied into a string before `setenv`, which may invalidate the pointer `getenv`
        // returned.
        if (const char* old = std::getenv("LC_ALL")) savedLocale = old;
        // Must come before the base set-up, which starts the game: the language is picked during
        // that start.
        setenv("LC_ALL", GetParam().locale, 1);
        LevelScenario::SetUp();
    }
    void TearDown() override {
        // The hooks are shared by the whole process, so they are emptied here and none set during
        // this case reaches the next.
        game::MenuHooks::Get() = {};
        LevelScenario::TearDown();
        if (savedLocale) {
            setenv("LC_ALL", savedLocale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

    // The picture of the screen as it stands now, and no text of it past its box.
    void Shoot(const std::string& screen) {
        // A screen opened or changed just before the call needs frames to be laid out and drawn
        // before it is captured and measured.
        Frames(3);
        const std::string file = std::string("lang_") + GetParam().code + "_" + screen + ".png";
        // Both checks are EXPECTs, so one bad screen doesn't keep the later ones from being shot.
        EXPECT_TRUE(CaptureShot(file)) << file;
        const std::vector<std::string> past = TextsPastTheirBoxes();
        EXPECT_TRUE(past.empty()) << screen << " in " << GetParam().code << ":\n" << Joined(past);
    }

    // Empty when LC_ALL was not set at all, which `TearDown` restores by unsetting it rather than
    // by setting an empty value.
    std::optional<std::string> savedLocale;
};

TEST_P(LanguageScreensScreenshot, EveryScreenKeepsItsTextsInTheirBoxes) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_EQ(game::Traductor::Instance()->currentCode(), GetParam().code);
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    // The menu's truck, the fade cover and any toast must settle first, or they would differ from
    // run to run in the pictures. Each wait gives up at its limit in game time.
    ASSERT_TRUE(viewer && Until([viewer] { return viewer->isHeld(); }, 6.0f));
    ASSERT_TRUE(Until([] { return !game::FadeInOutManager::Instance()->coverShown(); }, 3.0f));
    ASSERT_TRUE(Until([] { return !game::ToastManager::I()->isShowing(); }, 6.0f));
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
    ASSERT_TRUE(news && news->panelWhatsNew->activeSelf());
    Shoot("whats_new");
    // The first page is already shot, so this starts at 1: with three pages it writes whats_new_2
    // and whats_new_3.
    for (int page = 1; page < news->pageCount(); ++page) {
        news->Next();
        Shoot("whats_new_" + std::to_string(page + 1));
    }
    news->closeButton->onClick.Invoke();
    Shoot("main_menu");

    game::MenuHooks::Get().openSettings();
    auto* settings = engine::FindObjectOfType<game::UISettings>(true);
    ASSERT_TRUE(settings && settings->IsOpen());
    settings->OpenGameplay();
    Shoot("settings_gameplay");
    settings->OpenGraphics();
    Shoot("settings_graphics");
    settings->OpenMain();
    Shoot("settings_audio");
    settings->OpenControls();
    Shoot("settings_controls");
    settings->Close();

    // Written straight into the profile, with no lesson driven, before the jobs screen is asked
    // for.
    player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    game::MenuManager* menu = game::MenuManager::Existing();
    menu->OnClickMapAndJobs();
    ASSERT_TRUE(game::UIJobs::Find() && game::UIJobs::Find()->IsOpen());
    Shoot("jobs");
    menu->OnClickLicenses();
    Shoot("licences");
    menu->OnClickMain();

    game::MenuHooks::Get().openBonus(true);
    Shoot("bonus");
    // Closed so that the panel doesn't stand behind the message box in the last picture.
    game::MenuHooks::Get().closeBonus();

    game::Modal::Instance()->CartelAdvice("", game::Traductor::Instance()->Translate("map_not_compatible"));
    Shoot("message_box");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensScreenshot,
                         ::testing::Values(Device{"de_DE.UTF-8", "ale"}, Device{"ru_RU.UTF-8", "rus"},
                                           Device{"pl_PL.UTF-8", "pol"}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             // Test names allow no dots or hyphens, which rules out the locale.
                             // The fixture builds its data folder from this name, so each language
                             // starts on an empty one.
                             return std::string(info.param.code);
                         });
