#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Controllers the input state tracks at once, and the axes and buttons of each.
inline constexpr int kMaxControllers = 16;
inline constexpr int kControllerAxes = 28;
inline constexpr int kControllerButtons = 46;

// What back ends call as device input happens. Changes accumulate until the next frame's latch, so a
// key pressed and released between two frames still reads as down and up in one frame.
class InputFeed {
  public:
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Text(std::string_view utf8);

    // Pixels from the bottom-left corner of the window.
    static void MouseMoved(Vector2 position);
    static void MouseButton(int button, bool down);
    static void MouseScrolled(Vector2 delta);

    // A finger is named by its back end (`owner`) and the back end's own id for it.
    static void TouchDown(const void* owner, int64_t id, Vector2 position,
                          TouchType type = TouchType::Direct);
    static void TouchMoved(const void* owner, int64_t id, Vector2 position);
    static void TouchUp(const void* owner, int64_t id, Vector2 position);
    static void TouchCanceled(const void* owner, int64_t id);

    // Returns the controller's slot (the lowest free one), or -1 when all slots are taken.
    static int ControllerConnected(std::string name);
    static void ControllerDisconnected(int slot);
    // Axis 0..27 in -1..1; button 0..45.
    static void ControllerAxis(int slot, int axis, float value);
    static void ControllerButton(int slot, int button, bool down);

    // In g, gravity included; see Input::acceleration.
    static void Acceleration(const Vector3& g);
    static void NoAccelerometer();

    // Releases every key, button and finger (the window lost focus).
    static void ReleaseAll();
};

}  // namespace engine
