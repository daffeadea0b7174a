#pragma once

#include "engine/data/JsonRecord.h"

namespace game {

// Volumes of the audio screen; stored under "AudioSettings".
struct AudioSettings {
    static constexpr const char* kKey = "AudioSettings";
    // Volumes are mixer levels in dB; anything stored outside this is clamped on load.
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 20.0f;

    float mainVolume = 0;
    float ambienVolume = 0;
    float fxVolume = 0;
    float musicVolume = 0;

    HV_FIELDS(mainVolume, ambienVolume, fxVolume, musicVolume)

    void Load();
    void Save();
    void CreateDefault();
};

}  // namespace game
