#pragma once

// The driver's controls as the truck simulation reads them, copied from the level's input channels
// once per frame (the names are the input manager's). The truck's parts read nothing else of the
// input, so they run the same under a test as under a player.

#include "game/core/ControlsSettings.h"
#include "game/data/GearboxMode.h"
#include "game/data/SaveInputData.h"

namespace game {

struct DriverInputs {
    ControllerMode inputMode = ControllerMode::Touch;
    TouchMode touchMode = TouchMode::Button;
    GearboxMode gearboxMode = GearboxMode::Auto;

    // Pedals, 0..1 (brake and clutch after their response curves).
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float clutchInput = 0.0f;  // 1 = fully pressed
    // `Digital` for on-off pedals (buttons, keys), `Analog` otherwise.
    InputType throttleType = InputType::Analog;
    InputType brakeType = InputType::Analog;
    // True in the frame of a second press within 0.2 s.
    bool throttleDoubleClick = false;
    bool brakeDoubleClick = false;

    float steerInput = 0.0f;  // -1 full left .. 1 full right

    // One-shot requests: true in the frame of the press.
    bool gearUp = false;
    bool gearN = false;
    bool gearDown = false;
    bool gearsHiLoSwitch = false;
    bool startEngineSwitch = false;

    // Held stick positions of an H shifter: 1 to 6, then R.
    bool gearPosition_1 = false;
    bool gearPosition_2 = false;
    bool gearPosition_3 = false;
    bool gearPosition_4 = false;
    bool gearPosition_5 = false;
    bool gearPosition_6 = false;
    bool gearPosition_R = false;

    bool IsThrottleDigital() const { return throttleType == InputType::Digital; }
    bool IsBrakeDigital() const { return brakeType == InputType::Digital; }
    bool IsTouch() const { return inputMode == ControllerMode::Touch; }
    // Held position `n` (1..6) of the stick.
    bool GearPosition(int n) const;
};

inline bool DriverInputs::GearPosition(int n) const {
    switch (n) {
        case 1:
            return gearPosition_1;
        case 2:
            return gearPosition_2;
        case 3:
            return gearPosition_3;
        case 4:
            return gearPosition_4;
        case 5:
            return gearPosition_5;
        case 6:
            return gearPosition_6;
        default:
            return false;
    }
}

}  // namespace game
