/*
 * Runs the main-menu screen: it opens and closes the panels, copies the player's profile into the
 * fields and labels, and writes edited names back. While enabled it listens for player and vehicle
 * events, so the labels follow changes made elsewhere. Open and the two player events all go
 * through RefreshPlayerInfo, which also shows the map of the current job. The premium-coin reward
 * is a coroutine that takes its starting point from the profile's premium balance and drives the
 * slider, sounds and label in timed steps.
 */
#include "game/ui/menu/UIMainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/data/GameSounds.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/MenuVehicleNews.h"
#include "game/ui/menu/PanelViewMap.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

// Null unless both the player manager and its profile exist, so callers must test it. A non-null
// result also means that PlayerManager::Existing() is set, which is why Open and the name edit
// save through it without a test of their own.
PlayerProfile* Profile() {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player->profile.get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// An empty address opens nothing, so a link that is not set up needs no check by the caller.
void OpenURL(const std::string& url) {
    if (!url.empty()) engine::Application::OpenURL(url);
}

}  // namespace

void UIMainMenu::Start() {
    if (version) version->SetText("v" + engine::Application::version());
    Open();
}

void UIMainMenu::OnEnable() {
    // The += runs first and returns the handle, which is kept because OnDisable needs it to
    // unsubscribe.
    playerInitialized_ = PlayerManager::OnPlayerInitialized += [this] { RefreshPlayerInfo(); };
    profileUpdated_ = PlayerProfile::onProfileUpdated += [this] { RefreshPlayerInfo(); };
    truckShown_ = MenuVehicleNews::OnTruckLoadedForMenu +=
        [this](const TruckSaveData& t) { ShowTruckLabel(t); };
    trailerShown_ = MenuVehicleNews::OnTrailerLoadedForMenu +=
        [this](const TrailerSaveData& t) { ShowTrailerLabel(t); };
}

void UIMainMenu::OnDisable() {
    // The handlers capture this, so none may stay subscribed once the screen is disabled; the next
    // OnEnable subscribes again and gets new handles.
    PlayerManager::OnPlayerInitialized -= playerInitialized_;
    PlayerProfile::onProfileUpdated -= profileUpdated_;
    MenuVehicleNews::OnTruckLoadedForMenu -= truckShown_;
    MenuVehicleNews::OnTrailerLoadedForMenu -= trailerShown_;
}

void UIMainMenu::Open() {
    engine::Log::Info("[UIMainMenu] Open");
    Show(panelMain, true);
    Show(panelMoney, true);
    const QRN2Manager* bootstrap = QRN2Manager::Existing();
    // Needs all three: the bootstrap, its flag for coins given for ads, and a hook that can open
    // the offer.
    Show(btnAddPremium, bootstrap && bootstrap->getPremiumCoinsWithAds && MenuHooks::Get().openPremiumCoins);
    if (MenuManager* menu = menuManager.get()) menu->ShowWidgetTruckTrailer(true);
    RefreshPlayerInfo();
    // The menu's viewer shows itself on this news.
    onOpen.Invoke();
    PlayerProfile* profile = Profile();
    if (!profile || !profile->openMenuLicense) return;
    // The flag is a one-time request: it is cleared before the screens change and saved below, so
    // the next Open stays on the main menu.
    profile->openMenuLicense = false;
    if (MenuManager* menu = menuManager.get()) {
        // The licences screen in place of the main menu, once.
        menu->OnClickLicenses();
    } else {
        Close();
    }
    PlayerManager::Existing()->SaveProfile();
}

// Hides panelMain only; panelMoney, which Open also shows, is left as it is.
void UIMainMenu::Close() {
    Show(panelMain, false);
    onClose.Invoke();
}

void UIMainMenu::RefreshPlayerInfo() {
    const PlayerProfile* profile = Profile();
    if (!profile) return;
    // Set without notification, so that filling the fields from the profile does not count as an
    // edit by the player.
    if (inputPlayerName) inputPlayerName->SetTextWithoutNotify(profile->displayName);
    if (inputCompanyName) inputCompanyName->SetTextWithoutNotify(profile->companyName);
    if (licenseText) licenseText->SetText(profile->license ? profile->license->LicenseName : "-");
    // The map the next drive goes to.
    const CurrentJobSaveData* job = profile->currentJob.get();
    // Without a selected map the panel keeps its last state. With one, each refresh goes through
    // ViewMap, which releases and reloads the picture even for the same map and blocks until it is
    // loaded.
    if (job && job->HasMapSelected()) ShowMap(job->mapName);
}

