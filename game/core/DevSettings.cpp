/*
 * Loads and stores the developer switches and passes the collection period to
 * GarbageCollectorManager. Load fills and limits the record given by Settings::Held before it
 * calls Apply. CreateDefault only writes the record and leaves the running timer alone.
 */
#include "game/core/DevSettings.h"

#include "game/core/GarbageCollectorManager.h"
#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[DevSettings]";
}

void DevSettings::Load() {
    DevSettings& held = Settings::Held(&Settings::dev, *this);
    SettingsStorage::LoadRecord(kTag, "dev.cfg", kKey, held, *this);
    SettingsStorage::KeepInRange(kTag, "dayStartHour", held.dayStartHour, 0, 24);
    SettingsStorage::KeepInRange(kTag, "daySpeed", held.daySpeed, 0.0f, kMaxDaySpeed);
    SettingsStorage::KeepInRange(kTag, "weatherType", held.weatherType, WeatherType::Aleatory,
                                 WeatherType::Stormy);
    // The range starts at 1 second, so a stored period of 0 is not an accepted way to turn
    // collections off.
    SettingsStorage::KeepInRange(kTag, "garbageCollectorTime", held.garbageCollectorTime, 1,
                                 kMaxGarbageCollectorTime);
    Apply();
    engine::Log::Info("[DevSettings] Finish loading dev settings.");
}

void DevSettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Dev settings");
    Apply();
}

void DevSettings::CreateDefault() {
    SettingsStorage::Write(kTag, kKey, *this, "Default dev settings");
}

void DevSettings::Apply() {
    // Load and Save both end up here, so the manager's Instance() has to be obtainable whenever
    // these settings are loaded or saved.
    GarbageCollectorManager::Instance()->SetTime(garbageCollectorTime);
    engine::Log::Info("[DevSettings] Applied.");
}

}  // namespace game
