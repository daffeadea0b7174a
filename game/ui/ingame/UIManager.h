#pragma once

#include <functional>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/jobs/LoadDistribution.h"

namespace game {

class UITow;
class Window;

// The hub of the driving level's interface: the part windows and the window that is open (and so
// whether the interface covers the screen), the level's start behind the fader, and the sequences
// that hide loading, unloading, the end of a job, tows, roadside repairs, body repairs and the way
// back to the menu behind the fader. Waits are in game seconds, so they stop while paused.
class UIManager : public Singleton<UIManager> {
  public:
    // Another move of the rig for the tow fades, to the workshop (true) or the gas station (false):
    // a step sequence the fade waits for. Empty: the tow panel's own move.
    using TowMove = std::function<engine::Routine(bool toWorkshop)>;

    engine::Ref<UITow> uITow;
    bool fadeInActive = true;
    engine::Ref<engine::GameObject> panelFadeInOut;
    engine::Ref<Window> partInspect, partBuy, partConfirmation, partInfo, repairRefill, tyrePSI,
        panelColoresLuces;
    bool enablePuntualityBonus = false;
    bool enableSafeBonus = false;
    bool enableRespectBonus = false;
    bool enablePerfectLoadBonus = false;
    bool enablePerfectUnloadBonus = false;
    engine::Ref<Window> currentWindow;
    engine::Ref<engine::Behaviour> currentPointPart;
    bool isFullScreen = false;
    TowMove towMove;
    // True once the world builder said the world is built.
    bool worldCreated = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Before the world is loaded: fader up, sound muted, truck HUD hidden.
    void Init();
    void OnWorldCreated();
    void SelectPointPart(engine::Behaviour* pointPart) { currentPointPart = pointPart; }
    void OnWindowOpen(Window* window);
    void OnWindowClose(Window* window);
    void SetFullScreen(bool value) { isFullScreen = value; }

    engine::Routine FadeInInicial();
    engine::Routine FadeOutHandleLoad(LoadDistribution distribution);
    engine::Routine FadeOutHandleUnLoad(LoadDistribution distribution);
    engine::Routine FadeInAcceptEndJob();
    engine::Routine FadeOutTowToTaller();
    engine::Routine FadeOutTowToFuel();
    engine::Routine FadeOutBattCharge();
    engine::Routine FadeOutRepairTyres();
    engine::Routine FadeOutBodyRepair(bool withCost);
    void GoToMainMenu();
    void LoadMainMenu();

    // Starts one of the sequences above on the hub.
    void Run(engine::Routine sequence) { StartCoroutine(std::move(sequence)); }

  private:
    engine::Routine Tow(bool toWorkshop);
    engine::Routine TowStart();
    engine::Routine TowEnd();
    void HudByPanelMode();
    void HideHud();

    engine::EventHandle windowOpen_, windowClose_, worldCreated_;
};

}  // namespace game
