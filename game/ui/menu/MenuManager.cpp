/*
 * Steers the menu: toolbar clicks close whatever is open and then open one screen, through hooks
 * for the screens built elsewhere. The way to a drive runs from OnClickDrive, which checks the
 * update, licence, truck and map, to the bonus panel, whose drive button calls StartDrive. That
 * saves what is being played, fades to black and loads the level in a coroutine. Profile and job
 * events refresh the toolbar's marks, and the back key peels off one layer at a time until it asks
 * to quit.
 */
#include "game/ui/menu/MenuManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/core/Settings.h"
#include "game/core/StandIn.h"
#include "game/core/TextArgs.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSpecs.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

constexpr int kLessonCount = 7;

std::string Text(std::string_view id) {
    return Traductor::Instance()->Translate(id);
}

void Advice(std::string_view id) {
    Modal::Instance()->CartelAdvice("", Text(id));
}

// Null until both the player manager and its profile exist. A result that isn't null therefore
// also means PlayerManager::Existing() is set.
PlayerProfile* Profile() {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player->profile.get() : nullptr;
}

// Runs a screen's hook, or says once that the screen is not built yet.
void Run(const std::function<void()>& hook, std::string_view screen, std::string_view what) {
    if (hook) {
        hook();
    } else {
        StandIn::NotBuiltYet(screen, what);
    }
}

}  // namespace

void MenuManager::Awake() {
    engine::Screen::SetSleepTimeout(-1);
    FadeInOutManager::Instance()->StartFadeToGame();
}

void MenuManager::Start() {
    ApplyLightsAndShadowsForMenu();
    showInterstitialAdTimer.StartTimer();
    ShowLessonRewards();
    UpdateToolbar();
}

void MenuManager::OnEnable() {
    const auto refresh = [this] { UpdateToolbar(); };
    jobAccepted_ = PlayerManager::onJobAccepted += [this](const auto&) { UpdateToolbar(); };
    jobCancelled_ = PlayerManager::onJobCancelled += refresh;
    playerInitialized_ = PlayerManager::OnPlayerInitialized += refresh;
    profileUpdated_ = PlayerProfile::onProfileUpdated += refresh;
    menuOpened_ = UIMainMenu::onOpen += refresh;
}

void MenuManager::OnDisable() {
    PlayerManager::onJobAccepted -= jobAccepted_;
    PlayerManager::onJobCancelled -= jobCancelled_;
    PlayerManager::OnPlayerInitialized -= playerInitialized_;
    PlayerProfile::onProfileUpdated -= profileUpdated_;
    UIMainMenu::onOpen -= menuOpened_;
}

// An accepted job shows the selected mark alone; otherwise the available mark shows, but only to a
// player with a licence. Without a profile the marks stay as they are, and the player-initialized
// event brings a later call.
void MenuManager::UpdateToolbar() {
    PlayerManager* player = PlayerManager::Existing();
    const PlayerProfile* profile = Profile();
    if (!player || !profile) return;
    const auto show = [](const engine::Ref<engine::GameObject>& mark, bool shown) {
        if (mark) mark->SetActive(shown);
    };
    if (profile->currentJob && profile->currentJob->acceptedJob) {
        show(jobsAvailablesMark, false);
        show(jobsSelectedMark, true);
    } else {
        show(jobsSelectedMark, false);
        show(jobsAvailablesMark, static_cast<bool>(profile->license));
    }
    show(lessonsAvailablesMark, player->GetCurrentLicense() == nullptr);
}

void MenuManager::SetShadowDistanceNeeded(float metres) {
    shadowDistanceNeeded = metres;
    const GraphicSettings& graphics =
        Settings::Instance() ? Settings::Instance()->graphics : GraphicSettings();
    // The larger value wins: a setting of 40 with 60 needed gives 60, while a setting of 100 stays
    // 100. The need is kept in the field so that ApplyLightsAndShadowsForMenu can apply it again.
    engine::QualitySettings::SetShadowDistance(std::max(static_cast<float>(graphics.shadowDistance), metres));
}

void MenuManager::ApplyLightsAndShadowsForMenu() {
    const GraphicSettings& graphics =
        Settings::Instance() ? Settings::Instance()->graphics : GraphicSettings();
    engine::QualitySettings::SetShadows(graphics.shadowMode == ShadowMode::Realtime
                                            ? engine::ShadowQuality::HardOnly
                                            : engine::ShadowQuality::Disable);
    engine::QualitySettings::SetShadowResolution(graphics.shadowResolution);
    SetShadowDistanceNeeded(shadowDistanceNeeded);
    engine::RenderSettings::SetAmbientMode(menuAmbientMode);
    engine::RenderSettings::SetAmbientIntensity(menuAmbientIntensity);
    engine::RenderSettings::SetAmbientLight(menuAmbientLight);
    engine::RenderSettings::SetFog(menuFog);
    engine::RenderSettings::SetReflectionIntensity(menuReflectionIntensity);
}

