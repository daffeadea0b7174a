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
