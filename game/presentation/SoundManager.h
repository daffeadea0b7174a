#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the global mixer is built: the cab levels it is given.
class SoundManager : public Singleton<SoundManager> {
  public:
    float insideCabineVol = 0.0f;      // dB
    float outsideCabineVol = 0.0f;     // dB
    float outsideCabineCutoff = 0.0f;  // Hz

    void SetInsideCabineAudio(float volume) { insideCabineVol = volume; }
    void SetOutsideCabineAudio(float volume, float cutoff) {
        outsideCabineVol = volume;
        outsideCabineCutoff = cutoff;
    }
};

}  // namespace game
