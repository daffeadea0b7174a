/*
 * Loads, checks and stores the gameplay settings through SettingsStorage, and picks a first
 * language from the device. Load works on the record that Settings holds, whereas Save and
 * CreateDefault write the object they are called on.
 */
#include "game/core/GameplaySettings.h"

#include <algorithm>

#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[GameplaySettings]";
}

Languages GameplaySettings::LanguageFor(engine::SystemLanguage language) {
    switch (language) {
        case engine::SystemLanguage::Spanish:
            return Languages::Spanish;
        case engine::SystemLanguage::Portuguese:
            return Languages::Portuguese;
        case engine::SystemLanguage::Russian:
            return Languages::Russian;
        case engine::SystemLanguage::French:
            return Languages::French;
        default:
            return Languages::English;
    }
}

void GameplaySettings::Load() {
    // The reference is to the record in use, so the corrections below are made there and not just
    // on this object.
    GameplaySettings& held = Settings::Held(&Settings::gameplay, *this);
    // Only an unreadable record gets the device's language here, and this comes before the range
    // checks so that they cover it too.
    if (SettingsStorage::LoadRecord(kTag, "gameplay.cfg", kKey, held, *this) ==
        SettingsStorage::Source::Unreadable)
        held.language = LanguageFor(engine::Application::systemLanguage());
    // The bounds are the first and last enumerators, so a language that LanguageFor never returns,
    // such as German, is still a valid stored choice. An enumerator added at the end needs a new
    // bound here.
    SettingsStorage::KeepInRange(kTag, "language", held.language, Languages::English, Languages::Polaco);
    SettingsStorage::KeepInRange(kTag, "distanceUnit", held.distanceUnit, DistanceUnit::Kilometers,
                                 DistanceUnit::Miles);
    SettingsStorage::KeepInRange(kTag, "weatherMode", held.weatherMode, WeatherMode::Aleatory,
                                 WeatherMode::Off);
    SettingsStorage::KeepInRange(kTag, "maxTraffic", held.maxTraffic, 0, kMaxTraffic);
    engine::Log::Info("[GameplaySettings] Finish loading gameplay settings.");
}

void GameplaySettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Gameplay settings");
}

void GameplaySettings::CreateDefault() {
    // Sets the language alone; the other fields are written with whatever values this object has,
    // which for a new one are its initializers.
    language = LanguageFor(engine::Application::systemLanguage());
    SettingsStorage::Write(kTag, kKey, *this, "Default gameplay settings");
}

}  // namespace game
