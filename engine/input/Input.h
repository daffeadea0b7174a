#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The device input of the current frame. Everything is latched once at the start of the frame, so
// every reader in a frame sees the same values and a Down or Up reads true in exactly one frame.
//
// Named inputs:
//   "Horizontal", "Vertical"   arrow keys and A/D, W/S (smoothed by GetAxis), or the first controller
//                              stick when it is pushed further
//   "Mouse X", "Mouse Y"       mouse movement this frame (0.1 per pixel); "Mouse ScrollWheel" (0.1 per notch)
//   "axis1".."axis28"          controller axes, raw, -1..1 (the controller pushed furthest wins)
//   "button0".."button45"      controller buttons of any controller
//   "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"   keys, mouse and controller buttons
//   "genericKey"               bound to nothing: always 0 and released
class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key, mouse button or controller button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Pixels from the bottom-left corner of the window (z is 0).
    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle (3..6 extra buttons).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel notches this frame; y is positive away from the player.
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    static int touchCount();
    // A default Touch for an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    // The first finger also moves the mouse and holds mouse button 0 (on by default).
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
    // Mouse button 0 also acts as one finger of type Indirect, for touch-driven screens on a desktop
    // (on by default).
    static bool mouseSimulatesTouch();
    static void SetMouseSimulatesTouch(bool on);

    // Unknown names log one error each and read 0 / false.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool IsInputName(std::string_view name);
    // Connected controllers, in slot order.
    static std::vector<std::string> GetJoystickNames();
    // Smoothed axes return to 0 at once.
    static void ResetInputAxes();

    // Gravity and motion in g along the device's axes (x right, y up along the screen, z out of its
    // back): a device lying face up reads (0, 0, -1). Zero where the device has no accelerometer.
    static Vector3 acceleration();

    // Back ends are polled in the order they were added.
    static void AddBackend(std::shared_ptr<InputBackend> backend);
    static void RemoveBackend(const std::shared_ptr<InputBackend>& backend);
    // Polls the back ends and latches the frame's state; a FrameStart hook calls it every frame.
    static void Update();
    // Adds that hook (once) / removes it; engine::RegisterModules calls these.
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();
    // Drops the back ends and every state (tests).
    static void Reset();
};

}  // namespace engine
