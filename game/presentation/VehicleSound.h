#pragma once

#include <string>

#include "engine/core/Core.h"
#include "game/data/WheelTypes.h"

namespace game {

class Vehicle;

// Minimal form until the truck's sounds are built: the calls the truck makes, with the start sounds
// lasting as long as their clips (or a typical starter run without them), so that the ignition's
// timing is that of the game.
class VehicleSound : public engine::Behaviour {
  public:
    // Contact forces above which the chassis asks for a suspension bump, N.
    float suspensionHitFrontTreshold = 60000.0f;
    float suspensionHitRearTreshold = 90000.0f;
    bool isPenteInstalled = false;
    int suspensionHits = 0;
    int tyreBreaks = 0;
    int tyreExplosions = 0;
    std::string lastSound;

    void Init(Vehicle& vehicle);
    void UpdateEngineSounds() {}

    // 0 the normal start, 1 the weak-battery start.
    void PlayStartEngineSound(int kind);
    bool IsStartEngineSoundPlaying(int kind) const;
    void PlayContactKeySound() { lastSound = "ContactKey"; }
    void PlayStopEngineSound() { lastSound = "StopEngine"; }
    void PlaySuspensionHitFrontSound(Side, float) { ++suspensionHits; }
    void PlaySuspensionHitRearSound(Side, float) { ++suspensionHits; }
    void PlayTyreBreak(engine::Transform*) { ++tyreBreaks; }
    void PlayTyreExplode(engine::Transform*) { ++tyreExplosions; }
    void StopTyreInflateSound() {}
    void PlayCruiseControlBip() { lastSound = "CruiseControlBip"; }
    void PlayMissedClutchSound() { lastSound = "MissedClutch"; }
    void PlayMissedClutchSoundFailure() { lastSound = "MissedClutchFailure"; }
    void PlaySwitchRelationAirSound() { lastSound = "SwitchRelationAir"; }
    bool IsSwitchRelationAirPlaying() const { return false; }
    // The lift-axle sound of one axle while it moves ("ProcessAxleLiftTruck").
    void StartAxleLiftSound(int axleIndex) { liftingAxle = axleIndex; }

    int liftingAxle = -1;

  private:
    Vehicle* vehicle_ = nullptr;
    int startKind_ = -1;
    double startEndsAt_ = 0;
};

}  // namespace game
