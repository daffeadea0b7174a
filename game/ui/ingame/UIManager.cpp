/*
 * Runs the driving level's covered sequences: the opening, loading and unloading, the end of a
 * job, roadside help, body repair and the return to the menu. Each sequence is a coroutine that
 * hides the HUD, drives the shared fader and its texts, and changes the truck or trailer between
 * timed waits. While one runs, a flag on CanvasManager (isHandleLoad, isTowing or isRepairing)
 * tells the rest of the HUD. Init must run before the world is created, because it puts up the
 * cover that the world-created event later deals with. Unloading stops at the rewards panel, and
 * FadeInAcceptEndJob carries on from there. The window events keep currentWindow up to date
 * alongside all this.
 */
#include "game/ui/ingame/UIManager.h"

#include <algorithm>

#include "game/control/CameraManager.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameSounds.h"
#include "game/traffic/TrafficManager2.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VehicleLights.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/Window.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/UITow.h"
#include "game/ui/jobs/UIJobFinish.h"
#include "game/world/AdsModelsManager.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// The charge a roadside battery service gives, V per second of physics time, and where it stops.
constexpr float kChargeVoltsPerSecond = 0.7f;
constexpr float kChargedVolts = 24.0f;

FadeInOutManager* Fader() {
    return FadeInOutManager::Instance();
}

CanvasManager* Hud() {
    return CanvasManager::Instance();
}

// A reference that is empty is passed over, so callers need not test panels that may not exist.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// May be null, and the callers here test for it.
LevelManager* Level() {
    return LevelManager::Existing();
}

// The job the sequences read: the lesson's in the driving school, else the profile's.
std::shared_ptr<CurrentJobSaveData> Job() {
    // A lesson without job data of its own falls through to the profile, and the level's job is
    // the last resort when there is no profile. The result can still be null, so callers test it.
    // The shared pointer keeps the job alive across a sequence's waits.
    LevelManager* level = Level();
    if (level && level->mode == LevelMode::Tutorial && level->currentJobData) return level->currentJobData;
    PlayerManager* player = PlayerManager::Existing();
    if (player && player->profile) return player->profile->currentJob;
    return level ? level->currentJobData : nullptr;
}

}  // namespace

// The handlers capture this, so the tokens are kept for OnDisable to remove exactly these
// handlers. Left subscribed, they would be called on a manager that may be gone.
void UIManager::OnEnable() {
    windowOpen_ = Window::OnWindowOpen += [this](Window* w) { OnWindowOpen(w); };
    windowClose_ = Window::OnWindowClose += [this](Window* w) { OnWindowClose(w); };
    worldCreated_ = GameMapManager::onWorldCreated += [this] { OnWorldCreated(); };
}

void UIManager::OnDisable() {
    Window::OnWindowOpen -= windowOpen_;
    Window::OnWindowClose -= windowClose_;
    GameMapManager::onWorldCreated -= worldCreated_;
}

void UIManager::Update() {
    if (Window* w = currentWindow.get()) isFullScreen = w->isActiveAndEnabled() && w->isFullScreen;
}

void UIManager::OnWindowOpen(Window* window) {
    currentWindow = window;
}

// Only the current window clears the field. If A opens, then B, and A closes afterwards, B stays
// current.
void UIManager::OnWindowClose(Window* window) {
    if (currentWindow.get() == window) currentWindow = nullptr;
}

// Sound is muted and the cover set before the HUD is built, so the panels are made behind it. The
// truck panel can be switched only after Build has made it.
void UIManager::Init() {
    FadeInOutManager* fader = Fader();
    panelFadeInOut = fader->gameObject();
    SoundManager::Instance()->MuteAllSound();
    Show(panelFadeInOut, fadeInActive);
    // The HUD's panels are made now, so that the truck panel stays hidden from the start.
    CanvasManager* hud = Hud();
    hud->Build();
    Show(hud->truckModeUI, !fadeInActive);
    // The tow panel may not exist yet, so Tow looks for it again.
    if (!uITow) uITow = UITow::Existing();
    // A debug start builds no world, so no world-built news would ever lift the cover.
    LevelManager* level = Level();
    if (level && level->mode == LevelMode::Debug && fadeInActive) {
        Show(panelFadeInOut, false);
        Show(hud->truckModeUI, true);
        SoundManager::Instance()->UnMuteAllSound();
    }
}

