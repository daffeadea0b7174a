// The main menu as a player meets it: the first start, the drive button's refusals and its way
// into the level, the map fallback, and a name typed on the keyboard that the next start keeps.
// Headless, with the shipped catalogue, maps and packs.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "JobOffersTools.h"
#include "LevelScenarioFixture.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/LicenseSpecs.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/services/AdPanel.h"
#include "game/services/PremiumCoinsPanel.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/menu/MenuAudioManager.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/notices/ToastManager.h"
#include "game/ui/notices/ToastView.h"
#include "game/ui/settings/UISettings.h"
#include "game/ui/translator/Traductor.h"
#include "game/world/LoadMapsMetadata.h"

namespace {

std::string Text(const char* id) {
    return game::Traductor::Instance()->Translate(id);
}

// The centre of a UI element on the screen, in pixels.
engine::Vector2 CentreOf(engine::Component* c) {
    const auto corners = static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

class MenuScenario : public LevelScenario {
  protected:
    void SetUp() override {
        LevelScenario::SetUp();
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(script);
        Frames(30);
        menu = game::MenuManager::Existing();
        ASSERT_NE(menu, nullptr);
        screen = game::UIMainMenu::Existing();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        game::MenuHooks::Get() = {};
        engine::Input::Reset();
        LevelScenario::TearDown();
    }

    static game::Modal* Box() { return game::Modal::Existing(); }
    // Answers the message box shown with its button `index` (0 the first).
    static void Answer(size_t index) {
        std::vector<engine::Button*> buttons = Box()->Buttons();
        ASSERT_LT(index, buttons.size());
        buttons[index]->onClick.Invoke();
    }
    void Click(const engine::Vector2& at) {
        script->AtFrame(engine::Time::frameCount() + 1).MouseMove(at);
        script->AtFrame(engine::Time::frameCount() + 2).MouseButton(0, true);
        script->AtFrame(engine::Time::frameCount() + 3).MouseButton(0, false);
        Frames(4);
    }
    // Turns the mouse wheel over the offers, as a player does, until the offer shows; then clicks it.
    void ClickOffer(const game::UIJobs& jobs, const game::JobAvailableItemUI& offer) {
        const engine::ScrollRect* scroll = jobs.jobsAvailablesScroll->scrollRect.get();
        ASSERT_TRUE(scroll && scroll->viewport());
        for (int turn = 0; turn < 40 && !OfferInView(jobs, offer); ++turn) {
            script->AtFrame(engine::Time::frameCount() + 1).MouseMove(CentreOf(scroll->viewport()));
            script->AtFrame(engine::Time::frameCount() + 2).Scroll({0.0f, -1.0f});
            Frames(3);
        }
        ASSERT_TRUE(OfferInView(jobs, offer)) << "the wheel brings the offer into view";
        Click(CentreOf(offer.button.get()));
    }
    // The first licence, which the first driving-school lesson gives.
    void GiveFirstLicence() {
        player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
        ASSERT_TRUE(player->profile->license);
    }
    void Type(const std::string& text) {
        script->AtFrame(engine::Time::frameCount() + 1).Text(text);
        Frames(2);
    }
    void Press(engine::KeyCode key) {
        script->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        script->AtFrame(engine::Time::frameCount() + 2).KeyUp(key);
        Frames(3);
    }
    // Quits and starts the game again on the same data folder, as the player does.
    void RestartGame() {
        StartAgainOnTheMenu();
        Frames(30);
        player = game::PlayerManager::Existing();
        menu = game::MenuManager::Existing();
        screen = game::UIMainMenu::Existing();
    }

    std::shared_ptr<engine::ScriptedInput> script;
    game::MenuManager* menu = nullptr;
    game::UIMainMenu* screen = nullptr;
};

TEST_F(MenuScenario, AFirstStartShowsTheMenuWithANewPlayerAndTheShowroomTruck) {
    EXPECT_EQ(SceneName(), "Menu");
    const game::PlayerProfile& profile = *player->profile;
    EXPECT_FALSE(profile.currentJob->HasTruckSelected()) << "a new player owns no truck";
    ASSERT_TRUE(screen->panelMain && screen->panelMain->activeSelf());
    EXPECT_EQ(screen->inputPlayerName->text(), profile.displayName);
    EXPECT_FALSE(profile.license) << "the driving school gives the first licence";
    EXPECT_EQ(screen->licenseText->text(), "-");
    EXPECT_EQ(screen->version->text(), "v" + engine::Application::version());
    // The loading cover has faded away over the menu.
    Seconds(1.5f);
    EXPECT_FALSE(game::FadeInOutManager::Instance()->coverShown());

    // The turntable holds a truck of the catalogue, and the panel names it.
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_TRUE(viewer && viewer->shownVehicle());
    ASSERT_TRUE(Until([viewer] { return viewer->isHeld(); }, 5.0f)) << "the truck settles and is held";
    const game::TruckSpecs* shown = viewer->ViewedTruckSaveData->GetSpecs();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(screen->labelVehicleShowed->text(), shown->Brand + " " + shown->Model);
    // Held on the stage, not fallen through it, and turning with it.
    const engine::Vector3 standing = viewer->shownVehicle()->transform()->position();
    EXPECT_GT(standing.y, -0.2f);
    EXPECT_LT(standing.y, 1.5f);
    const engine::Quaternion before = viewer->turntable->rotation();
    Seconds(1.0f);
    EXPECT_GT(engine::Quaternion::Angle(before, viewer->turntable->rotation()), 5.0f);

    // The first start chose the graphics for the device and said so in a toast.
    game::ToastManager* toasts = game::ToastManager::I();
    ASSERT_NE(toasts, nullptr);
    const std::string said = toasts->toastView->label->text();
    EXPECT_NE(said.find("Autodetect settings"), std::string::npos) << said;
    // A toast comes in below the toolbar, whose buttons stay in sight and take clicks meanwhile.
    ASSERT_TRUE(toasts->toastView->root && screen->panelTopMenu);
    ASSERT_TRUE(Until([toasts] { return !toasts->isShowing(); }, 15.0f));
    game::ToastManager::Show("Autodetect settings", game::ToastType::Info, 4.0f);
    Seconds(1.0f);
    ASSERT_TRUE(toasts->isShowing());
    const auto toast = toasts->toastView->root->GetWorldCorners();
    const auto bar = static_cast<engine::RectTransform*>(screen->panelTopMenu->transform())->GetWorldCorners();
    EXPECT_LT(toast[1].y, bar[0].y) << "the toast's top edge is below the toolbar's bottom";
}

TEST_F(MenuScenario, TheDriveButtonRefusesWithoutALicenceATruckOrWhileUpdating) {
    game::PlayerProfile& profile = *player->profile;
    struct Case {
        const char* name;
        bool updating;
        bool licence;
        bool truck;
        const char* message;
    };
    const Case cases[] = {
        {"updating, without licence or truck", true, false, false, "cant_drive_while_updating"},
        {"no licence", false, false, true, "no_license"},
        {"no truck", false, true, false, "no_truck_to_drive"},
    };
    GiveFirstLicence();
    auto* licence = profile.license.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::MenuHooks::Get().isUpdating = [c] { return c.updating; };
        profile.license = c.licence ? licence : nullptr;
        if (c.truck) {
            ChooseRig("USA-WEST", kTractor, "", true);
        } else {
            profile.currentJob->truck.reset();
        }
        const int shownBefore = Box() ? Box()->shownCount : 0;
        menu->OnClickDrive();
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->shownCount, shownBefore + 1);
        EXPECT_EQ(Box()->lastText, Text(c.message));
        Answer(0);
        Frames(5);
        EXPECT_EQ(SceneName(), "Menu");
        EXPECT_FALSE(menu->levelLoad()) << "nothing starts";
    }
}

