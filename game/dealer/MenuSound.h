#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class TrailerConcessionary;
class VehicleConcessionary;

// The air sounds of the menu's vehicles, on the menu's "MenuManager" object: while a tyre on the
// stage is inflated or let down the lift-axle pump runs and the air valve hisses about every 3 s;
// the inflator's beep and finish beep for its controls. The clips are the game's shared sounds. It
// knows the menu vehicle on the stage, whose tyre inflation its pump follows.
class MenuSound : public Singleton<MenuSound> {
  public:
    static constexpr float kValveEverySeconds = 3.0f;

    float switchRelationAirVol = 0.7f;
    float axleLiftVol = 0.4f;
    float airMachineBipVol = 0.6f;
    float airMachineFinishBipVol = 1.0f;
    engine::Ref<engine::AudioSource> switchRelationAir, axleLift, airMachineBip, airMachineFinishBip;
    // The menu truck or trailer that registered last (one of the two).
    engine::Ref<VehicleConcessionary> vehicle;
    engine::Ref<TrailerConcessionary> trailer;

    void Awake() override;
    void OnDisable() override;

    void SetVehicle(VehicleConcessionary* v);
    void SetTrailer(TrailerConcessionary* t);
    // Runs while the followed vehicle (the truck when one registered, else the trailer, chosen at
    // the start) inflates a tyre: the pump at once, the valve every 3 s; a vehicle gone ends it.
    engine::Routine PlayTyreInflateSound();
    void PlayAirMachineBip();
    void PlayAirMachineFinishBip();
    // The pump runs for a stage tyre's inflation.
    bool isPumping() const { return pumping_ > 0; }

  private:
    int pumping_ = 0;  // inflation sounds running
};

}  // namespace game