// Both names are taken whichever field was edited; a missing field leaves its name in the profile
// unchanged.
void UIMainMenu::OnEndEditPlayerNameOrCompanyName() {
    PlayerProfile* profile = Profile();
    if (!profile) return;
    if (inputPlayerName) profile->displayName = inputPlayerName->text();
    if (inputCompanyName) profile->companyName = inputCompanyName->text();
    PlayerManager::Existing()->SaveProfile();
}

// The specs may be null: the name is then left alone, while the kind is still set.
void UIMainMenu::ShowTruckLabel(const TruckSaveData& truck) {
    const TruckSpecs* specs = truck.GetSpecs();
    if (labelVehicleShowed && specs) labelVehicleShowed->SetText(specs->Brand + " " + specs->Model);
    if (labelVehicleKind) labelVehicleKind->SetText(Traductor::Instance()->Translate("truck"));
}

void UIMainMenu::ShowTrailerLabel(const TrailerSaveData& trailer) {
    const TrailerSpecs* specs = trailer.GetSpecs();
    if (labelVehicleShowed && specs) labelVehicleShowed->SetText(specs->Model);
    if (labelVehicleKind) labelVehicleKind->SetText(Traductor::Instance()->Translate("trailer"));
}

// Unlike the fixed addresses of the other networks, this one comes from the global settings, so it
// needs the bootstrap.
void UIMainMenu::OpenURLDiscord() {
    const QRN2Manager* bootstrap = QRN2Manager::Existing();
    if (bootstrap && bootstrap->globalSettings) OpenURL(bootstrap->globalSettings->supportURL);
}
void UIMainMenu::OpenURLFacebook() {
    OpenURL(kFacebookUrl);
}
void UIMainMenu::OpenURLInstagram() {
    OpenURL(kInstagramUrl);
}
void UIMainMenu::OpenURLYouTube() {
    OpenURL(kYouTubeUrl);
}
void UIMainMenu::OpenURLTikTok() {
    OpenURL(kTikTokUrl);
}
void UIMainMenu::OpenURLPartnerSite() {
    OpenURL(linkToPartnerSite);
}

// The second log line reads the setting back, so it shows what the engine holds and not just what
// was asked for; the next two setters do the same.
void UIMainMenu::SetTextureQuality(int level) {
    engine::Log::Infof("[UIMainMenu] SetTextureQuality({})", level);
    engine::QualitySettings::SetGlobalTextureMipmapLimit(level);
    engine::Log::Infof("[UIMainMenu] Texture mipmap limit: {}",
                       engine::QualitySettings::globalTextureMipmapLimit());
}

void UIMainMenu::SetDPIFactor(float factor) {
    engine::Log::Infof("[UIMainMenu] SetDPIFactor({})", factor);
    engine::QualitySettings::SetRenderScale(factor);
    engine::Log::Infof("[UIMainMenu] DPI factor: {}", engine::QualitySettings::renderScale());
}

void UIMainMenu::SetFullScreen(bool value) {
    engine::Log::Infof("[UIMainMenu] SetFullScreen({})", value ? "True" : "False");
    engine::Screen::SetFullScreen(value);
    engine::Log::Infof("[UIMainMenu] Full screen: {}", engine::Screen::fullScreen() ? "True" : "False");
}

void UIMainMenu::IncreaseQualityLevel() {
    engine::QualitySettings::IncreaseLevel(true);
    engine::Log::Infof("[UIMainMenu] Quality level: {}", engine::QualitySettings::GetQualityLevel());
}

void UIMainMenu::DecreaseQualityLevel() {
    engine::QualitySettings::DecreaseLevel(true);
    engine::Log::Infof("[UIMainMenu] Quality level: {}", engine::QualitySettings::GetQualityLevel());
}

void UIMainMenu::ShowMap(const std::string& mapName) {
    if (PanelViewMap* panel = panelViewMap.get()) {
        // PanelViewMap::Close deactivates the whole panel, so it has to be activated again before
        // a map is shown.
        panel->gameObject()->SetActive(true);
        panel->ViewMap(mapName);
    }
}

void UIMainMenu::OpenPanelImportingMap(bool open) {
    engine::Log::Info(std::string("[UIMainMenu] OpenPanelImportingMap() ") + (open ? "True" : "False"));
    Show(panelImportingMap, open);
}

// The part of the balance beyond its last whole coin, from 0 up to but not including 1: a balance
// of 12.3 gives 0.3, and no profile gives 0. Times ten, it is the slider's position.
float UIMainMenu::PremiumFraction() const {
    const PlayerProfile* profile = Profile();
    const float premium = profile ? profile->moneyPremium : 0.0f;
    return premium - std::floor(premium);
}

void UIMainMenu::ShowPremiumLabel() {
    const PlayerProfile* profile = Profile();
    if (labelPremiumMoneyWin && profile)
        labelPremiumMoneyWin->SetText(UIMoney::GroupedTwoDecimals(profile->moneyPremium));
}

