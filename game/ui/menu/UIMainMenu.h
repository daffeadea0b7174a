#pragma once

#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Animator;
class Button;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace game {

class MenuManager;
class PanelViewMap;
class UIJobs;
struct TruckSaveData;
struct TrailerSaveData;

// The main-menu screen: the player's and company's names (editable), the licence, the vehicle the
// menu shows, the balances and the version, the links, a map's preview, the notice of a map being
// imported and the premium-coin reward.
class UIMainMenu : public Singleton<UIMainMenu> {
  public:
    static constexpr const char* kFacebookUrl = "https://www.facebook.com/haulvane";
    static constexpr const char* kInstagramUrl = "https://www.instagram.com/haulvane";
    static constexpr const char* kYouTubeUrl = "https://www.youtube.com/@haulvane";
    static constexpr const char* kTikTokUrl = "https://www.tiktok.com/@haulvane";

    engine::Ref<MenuManager> menuManager;
    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;
    engine::Ref<engine::InputField> inputPlayerName, inputCompanyName;
    engine::Ref<engine::Text> licenseText;
    // What the stage shows, a truck or a trailer, over its name.
    engine::Ref<engine::Text> labelVehicleKind;
    engine::Ref<engine::Text> labelVehicleShowed;
    engine::Ref<engine::GameObject> panelMain, panelTopMenu, panelMoney, panelPremiumMoneyWin;
    // The money panel's premium add button: shown only while premium coins are given for ads.
    engine::Ref<engine::GameObject> btnAddPremium;
    engine::Ref<engine::Text> labelPremiumMoneyWin;
    engine::Ref<engine::Slider> sliderPremiumMoneyWin;  // 0..10: tenths of the next whole coin
    engine::Ref<engine::GameObject> panelWidgetCurrentVehicles, panelRefresh;
    engine::Ref<UIJobs> uIJobs;
    engine::Ref<PanelViewMap> panelViewMap;
    engine::Ref<engine::GameObject> panelImportingMap;
    engine::Ref<engine::Text> version;
    std::string linkToPartnerSite;
    engine::Ref<engine::Animator> winPremiumCoinAnimation;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    void RefreshPlayerInfo();
    void OnEndEditPlayerNameOrCompanyName();
    // The vehicle the menu's viewer has built.
    void ShowTruckLabel(const TruckSaveData& truck);
    void ShowTrailerLabel(const TrailerSaveData& trailer);

    void OpenURLDiscord();
    void OpenURLFacebook();
    void OpenURLInstagram();
    void OpenURLYouTube();
    void OpenURLTikTok();
    void OpenURLPartnerSite();

    void SetTextureQuality(int level);
    void SetDPIFactor(float factor);
    void SetFullScreen(bool value);
    void IncreaseQualityLevel();
    void DecreaseQualityLevel();

    void ShowMap(const std::string& mapName);
    void OpenPanelImportingMap(bool open);
    // Runs its first step at once, before the reward reaches the balance.
    void StartPremiumCoinWinAnimation(bool isCoinWinned);
    bool isCoinAnimationRunning() const { return coinRunning_; }

  private:
    engine::Routine PremiumCoinWinAnimation(bool isCoinWinned);
    // Raises the slider every 0.1 s by `rate` x the frame time while it is below `until`, at most `top`.
    engine::Routine FillCoin(float rate, float until, float top);
    float PremiumFraction() const;
    void ShowPremiumLabel();
    void PlaySound(bool win);

    engine::EventHandle playerInitialized_, profileUpdated_, truckShown_, trailerShown_;
    bool coinRunning_ = false;
};

}  // namespace game