// Lesson n leaves the flag "comingFromTutorial_n" at 1. The first lesson asks whether to learn
// more or work; the rest show their own text, so lesson 3 shows "tut_reward_3". Several flags can
// be set at once, and the loop handles each in turn.
void MenuManager::ShowLessonRewards() {
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        const std::string key = "comingFromTutorial_" + std::to_string(lesson);
        if (engine::PlayerPrefs::GetInt(key, 0) != 1) continue;
        // Cleared before the box shows, so a box is shown at exactly one menu start.
        engine::PlayerPrefs::SetInt(key, 0);
        engine::PlayerPrefs::Save();
        if (lesson == 1) {
            // Named as the licences screen names it.
            const PlayerManager* player = PlayerManager::Existing();
            const LicenseSpecs* licence = player ? player->GetCurrentLicense() : nullptr;
            const std::string text =
                TextArgs::Fill(Text("work_or_learn_more_text"), {licence ? licence->LicenseName : ""});
            // The callbacks follow the order of the labels: learning more opens the licences,
            // working leads to the maps and jobs.
            Modal::Instance()->CartelTwoOptions(
                "", text, Text("want_learn_more_button"), Text("want_work_button"),
                Modal::WhileAlive(this, [](MenuManager& m) { m.OnClickLicenses(); }),
                Modal::WhileAlive(this, [](MenuManager& m) { m.ShowModalLicensesInfo(); }));
        } else {
            Advice("tut_reward_" + std::to_string(lesson));
        }
    }
}

void MenuManager::ShowModalLicensesInfo() {
    engine::Log::Info("ShowModalLicensesInfo");
    Advice("choosed_work_remember_learn_text");
    OnClickMapAndJobs();
}

void MenuManager::CloseWhatsNew() {
    WhatsNewLauncher* news = WhatsNewLauncher::Current.get();
    if (news && news->panelWhatsNew && news->panelWhatsNew->activeSelf()) news->ClosePanel();
}

// Run before a screen opens, so two screens never lie over each other. An empty hook is skipped
// without a log line, unlike in Run. The store flag is cleared here, which is why OnClickStore
// sets it only after this call.
void MenuManager::CloseAll() {
    const MenuHooks& hooks = MenuHooks::Get();
    CloseWhatsNew();
    if (UIMainMenu* menu = mainMenu.get()) menu->Close();
    if (hooks.closeMapJobs) hooks.closeMapJobs();
    if (hooks.closeFleet) hooks.closeFleet();
    if (hooks.closeLicenses) hooks.closeLicenses();
    if (hooks.closeStore) hooks.closeStore();
    if (hooks.closeBonus) hooks.closeBonus();
    isStoreOpen = false;
}

void MenuManager::Update() {
    // Esc and B share the named "Cancel"; the controller's Back button is button 6.
    const bool back =
        engine::Input::GetButtonDown("Cancel") || engine::Input::GetKeyDown(engine::KeyCode::JoystickButton6);
    // Tests the flag from the previous frame, before it is refreshed below. A field may drop its
    // focus on the very press that ends the editing, and that press must not also count as going
    // back.
    if (back && !editingText_) OnBack();
    // Only the selected object can be a field being edited.
    const engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const engine::InputField* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    editingText_ = field && field->isFocused();
}

// One press undoes one layer: an overlay first, then any screen that hides the main panel, and
// only on the main panel itself the question about quitting.
void MenuManager::OnBack() {
    // A message box waits for its own answer.
    if (const Modal* box = Modal::Existing(); box && box->IsShown()) return;
    if (const auto& close = MenuHooks::Get().closeOverlay; close && close()) return;
    const UIMainMenu* menu = mainMenu.get();
    if (menu && menu->panelMain && !menu->panelMain->activeSelf()) {
        OnClickMain();
        return;
    }
    AskQuit();
}

void MenuManager::AskQuit() {
    engine::Log::Info("[MenuManager] Quit?");
    Modal::Instance()->CartelYesNo("", Text("quit_confirmation"), [] { engine::Application::Quit(); }, {});
}

void MenuManager::OnClickMain() {
    CloseAll();
    if (UIMainMenu* menu = mainMenu.get()) menu->Open();
}

// True means refused, with the advice already shown. A missing profile counts as having no
// licence, so after false the caller can use Profile() without testing it.
bool MenuManager::RefuseWithoutLicense() {
    const PlayerProfile* profile = Profile();
    if (profile && profile->license) return false;
    Advice("no_license");
    return true;
}