TEST_F(MenuScenario, WithoutAJobTheDriveOffersFreeRideAndYesLoadsTheLevelBehindTheLoadingScreen) {
    GiveFirstLicence();
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    job.truck->shouldSpawnFromHome = false;
    player->profile->lastMapPlayed = "USA-WEST";
    player->SaveProfile();
    menu->OnClickDrive();
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(Box()->lastText, Text("no_job_want_freeride"));

    // "No" does nothing.
    Answer(0);
    Frames(10);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_FALSE(menu->levelLoad());

    menu->OnClickDrive();
    Answer(1);
    // The bonus panel comes before the drive; its drive button goes.
    Frames(2);
    auto* bonus = engine::FindObjectOfType<game::UIBonus>(true);
    ASSERT_TRUE(bonus && bonus->driveButton && bonus->gameObject()->activeInHierarchy());
    bonus->driveButton->onClick.Invoke();
    // The drive is recorded at once: the truck changed, so the rig starts from its home.
    EXPECT_EQ(player->profile->lastTruckPlayedUniqueId, job.truck->uniqueId);
    EXPECT_EQ(player->profile->lastTrailerPlayedUniqueId, job.trailer->uniqueId);
    EXPECT_TRUE(job.truck->shouldSpawnFromHome);
    EXPECT_TRUE(job.trailer->shouldSpawnFromHome);

    // The screen fades to black, then the loading screen shows its text and bar.
    game::FadeInOutManager* fader = game::FadeInOutManager::Instance();
    ASSERT_TRUE(Until([this] { return menu->levelLoad() != nullptr; }, 3.0f));
    EXPECT_EQ(fader->mainText->text(), Text("loading_scene"));
    EXPECT_TRUE(fader->progressBarGo->activeSelf());
    EXPECT_FALSE(fader->secondaryText->text().empty()) << "a loading tip";
    // The bar never jumps: at most four fixed steps' worth a frame.
    std::vector<float> shown{menu->shownProgress()};
    engine::Ref<game::MenuManager> alive(menu);
    ASSERT_TRUE(Until(
        [&] {
            if (alive) shown.push_back(alive->shownProgress());
            return SceneName() == "Level";
        },
        5.0f));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i] - shown[i - 1], 4 * engine::Time::fixedDeltaTime() + 1e-5f);
    EXPECT_GT(shown.back(), 0.0f);
    const bool ready = Until(
        [this] {
            const game::LevelManager* level = game::LevelManager::Existing();
            return (level && level->readyToPlay) || !returnedWith.empty();
        },
        60.0f);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(returnedWith.empty());
    EXPECT_EQ(game::LevelManager::Existing()->currentVehicleData->uniqueId, job.truck->uniqueId);
}