void UIManager::OnWorldCreated() {
    worldCreated = true;
    if (!fadeInActive) {
        Show(panelFadeInOut, false);
        return;
    }
    // In the driving school the lesson's opening lifts the cover and brings the sound back.
    LevelManager* level = Level();
    // Having no level counts as normal play, so the opening still runs.
    if (!level || level->mode == LevelMode::Gameplay) Run(FadeInInicial());
}

// Counterpart of HideHud: brings back only the panel that matches the current mode. Any other mode
// shows neither.
void UIManager::HudByPanelMode() {
    CanvasManager* hud = Hud();
    if (hud->panelMode == PanelMode::TruckUI)
        Show(hud->truckModeUI, true);
    else if (hud->panelMode == PanelMode::FirstPersonMode)
        Show(hud->firstPersonModeUI, true);
}

void UIManager::HideHud() {
    CanvasManager* hud = Hud();
    Show(hud->truckModeUI, false);
    Show(hud->firstPersonModeUI, false);
}

// Does not lift the cover itself but waits for the level to report that its fade has started. The
// HUD therefore appears at least six seconds after this routine begins, and the sound starts to
// rise at least seven seconds after.
engine::Routine UIManager::FadeInInicial() {
    CanvasManager* hud = Hud();
    Show(hud->truckModeUI, false);
    Show(hud->panelLiveMessage, false);
    co_await engine::WaitForSeconds(2.0f);
    if (TrafficManager2* traffic = TrafficManager2::Existing()) traffic->FirstIAMapPopulationOver();
    co_await engine::WaitForSeconds(2.0f);
    // The level is looked up at each poll, and a missing one keeps the routine waiting.
    co_await engine::WaitUntil([] {
        const LevelManager* level = Level();
        return level && level->fadeToGameStarted;
    });
    co_await engine::WaitForSeconds(2.0f);
    // The boards' first fill lasts until the player sees the road: placed all round the rig, near.
    if (AdsModelsManager* boards = AdsModelsManager::Existing()) boards->FirstAdsPopulationOver();
    Show(hud->truckModeUI, true);
    Show(hud->panelLiveMessage, true);
    co_await engine::WaitForSeconds(1.0f);
    SoundManager::Instance()->StartFadeInMasterChannel();
}

// Loads the cargo behind the black screen. isHandleLoad stays raised from before the fade out
// until the fade back has started.
engine::Routine UIManager::FadeOutHandleLoad(LoadDistribution distribution) {
    CanvasManager* hud = Hud();
    hud->isHandleLoad = true;
    HideHud();
    Fader()->StartFadeToBlack();
    const std::shared_ptr<CurrentJobSaveData> job = Job();
    co_await engine::WaitForSeconds(3.0f);
    // Fetched after the wait, and the raw pointers are used before the next one, so they are not
    // held while the routine is suspended.
    LevelManager* level = Level();
    Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    Trailer* trailer = level ? level->currentTrailer.get() : nullptr;
    const int truckKg = job ? job->truckLoadWeight : 0;
    const int trailerKg = job ? job->trailerLoadWeight : 0;
    // Each test rules out only the opposite case, so a distribution that is neither OnlyTruck nor
    // OnlyTrailer loads both. A job with 8000 for the truck and 20000 for the trailer then gives
    // each its own weight. Without a job the weights are 0.
    if (distribution != LoadDistribution::OnlyTruck && trailer) trailer->LoadTrailer(true, trailerKg);
    if (distribution != LoadDistribution::OnlyTrailer && truck) truck->LoadVehicle(true, truckKg);
    Fader()->ShowText();
    Fader()->SetText(UIText("loading_truck", "Loading the truck..."));
    co_await engine::WaitForSeconds(8.0f);
    Fader()->SetText(UIText("signing_documentation", "Signing documentation..."));
    co_await engine::WaitForSeconds(6.0f);
    Fader()->SetText(UIText("loading_ok", "All ready! Have a good trip."));
    co_await engine::WaitForSeconds(3.0f);
    Fader()->StartFadeToGame();
    hud->isHandleLoad = false;
    HudByPanelMode();
}

