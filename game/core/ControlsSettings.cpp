#include "game/core/ControlsSettings.h"

#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[ControlsSettings]";
}

void ControlsSettings::Load() {
    ControlsSettings& held = Settings::Held(&Settings::controls, *this);
    SettingsStorage::LoadRecord(kTag, "controls.cfg", kKey, held, *this);
    SettingsStorage::KeepInRange(kTag, "controllerMode", held.controllerMode, ControllerMode::Touch,
                                 ControllerMode::ExternalMouse);
    SettingsStorage::KeepInRange(kTag, "touchMode", held.touchMode, TouchMode::Button, TouchMode::Slider);
    SettingsStorage::KeepInRange(kTag, "steeringMode", held.steeringMode, SteeringMode::SteeringWheel,
                                 SteeringMode::Accelerometer);
    SettingsStorage::KeepInRange(kTag, "steeringCurveMode", held.steeringCurveMode, SteeringCurveMode::Linear,
                                 SteeringCurveMode::Log);
    SettingsStorage::KeepInRange(kTag, "gearboxMode", held.gearboxMode, GearboxMode::Auto, GearboxMode::H);
    engine::Log::Info("[ControlsSettings] Loaded controls settings.");
}

void ControlsSettings::Save() {
    SettingsStorage::Write(kTag, kKey, *this, "Controls settings");
}

void ControlsSettings::CreateDefault() {
    SettingsStorage::Write(kTag, kKey, *this, "Default controls settings");
}

}  // namespace game
