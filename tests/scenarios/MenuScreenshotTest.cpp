// The menu as the player sees it at a first start: the truck on its turntable behind the panels, a
// toast over the menu, and the loading screen the drive button leads through.

#include <algorithm>
#include <cstdio>

#include "JobOffersTools.h"
#include "LevelScenarioFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "game/core/FadeInOutManager.h"
#include "game/data/LicenseSpecs.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/notices/ToastManager.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"

namespace {

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

class MenuScreenshot : public OffscreenSuite<LevelScenario> {
  protected:
    // Until the cover has gone and the truck stands held on the turntable.
    void SettleMenu(bool keepNews = false) {
        game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(Until([viewer] { return viewer->isHeld(); }, 6.0f));
        ASSERT_TRUE(Until([] { return !game::FadeInOutManager::Instance()->coverShown(); }, 3.0f));
        // The first start's toast has gone by.
        ASSERT_TRUE(Until([] { return !game::ToastManager::I()->isShowing(); }, 6.0f));
        // A first start tells what is new; the player closes it.
        game::WhatsNewLauncher* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
        ASSERT_TRUE(news && news->panelWhatsNew && news->panelWhatsNew->activeSelf());
        if (keepNews) return;
        news->closeButton->onClick.Invoke();
        EXPECT_FALSE(news->panelWhatsNew->activeSelf());
    }
};

TEST_F(MenuScreenshot, TheMainMenuOverTheTruckOnItsTurntable) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu(/*keepNews=*/true);
    Frames(2);
    auto news = CaptureShot("menu_whats_new.png");
    ASSERT_TRUE(news);
    // The news over a dimmed menu: the drive button darker than without it.
    EXPECT_LT(news->GetPixel(1100, 66).r, 0.7f);
    engine::FindObjectOfType<game::WhatsNewLauncher>()->closeButton->onClick.Invoke();
    Frames(2);
    auto shot = CaptureShot("menu_main.png");
    ASSERT_TRUE(shot);
    // The drive button is the warm accent at the bottom right (pixels count from the bottom left).
    const engine::Color drive = shot->GetPixel(1100, 66);
    EXPECT_GT(drive.r, 0.8f);
    EXPECT_GT(drive.r, drive.b + 0.4f);
    // The toolbar is a dark band across the top; the sky above the horizon is lighter.
    EXPECT_LT(Luma(shot->GetPixel(640, 720 - 48)), 0.3f);
    // The truck stands in the middle of the picture: it is not the plain backdrop there.
    float spread = 0;
    const float reference = Luma(shot->GetPixel(900, 330));
    for (int x = 560; x < 900; x += 8)
        spread = std::max(spread, std::abs(Luma(shot->GetPixel(x, 330)) - reference));
    EXPECT_GT(spread, 0.1f) << "something stands on the turntable";
}

TEST_F(MenuScreenshot, AToastOverTheMenu) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu();
    game::ToastManager::Show(game::Traductor::Instance()->Translate("settings_saved"),
                             game::ToastType::Success);
    Seconds(0.6f);
    auto shot = CaptureShot("menu_toast.png");
    ASSERT_TRUE(shot);
    // The success toast is green at the top middle, under the toolbar.
    const engine::Color toast = shot->GetPixel(640 - 200, 720 - 134);
    EXPECT_GT(toast.g, toast.r + 0.15f);
    EXPECT_GT(toast.g, toast.b + 0.1f);
}

// A refusal names the toolbar button by its picture, drawn inside the text.
TEST_F(MenuScreenshot, ARefusalShowsTheLicencesPictureInItsText) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu();
    game::MenuManager::Existing()->OnClickDrive();
    ASSERT_TRUE(game::Modal::Existing()->IsShown());
    Frames(2);
    auto shot = CaptureShot("menu_no_license.png");
    ASSERT_TRUE(shot);
    // The licence sign is drawn in its warm colour somewhere in the box's text.
    bool warm = false;
    for (int y = 330; y < 420 && !warm; y += 2)
        for (int x = 340; x < 940 && !warm; x += 2) {
            const engine::Color c = shot->GetPixel(x, y);
            warm = c.r > 0.8f && c.g > 0.5f && c.b < 0.4f;
        }
    EXPECT_TRUE(warm) << "no licence picture in the message";
}

