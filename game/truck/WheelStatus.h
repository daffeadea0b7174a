#pragma once

namespace game {

// Minimal form until the truck subsystem is built: the state of a wheel's tyre as the save keeps it.
enum class WheelStatus { Normal = 0, Pinchada = 1, SoloLlanta = 2 };

}  // namespace game
