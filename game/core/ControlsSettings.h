#pragma once

#include "engine/data/JsonRecord.h"
#include "game/data/GearboxMode.h"
#include "game/data/SaveInputData.h"

namespace game {

enum class ControllerMode { Touch, External, ExternalMouse };
enum class TouchMode { Button, Slider };
enum class SteeringMode { SteeringWheel, Arrows, Accelerometer };
enum class SteeringCurveMode { Linear, Log };

// Control modes and the device bindings; stored under "ControlsSettings".
struct ControlsSettings {
    static constexpr const char* kKey = "ControlsSettings";

    ControllerMode controllerMode = ControllerMode::Touch;
    TouchMode touchMode = TouchMode::Button;
    SteeringMode steeringMode = SteeringMode::SteeringWheel;
    SteeringCurveMode steeringCurveMode = SteeringCurveMode::Linear;
    bool useSteeringSmooth = false;
    GearboxMode gearboxMode = GearboxMode::Auto;
    SaveInputData mapping;  // empty until the binding screen stores one

    HV_FIELDS(controllerMode, touchMode, steeringMode, steeringCurveMode, useSteeringSmooth, gearboxMode,
              mapping)

    // The controls a fresh record starts with: touch where the machine has a touch screen, the
    // keyboard, controller and mouse otherwise.
    static ControllerMode DefaultModeForThisMachine();

    void Load();
    void Save();
    void CreateDefault();
};

}  // namespace game
