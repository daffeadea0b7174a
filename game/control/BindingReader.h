#pragma once

#include "game/data/SaveInputData.h"

namespace game {

// How one binding reads the devices in the current frame.
class BindingReader {
  public:
    static bool IsAxis(InputType type) { return type == InputType::FullAxis || type == InputType::HalfAxis; }
    static bool IsDigital(InputType type) { return type == InputType::Key || type == InputType::Button; }

    // The raw value of the binding's named axis (0 for a binding without a name).
    static float RawAxis(const InputData& binding);
    // The axis mapped from rest (0) to full travel (1), clamped; 0 when the two are equal.
    static float AxisReading(const InputData& binding);
    // The key or named button is down now / went down this frame; false for other kinds.
    static bool Held(const InputData& binding);
    static bool Down(const InputData& binding);
    // What the binding shows as a live bar: 1 or 0 for keys and buttons, the axis reading for axes.
    static float LiveValue(const InputData& binding);
};

}  // namespace game