void MenuManager::OnClickMapAndJobs() {
    if (RefuseWithoutLicense()) return;
    const PlayerProfile* profile = Profile();
    const CurrentJobSaveData* job = profile->currentJob.get();
    if (job && job->HasTruckSelected()) {
        const TruckSpecs* truck = job->truck->GetSpecs();
        const LicenseSpecs* needed = truck ? truck->minimumLicense.get() : nullptr;
        // Experience decides, not the licence held: if 500 points are needed, 499 is refused and
        // 500 passes. A truck without specs or a minimum licence isn't checked.
        if (needed && profile->xp < needed->requieredPoints) {
            std::string text = Text("incompatible_license");
            if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, needed->LicenseName);
            Modal::Instance()->CartelAdvice("", text);
            return;
        }
    }
    // Comes after the checks, so a refusal leaves the current screen open under the message box.
    CloseAll();
    Run(MenuHooks::Get().openMapJobs, "UIJobs", "the maps and jobs screen does not open");
}

void MenuManager::OnClickFleet() {
    if (RefuseWithoutLicense()) return;
    CloseAll();
    Run(MenuHooks::Get().openFleet, "UIGarage", "the fleet screen does not open");
}

// Asks for no licence, unlike the jobs and fleet screens, so a player without one can still get
// here.
void MenuManager::OnClickLicenses() {
    CloseAll();
    Run(MenuHooks::Get().openLicenses, "UILicenses", "the licences screen does not open");
}

void MenuManager::OnClickStore() {
    CloseAll();
    Run(MenuHooks::Get().openStore, "UIVehicleStore", "the dealer does not open");
    isStoreOpen = true;
}

void MenuManager::OnClickBonus() {
    CloseWhatsNew();
    OpenBonusPanel(false);
}

void MenuManager::SuggestBonus() {
    OpenBonusPanel(true);
}

// The panel is created on first use and reused while it exists. The drive handler is added only at
// creation, so opening it again doesn't stack handlers and start several drives. The handler holds
// a reference that it tests, since the panel could outlive this menu.
void MenuManager::OpenBonusPanel(bool withDriveButton) {
    UIBonus* bonus = UIBonus::Existing();
    if (!bonus) {
        // On a canvas of its own over the main panel and the toolbar, under the message box.
        constexpr int kBonusSortingOrder = 200;
        bonus = UIBonus::Create(UICanvas::Create("BonusCanvas", kBonusSortingOrder)->transform());
        engine::Ref<MenuManager> self(this);
        if (engine::Button* drive = bonus->driveButton.get())
            drive->onClick += [self] {
                if (MenuManager* menu = self.get()) menu->StartDrive();
            };
    }
    bonus->Open(withDriveButton);
}

void MenuManager::OpenLinkMusicProvider() {
    engine::Application::OpenURL(kMusicProviderUrl);
}

void MenuManager::OpenLinkCreativeCommons() {
    engine::Application::OpenURL(kCreativeCommonsUrl);
}

void MenuManager::ShowWidgetTruckTrailer(bool show) {
    if (widgetTruckTrailer) widgetTruckTrailer->SetActive(show);
}

// Starts no drive itself. Each failed check shows its advice and stops, except a missing map,
// which is replaced by the first official one. An accepted job then goes straight to the bonus
// panel; without one the player must first agree to a free ride.
void MenuManager::OnClickDrive() {
    const MenuHooks& hooks = MenuHooks::Get();
    if (hooks.isUpdating && hooks.isUpdating()) {
        engine::Log::Info("Can't drive while app is updating..");
        Advice("cant_drive_while_updating");
        return;
    }
    PlayerManager* player = PlayerManager::Existing();
    PlayerProfile* profile = Profile();
    if (!profile || !profile->license) {
        engine::Log::Info("No License.");
        Advice("no_license");
        return;
    }
    // Valid only up to the fallback below; after that the job has to be read through the profile
    // again.
    CurrentJobSaveData& job = *profile->currentJob;
    if (!job.HasTruckSelected()) {
        engine::Log::Info("No truck selected.");
        Advice("no_truck_to_drive");
        return;
    }
    if (!job.HasMapSelected() || !player->SelectedMapExists(job.mapName, job.isOfficialMap)) {
        engine::Log::Info("[MenuManager] OnClickDrive() !HasMapSelected || !MapExist");
        player->FallbackToFirstOfficialMapAndCancelJobIfAny();
        player->SaveProfile();
    }
    // The fallback replaces the job record.
    if (profile->currentJob->acceptedJob) {
        SuggestBonus();
        return;
    }
    engine::Log::Info("[MenuManager] No job accepted. Free ride?.");
    Modal::Instance()->CartelYesNo("", Text("no_job_want_freeride"),
                                   Modal::WhileAlive(this, [](MenuManager& m) { m.SuggestBonus(); }), {});
}