// The counting sound accompanies the filling coin, and PremiumCoinWinAnimation cuts it with
// StopUISound when the slider stops.
void UIMainMenu::PlaySound(bool win) {
    PlayerManager* player = PlayerManager::Existing();
    const QRN2Manager* bootstrap = QRN2Manager::Existing();
    if (!player || !bootstrap || !bootstrap->globalSounds) return;
    player->PlayUISound(win ? bootstrap->globalSounds->winPremiumMoney : bootstrap->globalSounds->cashCount,
                        1.0f, 0.0f);
}

void UIMainMenu::StartPremiumCoinWinAnimation(bool isCoinWinned) {
    StartCoroutine(PremiumCoinWinAnimation(isCoinWinned));
}

engine::Routine UIMainMenu::FillCoin(float rate, float until, float top) {
    // The slider is tested again on each round because it may go away during the wait; without one
    // the routine ends at once. At a rate of 7 and a frame time of 0.02 s a round adds 0.14, so 3
    // units take 22 rounds, a little over 2 s.
    while (sliderPremiumMoneyWin && sliderPremiumMoneyWin->value() < until) {
        const float next = sliderPremiumMoneyWin->value() + rate * engine::Time::deltaTime();
        sliderPremiumMoneyWin->SetValue(std::clamp(next, 0.0f, top));
        co_await engine::WaitForSeconds(0.1f);
    }
}

engine::Routine UIMainMenu::PremiumCoinWinAnimation(bool isCoinWinned) {
    // Stays true across all the waits below, so isCoinAnimationRunning covers the closing steps
    // too.
    coinRunning_ = true;
    // The offer would cover the coin; an open one comes back at the end.
    const auto& offer = MenuHooks::Get().showPremiumCoins;
    const bool offerHidden = offer && offer(false);
    const auto trigger = [this](const char* name) {
        if (winPremiumCoinAnimation) winPremiumCoinAnimation->SetTrigger(name);
    };
    // Jumps to a value without telling the slider's listeners, unlike the SetValue steps of
    // FillCoin.
    const auto setSlider = [this](float value) {
        if (sliderPremiumMoneyWin) sliderPremiumMoneyWin->SetValueWithoutNotify(value);
    };
    // Read before the reward is added: an old balance of 4.7 starts the slider at 7.
    float fraction = PremiumFraction();
    ShowPremiumLabel();
    Show(panelPremiumMoneyWin, true);
    setSlider(fraction * 10);
    co_await engine::WaitForSeconds(0.2f);
    trigger("ShowCoin");
    co_await engine::WaitForSeconds(0.6f);
    PlaySound(false);
    PlayerManager* player = PlayerManager::Existing();
    if (isCoinWinned) {
        // The coin fills from the old fraction to the full 10, then drops to 0 as a whole coin is
        // completed.
        co_await FillCoin(7, 10, 10);
        setSlider(0);
        // The reward is in the balance by now.
        fraction = PremiumFraction();
        co_await engine::WaitForSeconds(0.1f);
        // If the balance has grown from 4.7 to 5.7, the slider returns to 7; a whole balance
        // leaves it at 0.
        if (fraction > 0) {
            setSlider(fraction * 10);
            co_await engine::WaitForSeconds(0.1f);
        }
        if (player) player->StopUISound();
        co_await engine::WaitForSeconds(0.5f);
        // Until here the label has kept the old balance; it changes together with the winning
        // sound.
        ShowPremiumLabel();
        PlaySound(true);
        trigger("ShowCoinInversa");
        co_await engine::WaitForSeconds(1.0f);
        Modal::Instance()->CartelAdvice("", Traductor::Instance()->Translate("ad_reward_message"));
        Show(panelPremiumMoneyWin, false);
    } else {
        // Here the coin gains one tenth: with a fraction of 0.3 the slider goes from 3 towards a
        // top of 4, and the loop ends once it reaches 3.996. The limit lies just under the top so
        // that rounding in the clamped value cannot keep the loop running.
        co_await FillCoin(6, (fraction + 0.1f) * 9.99f, (fraction + 0.1f) * 10);
        if (player) player->StopUISound();
        ShowPremiumLabel();
        co_await engine::WaitForSeconds(0.7f);
        trigger("ShowCoinInversa");
        co_await engine::WaitForSeconds(1.2f);
        Show(panelPremiumMoneyWin, false);
    }
    // The hook is tested again because it may have been cleared during the waits.
    if (offerHidden && MenuHooks::Get().showPremiumCoins) MenuHooks::Get().showPremiumCoins(true);
    coinRunning_ = false;
}

}  // namespace game