// Which of the rig starts from its home: whatever changed since the last drive, and with the truck
// or trailer changed, both; a flag already set stays set.
TEST_F(MenuScenario, TheDriveSendsTheRigHomeWhenTheMapTruckOrTrailerChanged) {
    GiveFirstLicence();
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    game::PlayerProfile& profile = *player->profile;
    struct Case {
        const char* name;
        bool sameMap, sameTruck, sameTrailer, alreadySet;
        bool home;
    };
    const Case cases[] = {
        {"nothing changed", true, true, true, false, false},
        {"nothing changed, flag set", true, true, true, true, true},
        {"another map", false, true, true, false, true},
        {"another truck", true, false, true, false, true},
        {"another trailer only", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.lastMapPlayed = c.sameMap ? job.mapName : "ARG-NORTH";
        profile.lastTruckPlayedUniqueId = c.sameTruck ? job.truck->uniqueId : "old truck";
        profile.lastTrailerPlayedUniqueId = c.sameTrailer ? job.trailer->uniqueId : "old trailer";
        job.truck->shouldSpawnFromHome = job.trailer->shouldSpawnFromHome = c.alreadySet;
        menu->StartDrive();
        EXPECT_EQ(job.truck->shouldSpawnFromHome, c.home);
        EXPECT_EQ(job.trailer->shouldSpawnFromHome, c.home);
        EXPECT_EQ(profile.lastTrailerPlayedUniqueId, job.trailer->uniqueId);
    }
}

// A finished lesson leaves its key at 1; the next menu start shows its box once, in key order.
TEST_F(MenuScenario, LessonRewardsShowOnceInKeyOrderAndOnlyForAKeyOfOne) {
    engine::PlayerPrefs::SetInt("comingFromTutorial_2", 1);
    engine::PlayerPrefs::SetInt("comingFromTutorial_3", 1);
    engine::PlayerPrefs::SetInt("comingFromTutorial_5", 2);
    engine::SceneManager::LoadScene("Menu");
    Frames(5);
    game::Modal* box = Box();
    ASSERT_TRUE(box && box->IsShown());
    EXPECT_EQ(box->lastText, Text("tut_reward_2"));
    EXPECT_EQ(box->PendingCount(), 1u) << "the third lesson's box waits its turn";
    Answer(0);
    EXPECT_EQ(box->lastText, Text("tut_reward_3"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_2"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_3"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_5"), 2) << "not a finished lesson: left alone";
    Answer(0);
    // The next start (a new scene, a new box) shows nothing.
    engine::SceneManager::LoadScene("Menu");
    Frames(5);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->shownCount, 0);
}

TEST_F(MenuScenario, TheJobsButtonMarksAnAcceptedJobOrJobsToTake) {
    menu->UpdateToolbar();
    EXPECT_FALSE(menu->jobsAvailablesMark->activeSelf()) << "no licence, no jobs";
    EXPECT_FALSE(menu->jobsSelectedMark->activeSelf());
    GiveFirstLicence();
    menu->UpdateToolbar();
    EXPECT_TRUE(menu->jobsAvailablesMark->activeSelf());
    ChooseRig("USA-WEST", kTractor, kCurtain, true);
    AcceptFirstJob("USA-WEST");
    player->AcceptJob(player->profile->currentJob);
    EXPECT_TRUE(menu->jobsSelectedMark->activeSelf()) << "the acceptance's news updates the marks";
    EXPECT_FALSE(menu->jobsAvailablesMark->activeSelf());
}

TEST_F(MenuScenario, AnAcceptedJobOnAMapThatIsGoneFallsBackToTheFirstOfficialMap) {
    GiveFirstLicence();
    ChooseRig("NOWHERE-EAST", kTractor, kCurtain, true);
    AcceptFirstJob("USA-WEST");
    player->profile->currentJob->mapName = "NOWHERE-EAST";
    player->profile->currentJob->mapUniqueId = "gone";
    player->SaveProfile();
    menu->OnClickDrive();
    const game::CurrentJobSaveData& job = *player->profile->currentJob;
    EXPECT_FALSE(job.acceptedJob) << "the job is cancelled";
    EXPECT_EQ(job.mapName, "USA-WEST");
    EXPECT_TRUE(job.isOfficialMap);
    EXPECT_TRUE(job.HasTruckSelected()) << "an owned truck stays selected";
    // Saved: a fresh read of the stored profile has the fallback too.
    auto stored = player->profile;
    player->LoadProfile();
    EXPECT_EQ(player->profile->currentJob->mapName, "USA-WEST");
    player->profile = stored;
    // And the free-ride question follows.
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(Box()->lastText, Text("no_job_want_freeride"));
}

TEST_F(MenuScenario, ANameTypedOnTheKeyboardIsSavedAndTheNextStartKeepsIt) {
    engine::InputField* name = screen->inputPlayerName.get();
    engine::InputField* company = screen->inputCompanyName.get();
    ASSERT_TRUE(name && company);
    // A first start shows what is new over the menu: the player closes it first.
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
    ASSERT_TRUE(news && news->panelWhatsNew->activeSelf());
    Click(CentreOf(name));
    EXPECT_FALSE(name->isFocused()) << "the news cover the menu";
    Click(CentreOf(news->closeButton.get()));
    EXPECT_FALSE(news->panelWhatsNew->activeSelf());
    Click(CentreOf(name));
    ASSERT_TRUE(name->isFocused());
    // Everything, then a typo mended with the arrows and Backspace.
    name->SelectAll();
    Type("Rosa Marqez");
    Press(engine::KeyCode::LeftArrow);
    Press(engine::KeyCode::LeftArrow);
    Type("u");
    EXPECT_EQ(name->text(), "Rosa Marquez");
    Press(engine::KeyCode::End);
    Press(engine::KeyCode::Backspace);
    Type("z");
    Press(engine::KeyCode::Return);
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(player->profile->displayName, "Rosa Marquez");

    Click(CentreOf(company));
    Type("Ruta 40 Freight");
    // Another field taken ends this edit too.
    Click(CentreOf(name));
    EXPECT_EQ(player->profile->companyName, "Ruta 40 Freight");

    // A new start reads both back into the fields.
    RestartGame();
    ASSERT_TRUE(player && player->profile);
    EXPECT_EQ(player->profile->displayName, "Rosa Marquez");
    game::UIMainMenu* again = game::UIMainMenu::Existing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->inputPlayerName->text(), "Rosa Marquez");
    EXPECT_EQ(again->inputCompanyName->text(), "Ruta 40 Freight");
}

TEST_F(MenuScenario, TheSettingsButtonOpensTheSettingsHubWithItsOwnMusic) {
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
    if (news && news->panelWhatsNew->activeSelf()) Click(CentreOf(news->closeButton.get()));
    engine::GameObject* button = engine::GameObject::Find("BtnSettings");
    ASSERT_NE(button, nullptr);
    Click(CentreOf(button->transform()));
    game::UISettings* settings = engine::FindObjectOfType<game::UISettings>(true);
    ASSERT_NE(settings, nullptr) << "the settings hub was built";
    EXPECT_TRUE(settings->IsOpen());
    auto* music = engine::FindObjectOfType<game::MenuAudioManager>();
    ASSERT_TRUE(music && music->audioSource && music->music_b);
    EXPECT_EQ(music->audioSource->clip(), music->music_b) << "the settings have their own track";
    settings->Close();
    Frames(2);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(music->audioSource->clip(), music->music_a);
}

TEST_F(MenuScenario, TheJobsAndLicencesButtonsOpenTheirScreens) {
    GiveFirstLicence();
    menu->OnClickMapAndJobs();
    Frames(3);
    game::UIJobs* jobs = game::UIJobs::Find();
    ASSERT_NE(jobs, nullptr);
    EXPECT_TRUE(jobs->IsOpen());
    // The map list service fills the screen's lists, each shipped map once.
    auto* maps = engine::FindObjectOfType<game::LoadMapsMetadata>(true);
    ASSERT_NE(maps, nullptr);
    ASSERT_FALSE(maps->buttonsOfficial.empty());
    ASSERT_TRUE(jobs->officialList);
    EXPECT_EQ(jobs->officialList->children().size(), maps->buttonsOfficial.size());
    // Driving maps only: the driving school's map is the lessons' own.
    for (engine::Transform* child : jobs->officialList->children()) {
        auto* entry = child->gameObject()->GetComponent<game::JobMapItemUI>();
        ASSERT_TRUE(entry && entry->currentMetadata);
        EXPECT_NE(entry->currentMetadata->name, "TutorialA");
    }
    // The screen hides the balances and hands back to the main panel when it asks.
    ASSERT_TRUE(screen->panelMoney);
    ASSERT_TRUE(jobs->menu.hideMoneyPanel && jobs->menu.openMainMenu);
    jobs->menu.hideMoneyPanel();
    EXPECT_FALSE(screen->panelMoney->activeSelf());
    jobs->menu.openMainMenu();
    EXPECT_TRUE(screen->panelMoney->activeSelf());
    menu->OnClickLicenses();
    Frames(3);
    EXPECT_FALSE(jobs->IsOpen()) << "one screen at a time";
    auto* licenses = engine::FindObjectOfType<game::UILicenses>(true);
    ASSERT_NE(licenses, nullptr);
    EXPECT_TRUE(licenses->gameObject()->activeInHierarchy());
}

// What's new stays over the menu alone: any screen opened closes it. A box or a screen's panel is
// solid, so nothing behind it reads through.
TEST_F(MenuScenario, AScreenOpenedOverTheNewsClosesThemAndPanelsHideWhatIsBehind) {
    GiveFirstLicence();
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>(true);
    ASSERT_TRUE(news && news->panelWhatsNew);
    const auto opaque = [](engine::GameObject* panel) {
        engine::Transform* background = panel ? panel->transform()->Find("Background") : nullptr;
        return background && background->gameObject()->GetComponent<engine::Image>()->color().a == 1.0f;
    };
    EXPECT_TRUE(opaque(news->panelWhatsNew->transform()->FindDeep("WhatsNewCard")->gameObject()));
    // Each screen opened over the news, and the panel of it that must be solid.
    using Opened = std::function<std::vector<engine::GameObject*>()>;
    const std::vector<std::pair<const char*, Opened>> screens = {
        {"the jobs screen",
         [this] {
             menu->OnClickMapAndJobs();
             return std::vector{engine::GameObject::Find("MapsPanel"), engine::GameObject::Find("JobsPanel")};
         }},
        {"the licences",
         [this] {
             menu->OnClickLicenses();
             return std::vector{engine::GameObject::Find("LicenseCards")};
         }},
        {"the settings",
         [] {
             game::MenuHooks::Get().openSettings();
             engine::Transform* window =
                 engine::FindObjectOfType<game::UISettings>(true)->transform()->FindDeep("Window");
             return std::vector{window ? window->gameObject() : nullptr};
         }},
        {"a message box",
         [] {
             game::Modal::Instance()->CartelAdvice("", Text("settings_saved"));
             return std::vector{game::Modal::Existing()->modalCartel.get()};
         }},
    };
    for (const auto& [name, open] : screens) {
        news->ForceOpen();
        ASSERT_TRUE(news->panelWhatsNew->activeSelf());
        const std::vector<engine::GameObject*> panels = open();
        Frames(3);
        // A box may stand over the news; a screen closes them.
        if (!game::Modal::Existing()->IsShown())
            EXPECT_FALSE(news->panelWhatsNew->activeSelf()) << "the news stay under " << name;
        for (engine::GameObject* panel : panels) EXPECT_TRUE(opaque(panel)) << name << " reads through";
        if (game::Modal::Existing()->IsShown()) Answer(0);
        if (auto* settings = engine::FindObjectOfType<game::UISettings>(true); settings && settings->IsOpen())
            settings->Close();
        menu->OnClickMain();
    }
}

TEST_F(MenuScenario, TheBonusPanelOpensOverTheMenuWithItsDriveButton) {
    GiveFirstLicence();
    ASSERT_TRUE(game::MenuHooks::Get().openBonus);
    game::MenuHooks::Get().openBonus(true);
    Frames(2);
    auto* bonus = engine::FindObjectOfType<game::UIBonus>(true);
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->gameObject()->activeInHierarchy());
    ASSERT_NE(bonus->driveButton.get(), nullptr);
    EXPECT_TRUE(bonus->driveButton->gameObject()->activeInHierarchy());
    game::MenuHooks::Get().closeBonus();
    Frames(2);
    EXPECT_FALSE(bonus->gameObject()->activeInHierarchy());
}

