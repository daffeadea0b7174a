/*
 * Lays the stored volume settings on the listener and the mixer groups. The main volume is
 * converted from decibels to a linear gain for the listener, while the groups take their decibels
 * directly.
 */
#include "game/presentation/AudioVolumes.h"

#include <span>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "game/core/Settings.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {

// Matches groups by exact name; a name the mixer lacks is passed over silently.
void SetGroups(std::span<const char* const> names, float decibels) {
    for (const char* name : names) {
        for (const auto& group : SoundManager::MasterMixer()->groups())
            if (group->name() == name) group->SetVolumeDb(decibels);
    }
}

}  // namespace

void AudioVolumes::Apply(const AudioSettings& volumes) {
    engine::AudioListener::SetVolume(engine::AudioMixerGroup::DbToGain(volumes.mainVolume));
    SetGroups(kEffectsGroups, volumes.fxVolume);
    SetGroups(kMusicGroups, volumes.musicVolume);
    SetGroups(kAmbienceGroups, volumes.ambienVolume);
}

void AudioVolumes::ApplyHeld() {
    const Settings* settings = Settings::Existing();
    Apply(settings ? settings->audios : AudioSettings{});
}

}  // namespace game
