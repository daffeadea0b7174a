#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Singleton.h"
#include "game/ui/widgets/Timer.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class UIMainMenu;

// The controller of the menu scene, on its object "MenuManager": the toolbar that switches the
// menu's screens, the marks on the jobs and lessons buttons, the reward box after a driving-school
// lesson, the checks of the drive button, the record of which map, truck and trailer a drive
// starts with, and the driving scene's load behind the loading screen.
class MenuManager : public Singleton<MenuManager> {
  public:
    static constexpr const char* kSceneName = "Menu";
    static constexpr const char* kLevelSceneName = "Level";
    static constexpr const char* kMusicProviderUrl = "https://freemusicarchive.org/";
    static constexpr const char* kCreativeCommonsUrl = "https://creativecommons.org/licenses/by/4.0/";

    engine::Ref<UIMainMenu> mainMenu;
    bool isStoreOpen = false;
    engine::Ref<engine::GameObject> widgetTruckTrailer;
    engine::Ref<engine::GameObject> jobsAvailablesMark, jobsSelectedMark, lessonsAvailablesMark;
    Timer showInterstitialAdTimer{"showInterstitialAdTimer"};
    float shadowDistanceNeeded = 30.0f;  // m, written by the menu's vehicles as they are set up
    engine::AmbientMode menuAmbientMode = engine::AmbientMode::Flat;
    float menuAmbientIntensity = 1.0f;
    engine::Color menuAmbientLight{0.50f, 0.52f, 0.58f, 1};
    bool menuFog = false;
    float menuReflectionIntensity = 1.0f;

    // Toolbar actions.
    void OnClickMain();
    void OnClickMapAndJobs();
    void OnClickFleet();
    void OnClickLicenses();
    void OnClickStore();
    void OnClickBonus();
    void OnClickDrive();
    void OpenLinkMusicProvider();
    void OpenLinkCreativeCommons();

    void CloseAll();
    // Any screen opened closes the news: they never stay under another screen.
    static void CloseWhatsNew();
    void ShowWidgetTruckTrailer(bool show);
    // The bonus panel with its drive button.
    void SuggestBonus();
    // The bonus panel over the menu, made on first use; its drive button starts the drive.
    void OpenBonusPanel(bool withDriveButton);
    // Records the drive and fades into the level's load.
    void StartDrive();
    // The shown vehicle's need (m): the menu draws shadows at least this far, so a long trailer's
    // shadow is not cut off under a short setting.
    void SetShadowDistanceNeeded(float metres);
    void ApplyLightsAndShadowsForMenu();
    void UpdateToolbar();
    void ShowModalLicensesInfo();
    // Esc or the controller's back button: closes what is over the menu, else the open screen back to
    // the main menu, else asks whether to quit.
    void OnBack();
    // Asks in the message box, then quits as closing the window does.
    void AskQuit();
    // The boxes of the driving-school lessons finished since they were last shown, each once.
    void ShowLessonRewards();

    // The level's load while it runs; null before the drive starts.
    const std::shared_ptr<engine::AsyncOperation>& levelLoad() const { return levelLoad_; }
    // The loading bar's value as last shown, 0..1.
    float shownProgress() const { return shownProgress_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The level scene behind the loading screen and its bar; a second call while loading does nothing.
    void LoadLevel();

  private:
    // Whether a text field was being edited at the end of the last frame: its Esc was the field's.
    bool editingText_ = false;
    // True (after the message) when the player has no licence.
    bool RefuseWithoutLicense();
    engine::Routine LoadLevelSteps();

    std::shared_ptr<engine::AsyncOperation> levelLoad_;
    float shownProgress_ = 0;
    engine::EventHandle jobAccepted_, jobCancelled_, playerInitialized_, profileUpdated_, menuOpened_;
};

}  // namespace game
