#pragma once

#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the global mixer is built: the cab levels it is given; it says once that
// nothing is mixed.
class SoundManager : public Singleton<SoundManager> {
  public:
    float insideCabineVol = 0.0f;      // dB
    float outsideCabineVol = 0.0f;     // dB
    float outsideCabineCutoff = 0.0f;  // Hz
    float masterVol = 0.0f;            // dB
    // The master volume's fade speed, dB per second.
    static constexpr float kFadeDbPerSecond = 60.0f;
    static constexpr float kMutedDb = -80.0f;
    float masterFadeDbPerSecond = 0.0f;  // the fade under way: up (>0), down (<0) or none

    void MuteAllSound() {
        masterFadeDbPerSecond = 0.0f;
        masterVol = kMutedDb;
    }
    void UnMuteAllSound() {
        masterFadeDbPerSecond = 0.0f;
        masterVol = 0.0f;
    }
    void StartFadeInMasterChannel() { masterFadeDbPerSecond = kFadeDbPerSecond; }
    void StartFadeOutMasterChannel() { masterFadeDbPerSecond = -kFadeDbPerSecond; }
    void Update() override {
        if (masterFadeDbPerSecond == 0.0f) return;
        NotBuilt();
        masterVol += masterFadeDbPerSecond * engine::Time::unscaledDeltaTime();
        if (masterVol >= 0.0f || masterVol <= kMutedDb) {
            masterVol = masterVol >= 0.0f ? 0.0f : kMutedDb;
            masterFadeDbPerSecond = 0.0f;
        }
    }

    void SetInsideCabineAudio(float volume) {
        NotBuilt();
        insideCabineVol = volume;
    }
    void SetOutsideCabineAudio(float volume, float cutoff) {
        NotBuilt();
        outsideCabineVol = volume;
        outsideCabineCutoff = cutoff;
    }

  private:
    static void NotBuilt() { StandIn::NotBuiltYet("SoundManager", "the cab levels are not mixed"); }
};

}  // namespace game