// A new player's first job, taken on the jobs screen without touching the map list (the first
// start chose USA-WEST for him), is still his at the next start: the job, the company's rig and
// his progress.
TEST_F(MenuScenario, AJobTakenOnTheJobsScreenIsStillThePlayersAtTheNextStart) {
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
    if (news && news->panelWhatsNew->activeSelf()) Click(CentreOf(news->closeButton.get()));
    menu->OnClickLicenses();
    Frames(3);
    PassFirstLessonAsItsEndLeavesIt();
    menu->ShowLessonRewards();
    ASSERT_TRUE(player->profile->license);
    while (Box() && Box()->IsShown()) Answer(0);
    menu->OnClickMapAndJobs();
    Frames(3);
    game::UIJobs* jobs = game::UIJobs::Find();
    ASSERT_TRUE(jobs && jobs->IsOpen());
    EXPECT_EQ(player->profile->currentJob->mapName, "USA-WEST");
    game::JobAvailableItemUI* chosen = FirstTakeableOffer(*jobs);
    ASSERT_TRUE(chosen) << "an offer a new player may take";
    EXPECT_FALSE(chosen->jobMenuData->ownedTruck) << "a new player owns no truck";
    ASSERT_NO_FATAL_FAILURE(ClickOffer(*jobs, *chosen));
    game::ModalJob* dialog = jobs->jobsAvailablesScroll->modalJob.get();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    Click(CentreOf(dialog->acceptButton.get()));
    const game::CurrentJobSaveData taken = *player->profile->currentJob;
    ASSERT_TRUE(taken.acceptedJob);
    ASSERT_TRUE(taken.HasTruckSelected());
    const int xp = player->profile->xp;
    const int money = player->profile->money;
    // Back on the main menu, the company's truck stands on the stage.
    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(screen->panelMain->activeSelf());
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_TRUE(viewer && viewer->shownVehicle());
    EXPECT_TRUE(viewer->shownVehicle()->gameObject()->activeInHierarchy());
    EXPECT_EQ(viewer->ViewedTruckSaveData, player->profile->currentJob->truck);
    EXPECT_TRUE(Until([viewer] { return viewer->isHeld(); }, 5.0f));
    EXPECT_EQ(screen->labelVehicleShowed->text(),
              taken.truck->GetSpecs()->Brand + " " + taken.truck->GetSpecs()->Model);

    RestartGame();
    ASSERT_TRUE(player && player->profile);
    const game::CurrentJobSaveData& kept = *player->profile->currentJob;
    EXPECT_TRUE(kept.acceptedJob) << "the start-up map check kept the job";
    EXPECT_EQ(kept.mapName, taken.mapName);
    EXPECT_EQ(kept.mapUniqueId, taken.mapUniqueId);
    EXPECT_EQ(kept.fromCompany, taken.fromCompany);
    EXPECT_EQ(kept.toCompany, taken.toCompany);
    EXPECT_FLOAT_EQ(kept.payment, taken.payment);
    ASSERT_TRUE(kept.HasTruckSelected()) << "the company's truck is still lent";
    EXPECT_EQ(kept.truck->uniqueId, taken.truck->uniqueId);
    EXPECT_EQ(kept.truck->truckSpecsId, taken.truck->truckSpecsId);
    EXPECT_EQ(kept.HasTrailerSelected(), taken.HasTrailerSelected());
    EXPECT_EQ(player->profile->xp, xp);
    EXPECT_EQ(player->profile->money, money);
    EXPECT_TRUE(player->profile->isLesson1OK);
    ASSERT_TRUE(player->profile->license);
    EXPECT_EQ(player->profile->license->name(), "Rookie");
}

