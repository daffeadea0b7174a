#pragma once

#include <string>

#include "game/truck/TruckSounds.h"

namespace game {

class Vehicle;

// Minimal form until the truck's sounds are built: it remembers the calls the truck makes and says
// once that nothing is heard.
class VehicleSound : public TruckSounds {
  public:
    bool isPenteInstalled = false;
    int suspensionHits = 0;
    int tyreBreaks = 0;
    int tyreExplosions = 0;
    int crashes = 0;
    int brokenGlass = 0;
    int liftingAxle = -1;
    std::string lastSound;
    int blinkerClicks = 0;

    void Init(Vehicle&) override { Silent(); }
    void UpdateEngineSounds() override { Silent(); }

    void PlayStartEngineSound(int kind) override { Play(kind == 0 ? "StartEngine" : "WeakStartEngine"); }
    void PlayContactKeySound() override { Play("ContactKey"); }
    void PlayStopEngineSound() override { Play("StopEngine"); }
    void PlaySuspensionHitFrontSound(Side, float) override { Hit(suspensionHits); }
    void PlaySuspensionHitRearSound(Side, float) override { Hit(suspensionHits); }
    void PlayTyreBreak(engine::Transform*) override { Hit(tyreBreaks); }
    void PlayTyreExplode(engine::Transform*) override { Hit(tyreExplosions); }
    void StopTyreInflateSound() override { Silent(); }
    void PlayCruiseControlBip() override { Play("CruiseControlBip"); }
    // Clip 0 as an indicator lights, clip 1 as it goes dark.
    void PlayBlinkerSound(int clip) {
        Play(clip == 0 ? "BlinkerOn" : "BlinkerOff");
        ++blinkerClicks;
    }
    void PlayCrashSound(const engine::Vector3&, float) override { Hit(crashes); }
    void PlayBrokeGlassSound(float) override { Hit(brokenGlass); }
    void PlayMissedClutchSound() override { Play("MissedClutch"); }
    void PlayMissedClutchSoundFailure() override { Play("MissedClutchFailure"); }
    void PlaySwitchRelationAirSound() override { Play("SwitchRelationAir"); }
    bool IsSwitchRelationAirPlaying() const override { return false; }
    void StartAxleLiftSound(int axleIndex) override {
        Silent();
        liftingAxle = axleIndex;
    }

  private:
    static void Silent();
    void Play(const char* sound) {
        Silent();
        lastSound = sound;
    }
    static void Hit(int& count) {
        Silent();
        ++count;
    }
};

}  // namespace game
