#pragma once

#include "game/core/Singleton.h"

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
        externalEngineTouchListenerInteractable = active;
        externalEngineButtonInteractable = active;
        externalEngineButtonAnimEnabled = active;
    }
    void EngineSwitch() { ++engineSwitchRefreshes; }
    void OCNextScreen() { ++ocNextScreens; }
    void EngageDiffLock() { ++diffLockRefreshes; }
    void SetGearboxButtons() { ++gearboxButtonRefreshes; }
    void SwitchBrakeMode() { ++brakeModeRefreshes; }
    void SwitchDriveMode() { ++driveModeRefreshes; }
    void ForceResetTouchPedals() {}
};

}  // namespace game
