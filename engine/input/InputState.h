#pragma once

// Internal to the input module: the state InputFeed writes and Input latches.

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine::input_detail {

using KeyBits = std::bitset<kKeyCodeLimit>;
using ButtonBits = std::bitset<kControllerButtons>;

struct RawFinger {
    const void* owner = nullptr;
    int64_t id = 0;
    int fingerId = 0;
    TouchType type = TouchType::Direct;
    Vector2 position;
    Vector2 reportedPosition;
    bool reported = false;  // its Began has been latched
    bool ended = false;
    bool canceled = false;
};

struct RawController {
    bool connected = false;
    std::string name;
    std::array<float, kControllerAxes> axes{};
    ButtonBits held, pressed, released;
};

// Device state as back ends report it; pressed/released collect edges until the next latch.
struct RawState {
    KeyBits held, pressed, released;
    std::string text;
    Vector2 mouse;
    bool mouseKnown = false;
    Vector2 scroll;
    std::vector<RawFinger> fingers;
    std::array<RawController, kMaxControllers> controllers;
    Vector3 acceleration;
    // The real finger that drives the mouse, and whether the mouse is holding a finger down.
    bool touchDrivesMouse = false;
    const void* mouseFingerOwner = nullptr;
    int64_t mouseFingerKey = 0;
    bool mouseTouchDown = false;
};

struct ControllerFrame {
    bool connected = false;
    std::array<float, kControllerAxes> axes{};
    ButtonBits held, down, up;
};

// What readers see during one frame.
struct FrameState {
    KeyBits held, down, up;
    std::string text;
    Vector2 mouse, mouseDelta, scroll;
    bool mouseKnown = false;
    std::vector<Touch> touches;
    std::array<ControllerFrame, kMaxControllers> controllers;
    Vector3 acceleration;
    float horizontal = 0, vertical = 0;  // smoothed key axes
};

struct State {
    RawState raw;
    FrameState frame;
    std::vector<std::shared_ptr<InputBackend>> backends;
    std::vector<std::shared_ptr<InputBackend>> polling;  // the back ends of the frame being latched
    bool simulateMouseWithTouches = true;
    bool mouseSimulatesTouch = true;
    bool hasAccelerometer = false;
};

// Created on first use; Input::Update latches it from a FrameStart hook.
State& S();

}  // namespace engine::input_detail
