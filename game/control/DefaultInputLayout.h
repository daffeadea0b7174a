#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/AnimationCurve.h"
#include "game/control/ControlledInputs.h"

namespace game {

// The level's input channels as the scene sets them up: labels, smoothing, the HUD's binding slots
// and the default device layout, which drives from the keyboard (WASD and the arrows) and from a
// standard game controller at once. docs/controls.md shows this layout (MarkdownTable).
class DefaultInputLayout {
  public:
    // The 44 channels in channel order.
    static std::vector<ControlledInputs> Channels();

    // Steering response of the `Log` curve mode: the square of the value, the same for both signs.
    static engine::AnimationCurve SteerCurve();
    // Brake and clutch pedal responses: straight through.
    static engine::AnimationCurve BrakeCurve();
    static engine::AnimationCurve ClutchCurve();

    // The control's first default binding (its key).
    static InputData DefaultBinding(ControlledParam param);

    // Bindings as the binding screen records them.
    static InputData Key(ControlledParam param, engine::KeyCode key);
    static InputData Button(ControlledParam param, int button);
    // `axis` counts from 1 ("axis1"); rest and full travel as raw values.
    static InputData Axis(ControlledParam param, int axis, float initValue, float maxValue);

    // The players' table of the layout: one row per channel, keys and controller inputs.
    static std::string MarkdownTable();
};

}  // namespace game
