#include "game/core/ControlsSettings.h"

#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[ControlsSettings]";
}

void ControlsSettings::Load() {
    SettingsStorage::LoadRecord(kTag, "controls.cfg", kKey, Settings::Held(&Settings::controls, *this),
                                *this);
    engine::Log::Info("[ControlsSettings] Loaded controls settings.");
}

void ControlsSettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Controls settings");
}

void ControlsSettings::CreateDefault() {
    SettingsStorage::Write(kTag, kKey, *this, "Default controls settings");
}

}  // namespace game