// Judges the bonuses, empties the truck and trailer behind the black screen and ends at the
// rewards. The screen stays black and isHandleLoad stays raised, for FadeInAcceptEndJob to take
// over.
engine::Routine UIManager::FadeOutHandleUnLoad(LoadDistribution distribution) {
    // Cleared first, so that without a job no bonus is left over from an earlier delivery.
    enablePuntualityBonus = enableSafeBonus = enableRespectBonus = false;
    enablePerfectLoadBonus = enablePerfectUnloadBonus = false;
    CanvasManager* hud = Hud();
    hud->isHandleLoad = true;
    HideHud();
    if (const std::shared_ptr<CurrentJobSaveData> job = Job()) {
        // Judged before the fade, so the two seconds of waiting cannot cost the player his bonus.
        // The limit itself is still in time: with 3600 allowed, 3600.0 earns it and 3600.5 does
        // not.
        enablePuntualityBonus = job->elapsedTimeSeconds <= static_cast<float>(job->timeLimitSeconds);
        enableSafeBonus = !job->HasCrashed;
        enableRespectBonus = !job->hasRedLight;
        enablePerfectLoadBonus = job->hasPerfectParkLoad;
        enablePerfectUnloadBonus = job->hasPerfectParkUnload;
    }
    Fader()->StartFadeToBlack();
    co_await engine::WaitForSeconds(2.0f);
    LevelManager* level = Level();
    Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    Trailer* trailer = level ? level->currentTrailer.get() : nullptr;
    if (distribution != LoadDistribution::OnlyTrailer && truck) truck->LoadVehicle(false, 0);
    if (distribution != LoadDistribution::OnlyTruck && trailer) trailer->LoadTrailer(false, 0);
    // A company trailer stays at the client's. The driving school's trailer is the lesson's own
    // and stays coupled: the lesson goes on with it.
    const std::shared_ptr<CurrentJobSaveData> rule = Job();
    const bool lesson = level && level->mode == LevelMode::Tutorial;
    // HasTrailerSelected is tested before rule->trailer is read, and the order matters because the
    // pointer is used without a check of its own.
    if (!lesson && rule && rule->HasTrailerSelected() && !rule->trailer->isOwned && trailer) {
        // Set even when the trailer is not coupled, and before the uncoupling, so the trailer left
        // behind already has its hook disabled when it comes free.
        trailer->disableHook = true;
        if (truck && truck->chasis.trailer) trailer->UnHookTrailer();
    }
    UIJobFinish::Instance()->ShowRewards();
}

// Two ways out: with an owned truck, or in the driving school, play resumes on the road; otherwise
// the trip ends at the main menu.
engine::Routine UIManager::FadeInAcceptEndJob() {
    CanvasManager* hud = Hud();
    // Black is switched on before the rewards panel goes, so the road does not show between the
    // two.
    Fader()->EnableBlack();
    hud->ShowPanelJobFinished(false);
    HideHud();
    enablePuntualityBonus = enableSafeBonus = enableRespectBonus = false;
    LevelManager* level = Level();
    const bool owned = level && level->currentVehicleData && level->currentVehicleData->isOwned;
    if (owned || (level && level->mode == LevelMode::Tutorial)) {
        Fader()->StartFadeToGame();
        hud->isHandleLoad = false;
        const CameraManager* cameras = CameraManager::Existing();
        // The panel is chosen by the camera in use, not by panelMode as in HudByPanelMode.
        Show(cameras && cameras->IsFirstPerson() ? hud->firstPersonModeUI : hud->truckModeUI, true);
        co_return;
    }
    Fader()->ShowText();
    Fader()->SetText(UIText("job_finished", "You delivered the cargo. Excellent work!"));
    co_await engine::WaitForSeconds(2.0f);
    Fader()->SetText(UIText("time_to_go_menu", "Going back to main menu."));
    co_await engine::WaitForSeconds(2.0f);
    Fader()->ClearText();
    Fader()->HideText();
    if (level) level->UpdateProfileTruckAndTrailerData();
    if (PlayerManager* player = PlayerManager::Existing()) player->SaveProfile();
    GoToMainMenu();
}

