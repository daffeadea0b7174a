#include "game/control/BindingReader.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace game {

float BindingReader::RawAxis(const InputData& binding) {
    return binding.name ? engine::Input::GetAxisRaw(*binding.name) : 0.0f;
}

float BindingReader::AxisReading(const InputData& binding) {
    if (binding.initValue == binding.maxValue) return 0.0f;
    const float t = (RawAxis(binding) - binding.initValue) / (binding.maxValue - binding.initValue);
    return std::clamp(t, 0.0f, 1.0f);
}

bool BindingReader::Held(const InputData& binding) {
    switch (binding.type) {
        case InputType::Key:
            return engine::Input::GetKey(static_cast<engine::KeyCode>(binding.keyCode));
        case InputType::Button:
            return binding.name && engine::Input::GetButton(*binding.name);
        default:
            return false;
    }
}

bool BindingReader::Down(const InputData& binding) {
    switch (binding.type) {
        case InputType::Key:
            return engine::Input::GetKeyDown(static_cast<engine::KeyCode>(binding.keyCode));
        case InputType::Button:
            return binding.name && engine::Input::GetButtonDown(*binding.name);
        default:
            return false;
    }
}

float BindingReader::LiveValue(const InputData& binding) {
    if (IsAxis(binding.type)) return AxisReading(binding);
    return Held(binding) ? 1.0f : 0.0f;
}

}  // namespace game
