/*
 * Turns one stored binding into a reading of the current frame. Digital queries go through Ask,
 * which picks the key or button function by the binding's type; LiveValue chooses between that
 * path and the scaled axis.
 */
#include "game/control/BindingReader.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace game {

float BindingReader::RawAxis(const InputData& binding) {
    return binding.name ? engine::Input::GetAxisRaw(*binding.name) : 0.0f;
}

float BindingReader::AxisReading(const InputData& binding) {
    if (binding.initValue == binding.maxValue) return 0.0f;
    // Dividing by the signed span lets an axis run downwards: rest 0, full -1 and raw -0.5 give
    // 0.5.
    const float t = (RawAxis(binding) - binding.initValue) / (binding.maxValue - binding.initValue);
    return std::clamp(t, 0.0f, 1.0f);
}

namespace {

// A key or a named button, asked in one of two ways (held now, or went down this frame).
bool Ask(const InputData& binding, bool (*key)(engine::KeyCode), bool (*button)(std::string_view)) {
    switch (binding.type) {
        case InputType::Key:
            return key(static_cast<engine::KeyCode>(binding.keyCode));
        case InputType::Button:
            return binding.name && button(*binding.name);
        default:
            return false;
    }
}

}  // namespace

bool BindingReader::Held(const InputData& binding) {
    return Ask(binding, &engine::Input::GetKey, &engine::Input::GetButton);
}

bool BindingReader::Down(const InputData& binding) {
    return Ask(binding, &engine::Input::GetKeyDown, &engine::Input::GetButtonDown);
}

float BindingReader::LiveValue(const InputData& binding) {
    if (IsAxis(binding.type)) return AxisReading(binding);
    // A type that is neither axis, key nor button lands here too and reads 0, since Ask answers
    // false.
    return Held(binding) ? 1.0f : 0.0f;
}

}  // namespace game