void UIManager::GoToMainMenu() {
    // The truck's and trailer's state must reach the profile before it is saved, or the save would
    // hold the older state.
    if (LevelManager* level = Level()) level->UpdateProfileTruckAndTrailerData();
    if (PlayerManager* player = PlayerManager::Existing()) player->SaveProfile();
    CanvasManager* hud = Hud();
    Show(hud->truckModeUI, false);
    Show(hud->firstPersonModeUI, false);
    Show(hud->tutorialModeUI, false);
    Show(hud->panelLiveMessage, false);
    SoundManager::Instance()->StartFadeOutMasterChannel();
    // The scene changes only when the fade reports its end, so the level does not vanish in plain
    // view.
    Fader()->StartFadeToBlack([this] { LoadMainMenu(); });
}

void UIManager::LoadMainMenu() {
    // The menu starts at normal speed, whatever time scale the level was left with.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("Menu");
}

// Common opening of the tow, battery and tyre services, about two seconds long. It raises isTowing
// and leaves the screen black, so each caller must finish with TowEnd.
engine::Routine UIManager::TowStart() {
    CanvasManager* hud = Hud();
    hud->isTowing = true;
    hud->ShowPanelTow(false);
    HideHud();
    Fader()->StartFadeToBlack();
    co_await engine::WaitForSeconds(1.5f);
    Fader()->ShowIcon();
    Fader()->ShowText();
    Fader()->SetText(UIText("waiting_tow", "Waiting for the tow to arrive..."));
    co_await engine::WaitForSeconds(0.5f);
}

// Undoes TowStart. It has no wait of its own; the co_return makes it a coroutine, which lets
// callers await it like the rest.
engine::Routine UIManager::TowEnd() {
    Fader()->ClearText();
    Fader()->HideText();
    Fader()->HideIcon();
    Fader()->StartFadeToGame();
    Hud()->isTowing = false;
    HudByPanelMode();
    co_return;
}

