/*
 * Loads, limits and stores the control choices through SettingsStorage under one key. Load works
 * on the record that Settings::Held returns: it fills it from storage, picks a controller mode
 * where nothing usable was stored, then passes its enum fields through range checks. Save and
 * CreateDefault both write this object's own fields and differ only in the label they pass.
 */
#include "game/core/ControlsSettings.h"

#include "engine/input/Input.h"

#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

namespace {
constexpr std::string_view kTag = "[ControlsSettings]";
}

ControllerMode ControlsSettings::DefaultModeForThisMachine() {
    return engine::Input::touchSupported() ? ControllerMode::Touch : ControllerMode::ExternalMouse;
}

void ControlsSettings::Load() {
    ControlsSettings& held = Settings::Held(&Settings::controls, *this);
    const auto source = SettingsStorage::LoadRecord(kTag, "controls.cfg", kKey, held, *this);
    // A first start (or an unreadable record) gets the controls this machine has; a stored choice is
    // kept as it stands.
    if (source != SettingsStorage::Source::Stored) {
        held.controllerMode = DefaultModeForThisMachine();
        // Only the Defaults source is written back from here. With a source that is neither Stored
        // nor Defaults, the machine's mode is set in memory and this method leaves the stored
        // record as it is.
        if (source == SettingsStorage::Source::Defaults)
            SettingsStorage::Write(kTag, kKey, held, "Default controls settings");
    }
    // The bounds are the first and last enumerators, so a mode added after ExternalMouse would
    // count as out of range until this call is changed too.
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
