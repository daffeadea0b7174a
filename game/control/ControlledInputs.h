#pragma once

#include <string>
#include <vector>

#include "game/data/SaveInputData.h"

namespace game {

// One input channel: what the devices and the HUD give for one control (or one pair of controls).
struct ControlledInputs {
    std::string name;
    // From the devices: 0..1, or the summed halves (-1..1) of the steering and camera channels.
    float inputValue = 0.0f;
    float touchValue = 0.0f;  // from the HUD: 0 or 1
    bool hasSmooth = false;
    float smoothSpeed = 0.0f;  // units per second
    // Binding 0 is read from the devices (bindings 0 and 1 on the steering and camera channels);
    // the HUD buttons of the channel hang on the first bindings.
    std::vector<InputData> inputData;
    // Further device inputs of the same controls, read together with the device bindings (the
    // larger value wins): the default layout's second keys and game controller. A control the
    // player binds drops its alternatives, so the player's choice is the only one left.
    std::vector<InputData> alternativeInputs;
};

// Copies what a binding records of its device input and control, leaving the HUD button and the
// live value of `to` alone.
inline void CopyDeviceBinding(const InputData& from, InputData& to) {
    to.name = from.name;
    to.keyCode = from.keyCode;
    to.labelName = from.labelName;
    to.controlledParam = from.controlledParam;
    to.type = from.type;
    to.initValue = from.initValue;
    to.maxValue = from.maxValue;
    to.axisSign = from.axisSign;
}

}  // namespace game