engine::Routine UIManager::Tow(bool toWorkshop) {
    co_await TowStart();
    // The truck's move runs beside the texts; the fade back waits for it to end.
    engine::Coroutine move;
    if (!uITow) uITow = UITow::Existing();
    // towMove, when set, takes the place of UITow's own moves. With neither at hand, move stays
    // empty and the texts play through without it.
    if (towMove)
        move = StartCoroutine(towMove(toWorkshop), "TowMove");
    else if (UITow* tow = uITow.get())
        move = StartCoroutine(toWorkshop ? tow->MovePlayerToTaller() : tow->MovePlayerToFuel(), "TowMove");
    const bool moving = static_cast<bool>(move);
    Fader()->SetText(UIText("tow_arrived", "The tow has arrived."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("hooking_truck_to_tow", "Hooking the truck to the crane."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(
        toWorkshop ? UIText("traveling_to_mechanical_workshop",
                            "towing the truck to the closest mechanical workshop.")
                   : UIText("traveling_to_gas_station", "towing the truck to the closest gas station."));
    co_await engine::WaitForSeconds(0.5f);
    // The texts since the move began take 1.5 seconds. A move of four seconds holds back the
    // arrival text until it ends, while a shorter one does not hurry it.
    if (moving) co_await move;
    Fader()->SetText(
        toWorkshop ? UIText("arrived_mechanical_workshop", "you have arrived at the mechanical workshop.")
                   : UIText("arrived_gas_station", "You have arrived at the gas station."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("unhooking_truck_from_tow", "Unhooking the truck from the tow."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("tow_finish", "All ready."));
    co_await engine::WaitForSeconds(0.5f);
    co_await TowEnd();
}

engine::Routine UIManager::FadeOutTowToTaller() {
    co_await Tow(true);
}

engine::Routine UIManager::FadeOutTowToFuel() {
    co_await Tow(false);
}

engine::Routine UIManager::FadeOutBattCharge() {
    co_await TowStart();
    Fader()->SetText(UIText("tow_arrived", "The tow has arrived."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("charging_battery", "Charging the battery..."));
    Fader()->ShowProgressbar();
    LevelManager* level = Level();
    // Held as a Ref and tested on each pass, because the loop is suspended between physics steps.
    engine::Ref<Vehicle> truck = level ? level->currentVehicle.get() : nullptr;
    // Each physics step adds its own share, so the charge does not depend on the frame rate. From
    // 12 V the bar starts half full and the rest takes about 17 seconds (12 / 0.7). A battery
    // already at 24 V skips the loop.
    while (truck && truck->battery.tension < kChargedVolts) {
        truck->battery.tension += kChargeVoltsPerSecond * engine::Time::fixedDeltaTime();
        Fader()->SetProgressbar(std::clamp(truck->battery.tension / kChargedVolts, 0.0f, 1.0f));
        co_await engine::WaitForFixedUpdate();
    }
    Fader()->HideProgressbar();
    Fader()->SetText(UIText("tow_finish", "All ready."));
    co_await engine::WaitForSeconds(0.5f);
    co_await TowEnd();
}

engine::Routine UIManager::FadeOutRepairTyres() {
    co_await TowStart();
    Fader()->SetText(UIText("tow_arrived", "The tow has arrived."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("patching_tyres", "Reapiring tires..."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("checking_tyres_pression", "Checking tires pression."));
    co_await engine::WaitForSeconds(0.5f);
    Fader()->SetText(UIText("tow_finish", "All ready."));
    LevelManager* level = Level();
    // The tyres are repaired while the screen is still black, before TowEnd fades back to the
    // road.
    if (Vehicle* truck = level ? level->currentVehicle.get() : nullptr) truck->chasis.TowRepairAllTyres();
    co_await engine::WaitForSeconds(0.5f);
    co_await TowEnd();
}

// Repairs the bodywork behind a black screen, charging for it if asked. The truck is tested again
// after each wait, and without one the sequence still plays to its end.
engine::Routine UIManager::FadeOutBodyRepair(bool withCost) {
    LevelManager* level = Level();
    engine::Ref<Vehicle> truck = level ? level->currentVehicle.get() : nullptr;
    if (withCost && truck)
        if (PlayerManager* player = PlayerManager::Existing())
            player->SpendMoney(truck->bodywork.GetRepairCost(), true);
    co_await engine::WaitForSeconds(1.0f);
    // The engine stops before the screen starts to darken.
    if (truck) truck->engine.StopEngineToRepair();
    CanvasManager* hud = Hud();
    hud->isRepairing = true;
    HideHud();
    Fader()->StartFadeToBlack();
    co_await engine::WaitForSeconds(1.5f);
    Fader()->ShowText();
    if (truck) {
        truck->bodywork.RepairBody();
        if (VehicleLights* lights = truck->GetComponent<VehicleLights>()) lights->ResetMainLights();
    }
    Fader()->ShowIcon();
    Fader()->SetText(UIText("repairing_truck_body", "Repairing truck body..."));
    co_await engine::WaitForSeconds(0.5f);
    PlayerManager* player = PlayerManager::Existing();
    QRN2Manager* boot = QRN2Manager::Existing();
    if (player && boot && boot->globalSounds)
        player->PlayUISound(boot->globalSounds->repairTaller, 0.5f, 0.0f);
    co_await engine::WaitForSeconds(0.875f);
    // Cuts the repair sound off after 0.875 seconds, however long the clip is.
    if (player) player->StopUISound();
    Fader()->SetText(UIText("tow_finish", "All ready."));
    co_await engine::WaitForSeconds(2.0f);
    Fader()->StartFadeToGame();
    hud->isRepairing = false;
    // Shows the on-foot panel whatever panelMode says, unlike the tow sequences, which go through
    // HudByPanelMode.
    Show(hud->firstPersonModeUI, true);
}

}  // namespace game
