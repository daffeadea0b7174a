#pragma once

#include "engine/data/JsonRecord.h"

namespace game {

// Volumes of the audio screen; stored under "AudioSettings".
struct AudioSettings {
    static constexpr const char* kKey = "AudioSettings";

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
