#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JsonRecord.h"
#include "game/data/SaveRecordJson.h"

namespace game {

// The kind of device input a binding reads; `Digital` and `Analog` only describe the pedals.
enum class InputType { Unknow, Key, Button, FullAxis, HalfAxis, Digital, Analog };

// The direction in which a recorded axis moves away from rest.
enum class AxisSign { Unknow, Positive, Negative };

// The 47 bindable controls; a stored binding finds its channels by this value.
enum class ControlledParam {
    SteerLeft,
    SteerRight,
    Throttle,
    Brake,
    Clutch,
    GearUp,
    GearN,
    GearDown,
    Gear1,
    Gear2,
    Gear3,
    Gear4,
    Gear5,
    Gear6,
    GearR,
    StartEngine,
    GearsHiLo,
    CruiseControl,
    EngineBrake,
    ParkBrake,
    DiffLock,
    TruckAxleLift,
    TrailerAxleLift,
    CamSwitch,
    CamLeft,
    CamRight,
    CamUp,
    CamDown,
    Menu,
    Hood,
    ResetOC,
    MainLights,
    LightBeam,
    LightTurnRight,
    LightTurnLeft,
    Beacon,
    LightFogFront,
    LightFogRear,
    CabinInternalLight,
    Wipers,
    Horn,
    OCNextScreen,
    Batea,
    WalkMode,
    Pause,
    Map,
    Tow,
};

// One binding of a control to a key, a controller button or an axis.
struct InputData {
    std::optional<std::string> name;  // named input ("genericKey" for keys); none until recorded
    int keyCode = 0;                  // engine::KeyCode number of a key binding
    std::string labelName;            // display text of the binding
    ControlledParam controlledParam = ControlledParam::SteerLeft;  // the control it drives
    InputType type = InputType::Unknow;                            // kind of device input
    float initValue = 0;                                           // raw axis value at rest, -1..1
    float maxValue = 0;                                            // raw axis value at full travel, -1..1
    AxisSign axisSign = AxisSign::Unknow;                          // direction of travel from rest
    engine::Ref<engine::Behaviour> uiTouchListener;                // the HUD button feeding it; not stored
    float value = 0;  // raw live value of the binding screen, -1..1

    HV_FIELDS(name, keyCode, labelName, controlledParam, type, initValue, maxValue, axisSign, uiTouchListener,
              value)
};

// The stored bindings of external devices, kept in the controls settings.
struct SaveInputData {
    std::vector<InputData> inputData;  // the bindings, any order

    HV_FIELDS(inputData)
};

}  // namespace game
