#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// The table of input names that GetAxis and GetButton accept (see Input.h).
enum class NamedInputKind {
    Unbound,           // "genericKey"
    KeyAxis,           // "Horizontal", "Vertical": negative and positive keys plus a controller axis
    MouseAxis,         // "Mouse X", "Mouse Y", "Mouse ScrollWheel"
    ControllerAxis,    // "axis1".."axis28"
    ControllerButton,  // "button0".."button45"
    Buttons,           // "Fire1", "Jump", ...: any of a few keys
};

struct NamedInput {
    NamedInputKind kind = NamedInputKind::Unbound;
    int index = 0;  // axis or button number (0-based), mouse axis 0..2
    std::span<const KeyCode> negativeKeys;
    std::span<const KeyCode> positiveKeys;
    int controllerAxis = -1;        // KeyAxis: the controller axis that also drives it
    bool invertController = false;  // KeyAxis: the controller axis grows the other way
};

std::optional<NamedInput> FindNamedInput(std::string_view name);

}  // namespace engine
