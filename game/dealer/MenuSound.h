#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

// The air sounds of the menu's vehicles, on the menu's "MenuManager" object: while a tyre on the
// stage is inflated or let down the lift-axle pump runs and the air valve hisses about every 3 s;
// the inflator's beep and finish beep for its controls. The clips are the game's shared sounds.
class MenuSound : public Singleton<MenuSound> {
  public:
    static constexpr float kValveEverySeconds = 3.0f;

    float switchRelationAirVol = 0.7f;
    float axleLiftVol = 0.4f;
    float airMachineBipVol = 0.6f;
    float airMachineFinishBipVol = 1.0f;
    engine::Ref<engine::AudioSource> switchRelationAir, axleLift, airMachineBip, airMachineFinishBip;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Runs while the stage's tyre inflation lasts: the pump at once, the valve every 3 s.
    engine::Routine PlayTyreInflateSound();
    void PlayAirMachineBip();
    void PlayAirMachineFinishBip();
    bool isInflatingTyre() const { return inflating_; }

  private:
    bool inflating_ = false;
    engine::EventHandle started_, stopped_;
};

}  // namespace game
