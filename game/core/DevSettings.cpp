#include "game/core/DevSettings.h"

#include "game/core/GarbageCollectorManager.h"
#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[DevSettings]";
}

void DevSettings::Load() {
    SettingsStorage::LoadRecord(kTag, "dev.cfg", kKey, Settings::Held(&Settings::dev, *this), *this);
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
    GarbageCollectorManager::Instance()->SetTime(garbageCollectorTime);
    engine::Log::Info("[DevSettings] Applied.");
}

}  // namespace game
