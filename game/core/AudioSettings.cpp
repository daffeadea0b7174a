#include "game/core/AudioSettings.h"

#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[AudioSettings]";
}

void AudioSettings::Load() {
    SettingsStorage::LoadRecord(kTag, "audio.cfg", kKey, Settings::Held(&Settings::audios, *this), *this);
    engine::Log::Info("[AudioSettings] Finish loading audio settings.");
}

void AudioSettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Audio settings");
}

void AudioSettings::CreateDefault() {
    SettingsStorage::Write(kTag, kKey, *this, "Default audio settings");
}

}  // namespace game
