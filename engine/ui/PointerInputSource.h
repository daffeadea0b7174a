#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// One pointer's report for a frame: the mouse is pointer -1, fingers go by their finger id. The
// mouse without a button down reports Moved (hovering).
struct PointerInput {
    int pointerId = -1;
    Vector2 position;
    TouchPhase phase = TouchPhase::Moved;
};

struct ScrollInput {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
};

// What the event system reads from the devices each frame.
struct UIInputFrame {
    std::vector<PointerInput> pointers;
    std::vector<ScrollInput> scrolls;
    std::string text;
    std::vector<KeyCode> keys;  // pressed this frame, of those text fields use
    // Held this frame: Shift extends a text selection, Control makes A, C, X and V edit commands.
    bool shift = false;
    bool control = false;

    void Clear() {
        pointers.clear();
        scrolls.clear();
        text.clear();
        keys.clear();
        shift = control = false;
    }
};

// Where the event system's pointers come from.
class PointerInputSource {
  public:
    virtual ~PointerInputSource() = default;
    virtual void Poll(UIInputFrame& frame) = 0;
};

// The engine's input: real fingers when any are down, the mouse otherwise (the mouse standing in
// for a finger is not counted twice), the wheel, typed text and editing keys.
class DeviceInputSource : public PointerInputSource {
  public:
    void Poll(UIInputFrame& frame) override;
};

}  // namespace engine
