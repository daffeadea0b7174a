#pragma once

#include "game/core/AudioSettings.h"

namespace game {

// The player's volumes laid on what is heard, in the menu and in the level alike: the main volume
// is the listener's (every sound), effects, music and ambience are their mixer groups' own levels.
// The level's fades and cab levels move the exposed master and cab levels instead, so the two
// multiply and neither undoes the other.
class AudioVolumes {
  public:
    // Groups each volume sets: the truck and cab effects, the menu's music and the cab's stereo,
    // the weather.
    static constexpr const char* kEffectsGroups[] = {"Cab", "Engine", "Truck"};
    static constexpr const char* kMusicGroups[] = {"Music", "Stereo"};
    static constexpr const char* kAmbienceGroups[] = {"Ambience"};

    static void Apply(const AudioSettings& volumes);
    // The record the live settings hold (what is stored); defaults before the boot loaded it.
    static void ApplyHeld();
};

}  // namespace game