// Esc, and the controller's B and Back buttons, lead back to the main menu from every screen; a
// dialog over a screen goes first, and a text field being edited keeps its Esc.
TEST_F(MenuScenario, BackLeavesEveryMenuScreenForTheMainMenu) {
    // The offers come from the game's random stream, which earlier cases in the process move on:
    // this one's first offer the player may take lies below the list's fold.
    engine::Random::InitState(16);
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
    ASSERT_TRUE(news && news->panelWhatsNew->activeSelf());
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(news->panelWhatsNew->activeSelf()) << "the news close first";
    EXPECT_FALSE(Box()->IsShown());
    GiveFirstLicence();
    struct Case {
        const char* screen;
        void (game::MenuManager::*open)();
        engine::KeyCode key;
    };
    const Case cases[] = {
        {"jobs", &game::MenuManager::OnClickMapAndJobs, engine::KeyCode::Escape},
        {"licences", &game::MenuManager::OnClickLicenses, engine::KeyCode::JoystickButton1},
        {"fleet", &game::MenuManager::OnClickFleet, engine::KeyCode::JoystickButton6},
        {"dealer", &game::MenuManager::OnClickStore, engine::KeyCode::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        (menu->*c.open)();
        Frames(3);
        ASSERT_FALSE(screen->panelMain->activeSelf()) << "the screen replaced the main menu";
        Press(c.key);
        EXPECT_TRUE(screen->panelMain->activeSelf());
        EXPECT_FALSE(Box()->IsShown());
    }
    auto* licenses = engine::FindObjectOfType<game::UILicenses>(true);
    ASSERT_TRUE(licenses);
    EXPECT_FALSE(licenses->IsOpen());
    game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
    ASSERT_TRUE(viewer && viewer->shownVehicle());
    EXPECT_TRUE(viewer->shownVehicle()->gameObject()->activeSelf()) << "the stage's truck is back";

    // The job dialog closes before its screen.
    menu->OnClickMapAndJobs();
    Frames(3);
    game::UIJobs* jobs = game::UIJobs::Find();
    ASSERT_TRUE(jobs && jobs->IsOpen());
    game::JobAvailableItemUI* offer = FirstTakeableOffer(*jobs);
    ASSERT_TRUE(offer);
    ASSERT_NO_FATAL_FAILURE(ClickOffer(*jobs, *offer));
    game::ModalJob* dialog = jobs->jobsAvailablesScroll->modalJob.get();
    ASSERT_TRUE(dialog->IsOpen());
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(jobs->IsOpen());
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(jobs->IsOpen());
    EXPECT_TRUE(screen->panelMain->activeSelf());

    // The settings hub too.
    game::MenuHooks::Get().openSettings();
    Frames(2);
    game::UISettings* settings = engine::FindObjectOfType<game::UISettings>(true);
    ASSERT_TRUE(settings && settings->IsOpen());
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(settings->IsOpen());

    // Esc while typing a name only ends the typing.
    Click(CentreOf(screen->inputPlayerName.get()));
    ASSERT_TRUE(screen->inputPlayerName->isFocused());
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(screen->inputPlayerName->isFocused());
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_TRUE(screen->panelMain->activeSelf());
}

// The main menu's Quit button, in the player's language, asks first; yes quits the way the
// window's close button does, no leaves the game running. Esc on the main menu asks the same.
TEST_F(MenuScenario, TheQuitButtonAsksAndThenQuits) {
    auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
    if (news && news->panelWhatsNew->activeSelf()) Click(CentreOf(news->closeButton.get()));
    engine::GameObject* button = engine::GameObject::Find("BtnQuit");
    ASSERT_NE(button, nullptr);
    engine::Text* label = button->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Quit");
    game::Traductor::Instance()->SetLanguage("spa");
    Frames(1);
    EXPECT_EQ(label->text(), Text("quit"));
    EXPECT_NE(label->text(), "Quit") << "the Spanish pack's label";

    Click(CentreOf(button->transform()));
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(Box()->lastText, Text("quit_confirmation"));
    Answer(0);  // no
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_FALSE(engine::Application::isQuitting());

    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(Box()->IsShown()) << "Esc on the main menu asks to quit";
    EXPECT_EQ(Box()->lastText, Text("quit_confirmation"));
    // Yes, in a copy of this process: a quit request cannot be taken back.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<engine::Button*> buttons = Box()->Buttons();
        if (buttons.size() == 2) buttons[1]->onClick.Invoke();  // yes
        std::_Exit(engine::Application::isQuitting() && !Box()->IsShown() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "yes asks the main loop to stop";
    Answer(0);
}

// While premium coins are given for ads, the money panel's "+" opens the offer, and an ad watched to
// its end on the ad panel adds a tenth of a coin; without them there is nothing to open.
TEST_F(MenuScenario, ThePremiumAddButtonOffersACoinFractionOnlyWhileCoinsAreGivenForAds) {
    game::QRN2Manager* bootstrap = game::QRN2Manager::Existing();
    ASSERT_NE(bootstrap, nullptr);
    ASSERT_FALSE(bootstrap->getPremiumCoinsWithAds) << "off as the game ships";
    ASSERT_TRUE(screen->btnAddPremium);
    EXPECT_FALSE(screen->btnAddPremium->activeInHierarchy());

    bootstrap->getPremiumCoinsWithAds = true;
    menu->OnClickMain();
    Frames(3);
    ASSERT_TRUE(screen->btnAddPremium->activeInHierarchy());
    const float before = player->profile->moneyPremium;
    Click(CentreOf(screen->btnAddPremium->GetComponent<engine::Button>()));
    game::PremiumCoinsPanel* coins = game::PremiumCoinsPanel::Existing();
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(coins->panel->activeSelf());
    ASSERT_TRUE(coins->watchAdButton->gameObject()->activeInHierarchy());
    Click(CentreOf(coins->watchAdButton.get()));
    game::AdPanel* ads = game::AdPanel::Existing();
    ASSERT_TRUE(ads && ads->showing()) << "the ad plays on the ad panel";
    Seconds(game::AdPanel::kRewardedSeconds + 0.5f);
    ASSERT_TRUE(ads->closeButton->gameObject()->activeInHierarchy());
    Click(CentreOf(ads->closeButton.get()));
    Frames(3);
    EXPECT_NEAR(player->profile->moneyPremium, before + 0.1f, 1e-4f);
    // The coin fills on the menu with the offer out of its way, which comes back at the end.
    game::UIMainMenu* main = game::UIMainMenu::Instance();
    ASSERT_TRUE(main && main->isCoinAnimationRunning());
    EXPECT_FALSE(coins->panel->activeSelf()) << "hidden while the coin animation plays";
    for (int i = 0; i < 100 && main->isCoinAnimationRunning(); ++i) Seconds(0.1f);
    ASSERT_FALSE(main->isCoinAnimationRunning());
    EXPECT_TRUE(coins->panel->activeSelf()) << "shown again when it ends";
    ASSERT_TRUE(game::MenuHooks::Get().closeOverlay());
    EXPECT_FALSE(coins->panel->activeSelf()) << "Back closes the offer";

    bootstrap->getPremiumCoinsWithAds = false;
    menu->OnClickMain();
    Frames(3);
    EXPECT_FALSE(screen->btnAddPremium->activeInHierarchy());
}