TEST_F(MenuScreenshot, TheLoadingScreenOfTheDrive) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu();
    player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    ChooseRig("USA-WEST", kTractor, kCurtain, true);
    game::MenuManager::Existing()->OnClickDrive();
    std::vector<engine::Button*> buttons = game::Modal::Existing()->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    Frames(2);
    ASSERT_TRUE(CaptureShot("menu_free_ride_question.png"));
    buttons[1]->onClick.Invoke();
    // The bonus panel comes before the drive; its drive button goes.
    Frames(2);
    auto* bonus = engine::FindObjectOfType<game::UIBonus>(true);
    ASSERT_TRUE(bonus && bonus->driveButton);
    ASSERT_TRUE(CaptureShot("menu_bonus_panel.png"));
    bonus->driveButton->onClick.Invoke();
    ASSERT_TRUE(Until([] { return SceneName() == "Level"; }, 5.0f));
    Frames(3);
    auto shot = CaptureShot("menu_loading.png");
    ASSERT_TRUE(shot);
    // Black but for the loading texts and bar.
    EXPECT_LT(Luma(shot->GetPixel(80, 600)), 0.05f);
    game::FadeInOutManager* fader = game::FadeInOutManager::Instance();
    // The cover stays from the menu while the level builds its world, which tells its steps.
    EXPECT_TRUE(fader->coverShown());
    EXPECT_FALSE(fader->mainText->text().empty());
    EXPECT_TRUE(fader->progressBarGo->activeSelf());
}

TEST_F(MenuScreenshot, TheRigCardShowsTheSelectedTruckAndTrailer) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu();
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    game::UIMainMenu::Existing()->Open();
    Frames(3);
    auto shot = CaptureShot("menu_rig_card.png");
    ASSERT_TRUE(shot);
    // The card sits in the bottom left corner; its truck's picture wears the model's white cab.
    int white = 0;
    for (int x = 40; x < 160; x += 2)
        for (int y = 110; y < 170; y += 2) {
            const engine::Color c = shot->GetPixel(x, y);
            white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
        }
    EXPECT_GT(white, 40) << "the truck's picture is on the card";
}

// A new player's first steps, as he sees them: the licences at no experience, the first lesson's
// box, an offer with the company's rig and its dialog, the main menu with that truck on the stage,
// and the quit question.
TEST_F(MenuScreenshot, ANewPlayersFirstJobWithTheCompanysRig) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu();
    game::MenuManager* menu = game::MenuManager::Existing();
    menu->OnClickLicenses();
    Frames(3);
    ASSERT_TRUE(CaptureShot("menu_licences_no_experience.png"));
    PassFirstLessonAsItsEndLeavesIt();
    menu->ShowLessonRewards();
    Frames(3);
    ASSERT_TRUE(game::Modal::Existing()->IsShown());
    ASSERT_TRUE(CaptureShot("menu_first_licence_box.png"));
    // Work: the jobs screen.
    game::Modal::Existing()->Buttons().at(1)->onClick.Invoke();
    while (game::Modal::Existing()->IsShown()) game::Modal::Existing()->Buttons().front()->onClick.Invoke();
    Frames(3);
    game::UIJobs* jobs = game::UIJobs::Find();
    ASSERT_TRUE(jobs && jobs->IsOpen());
    game::JobAvailableItemUI* offer = FirstTakeableOffer(*jobs);
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->lentRig && offer->lentRig->gameObject()->activeInHierarchy());
    ASSERT_TRUE(CaptureShot("menu_jobs_company_rig.png"));
    offer->button->onClick.Invoke();
    Frames(2);
    game::ModalJob* dialog = jobs->jobsAvailablesScroll->modalJob.get();
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(CaptureShot("menu_job_dialog_company_rig.png"));
    dialog->acceptButton->onClick.Invoke();
    Frames(2);
    menu->OnClickMain();
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_TRUE(Until([viewer] { return viewer->isHeld(); }, 6.0f));
    Frames(2);
    auto shot = CaptureShot("menu_main_company_truck.png");
    ASSERT_TRUE(shot);
    float spread = 0;
    const float reference = Luma(shot->GetPixel(900, 330));
    for (int x = 560; x < 900; x += 8)
        spread = std::max(spread, std::abs(Luma(shot->GetPixel(x, 330)) - reference));
    EXPECT_GT(spread, 0.1f) << "the company's truck stands on the turntable";
    menu->AskQuit();
    Frames(2);
    ASSERT_TRUE(CaptureShot("menu_quit_question.png"));
    game::Modal::Existing()->Buttons().front()->onClick.Invoke();
}