void MenuManager::StartDrive() {
    PlayerManager* player = PlayerManager::Existing();
    PlayerProfile* profile = Profile();
    if (!player || !profile || !profile->currentJob->HasTruckSelected()) return;
    CurrentJobSaveData& job = *profile->currentJob;
    TruckSaveData& truck = *job.truck;
    TrailerSaveData* trailer = job.HasTrailerSelected() ? job.trailer.get() : nullptr;
    // One change is enough to send both vehicles home. With the same map and truck but another
    // trailer, the truck is flagged too, so the pair starts together. Nothing here clears the
    // flag, so one that was already set stays set.
    const auto fromHome = [&] {
        truck.shouldSpawnFromHome = true;
        if (trailer) trailer->shouldSpawnFromHome = true;
    };
    if (job.mapName == profile->lastMapPlayed) {
        engine::Log::Info("[MenuManager] El mapa es el mismo con el que jugaste la partida anterior.");
    } else {
        engine::Log::Info("[MenuManager] El mapa cambio desde la partida anterior.");
        fromHome();
    }
    if (truck.uniqueId == profile->lastTruckPlayedUniqueId) {
        engine::Log::Info("[MenuManager] El camion es el mismo con el que jugaste la partida anterior.");
    } else {
        engine::Log::Info("[MenuManager] El camion cambio desde la partida anterior.");
        fromHome();
    }
    if (trailer) {
        if (trailer->uniqueId == profile->lastTrailerPlayedUniqueId) {
            engine::Log::Info("[MenuManager] El trailer es el mismo con el que jugaste la partida anterior.");
        } else {
            engine::Log::Info("[MenuManager] El trailer cambio desde la partida anterior.");
            fromHome();
        }
    }
    engine::Log::Info(std::string("[MenuManager] Should Spawn From Home? ") +
                      (truck.shouldSpawnFromHome ? "True" : "False"));
    // Written only after the comparisons above, which need the previous drive's values. The save
    // comes before the fade, so the record is stored by the time the level loads.
    profile->lastMapPlayed = job.mapName;
    profile->lastTruckPlayedUniqueId = truck.uniqueId;
    // A drive without a trailer keeps the old id, so taking that same trailer again later counts
    // as no change.
    if (trailer) profile->lastTrailerPlayedUniqueId = trailer->uniqueId;
    player->SaveProfile();
    FadeInOutManager::Instance()->StartFadeToBlack([this] { LoadLevel(); });
}

void MenuManager::LoadLevel() {
    // A load that has begun is never started twice, even if the fade's callback arrives again.
    if (levelLoad_) return;
    StartCoroutine(LoadLevelSteps());
}

engine::Routine MenuManager::LoadLevelSteps() {
    FadeInOutManager* fader = FadeInOutManager::Instance();
    fader->ShowIcon();
    fader->ShowText();
    fader->ShowSecondaryText();
    fader->ShowProgressbar();
    fader->SetText(Text("loading_scene"));
    const QRN2Manager* bootstrap = QRN2Manager::Instance();
    fader->SetSecondaryText(bootstrap ? bootstrap->GetRandomTip() : std::string());
    fader->SetProgressbar(0);
    shownProgress_ = 0;
    levelLoad_ = engine::SceneManager::LoadSceneAsync(kLevelSceneName);
    // The menu is gone by the time the load is done: the level takes the graphics settings again
    // from the load's own news.
    levelLoad_->completed += [](engine::AsyncOperation&) {
        // Reaches the settings through their static accessor and captures nothing, so it doesn't
        // depend on this object still existing.
        if (Settings* settings = Settings::Instance()) {
            settings->graphics.Load();
            settings->graphics.Apply();
        }
    };
    while (!levelLoad_->isDone()) {
        const float step = 4.0f * engine::Time::fixedDeltaTime();
        // The bar climbs by at most four fixed steps a frame and never passes the real progress.
        // With a fixed step of 0.02 s that is 0.08, so a jump from 0 to 0.5 is shown over seven
        // frames.
        shownProgress_ = std::min(levelLoad_->progress(), shownProgress_ + step);
        fader->SetProgressbar(shownProgress_);
        co_await engine::NextFrame();
    }
    // The loop can end while the shown value still lags behind, so the bar is filled here.
    fader->SetProgressbar(1);
}

}  // namespace game
