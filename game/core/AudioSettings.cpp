/*
 * Reads and writes the four volumes through SettingsStorage under one key and forces them into the
 * allowed range after each load.
 */
#include "game/core/AudioSettings.h"

#include <utility>

#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[AudioSettings]";
}

void AudioSettings::Load() {
    AudioSettings& held = Settings::Held(&Settings::audios, *this);
    SettingsStorage::LoadRecord(kTag, "audio.cfg", kKey, held, *this);
    for (auto [field, value] :
         {std::pair{"mainVolume", &held.mainVolume}, std::pair{"ambienVolume", &held.ambienVolume},
          std::pair{"fxVolume", &held.fxVolume}, std::pair{"musicVolume", &held.musicVolume}}) {
        // The pairs hold pointers, so the record itself is corrected: 35 dB becomes 20, and -100
        // becomes -80.
        SettingsStorage::KeepInRange(kTag, field, *value, kMinVolume, kMaxVolume);
    }
    engine::Log::Info("[AudioSettings] Finish loading audio settings.");
}

void AudioSettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Audio settings");
}

void AudioSettings::CreateDefault() {
    // Writes the current field values without resetting them, so call it on a fresh object, where
    // they are all 0 dB.
    SettingsStorage::Write(kTag, kKey, *this, "Default audio settings");
}

}  // namespace game
