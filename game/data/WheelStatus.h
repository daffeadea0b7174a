#pragma once

namespace game {

// The state of a wheel's tyre: whole, punctured (leaking, can be patched), or gone (running on the
// rim). Saved in the tyre record.
enum class WheelStatus { Normal = 0, Pinchada = 1, SoloLlanta = 2 };

}  // namespace game
