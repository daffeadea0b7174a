#pragma once

#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// What the engine switch of the HUD shows.
enum class EngineSwitchState { Off, ContactOn, Running };

// Minimal form until the driving HUD is built: the HUD calls the truck and its driver assist make,
// remembered so that the drive can be followed.
class CanvasManager : public Singleton<CanvasManager> {
  public:
    bool isPaused = false;
    bool isHandleLoad = false;
    // The external engine control: its button, its animation and its touch listener.
    bool externalEngineButtonInteractable = true;
    bool externalEngineButtonAnimEnabled = true;
    bool externalEngineTouchListenerInteractable = true;
    int engineSwitchRefreshes = 0;
    int ocNextScreens = 0;
    int diffLockRefreshes = 0;
    int gearboxButtonRefreshes = 0;
    int brakeModeRefreshes = 0;
    int driveModeRefreshes = 0;

    void SetExternalEngineControlActive(bool active) {
        NotDrawn();
        externalEngineTouchListenerInteractable = active;
        externalEngineButtonInteractable = active;
        externalEngineButtonAnimEnabled = active;
    }
    void EngineSwitch() {
        NotDrawn();
        ++engineSwitchRefreshes;
    }
    void OCNextScreen() {
        NotDrawn();
        ++ocNextScreens;
    }
    void EngageDiffLock() {
        NotDrawn();
        ++diffLockRefreshes;
    }
    void SetGearboxButtons() {
        NotDrawn();
        ++gearboxButtonRefreshes;
    }
    void SwitchBrakeMode() {
        NotDrawn();
        ++brakeModeRefreshes;
    }
    void SwitchDriveMode() {
        NotDrawn();
        ++driveModeRefreshes;
    }
    void ForceResetTouchPedals() { NotDrawn(); }

  private:
    static void NotDrawn() { StandIn::NotBuiltYet("CanvasManager", "the driving HUD is not drawn"); }
};

}  // namespace game
