#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A finger's phase in the current frame. Ended and Canceled are reported for one frame, after which
// the finger is gone and its id may be reused.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Direct: a finger on a touch screen; Indirect: the mouse standing in for a finger.
enum class TouchType { Direct, Indirect };

// One finger as seen in the current frame. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;  // small, stable while the finger is down; the lowest free number when it lands
    Vector2 position;
    Vector2 deltaPosition;   // movement since the previous frame
    float deltaTime = 0.0f;  // seconds since the previous report of this finger
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

}  // namespace engine
