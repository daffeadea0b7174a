/*
 * Records device events in the raw state that Input::Update latches. Positions and held bits are
 * overwritten in place, while presses, releases, text and scrolling pile up until the latch takes
 * them. The mouse can act as a finger and a finger as the mouse; the two do not feed each other,
 * because the mouse's finger is Indirect and only Direct fingers drive the mouse.
 */
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"

namespace engine {

using input_detail::RawFinger;
using input_detail::RawState;
using input_detail::S;

namespace {

// The mouse's own finger: one per process, whichever back end moves the mouse.
const char kMouseFingerOwner = 0;

bool ValidKey(KeyCode key) {
    const int v = static_cast<int>(key);
    return v > 0 && v < kKeyCodeLimit;
}

// Press, release and press again between two latches leaves held, pressed and released all set;
// the number of presses is not kept.
void SetKey(RawState& raw, KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    const size_t i = static_cast<size_t>(key);
    if (down == raw.held[i]) return;  // repeats of a held key are not new presses
    raw.held[i] = down;
    (down ? raw.pressed : raw.released)[i] = true;
}

// A live finger (not yet released) of that owner and id.
RawFinger* FindFinger(RawState& raw, const void* owner, int64_t id) {
    // Ended fingers stay listed until their end is reported, so skipping them lets a back end
    // reuse an id at once for a new finger.
    for (RawFinger& f : raw.fingers) {
        if (f.owner == owner && f.id == id && !f.ended) return &f;
    }
    return nullptr;
}

// Ended fingers not yet reported still occupy their ids. With 0 and 2 in use, the next finger gets
// 1.
int LowestFreeFingerId(const RawState& raw) {
    for (int candidate = 0;; ++candidate) {
        bool used = std::any_of(raw.fingers.begin(), raw.fingers.end(),
                                [&](const RawFinger& f) { return f.fingerId == candidate; });
        if (!used) return candidate;
    }
}

// The owner and key are left stale after a release, so they count only while touchDrivesMouse is
// set.
bool DrivesMouse(const RawState& raw, const void* owner, int64_t id) {
    return raw.touchDrivesMouse && raw.mouseFingerOwner == owner && raw.mouseFingerKey == id;
}

// Only marks the finger; LatchTouches erases it after reporting. If it drove the mouse, button 0
// is released too, and no other finger already down takes over: the next Direct finger to land
// does.
void ReleaseFinger(RawState& raw, const void* owner, int64_t id, bool canceled) {
    RawFinger* f = FindFinger(raw, owner, id);
    if (!f) return;
    f->ended = true;
    f->canceled = canceled;
    if (DrivesMouse(raw, owner, id)) {
        raw.touchDrivesMouse = false;
        SetKey(raw, KeyCode::Mouse0, false);
    }
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kMaxControllers && S().raw.controllers[slot].connected;
}

}  // namespace

void InputFeed::KeyDown(KeyCode key) {
    SetKey(S().raw, key, true);
}

void InputFeed::KeyUp(KeyCode key) {
    SetKey(S().raw, key, false);
}

void InputFeed::Text(std::string_view utf8) {
    S().raw.text.append(utf8);
}

void InputFeed::MouseMoved(Vector2 position) {
    RawState& raw = S().raw;
    raw.mouse = position;
    raw.mouseKnown = true;
    // Does nothing if the finger has already been released.
    if (raw.mouseTouchDown) TouchMoved(&kMouseFingerOwner, 0, position);
}

void InputFeed::MouseButton(int button, bool down) {
    if (button < 0 || button > 6) return;
    auto& s = S();
    SetKey(s.raw, static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
    // Only the left button acts as a finger.
    if (button != 0) return;
    if (down && s.mouseSimulatesTouch && !s.raw.mouseTouchDown) {
        s.raw.mouseTouchDown = true;
        TouchDown(&kMouseFingerOwner, 0, s.raw.mouse, TouchType::Indirect);
    } else if (!down && s.raw.mouseTouchDown) {
        // Depends on the finger being down, not on the setting, so switching the simulation off
        // during a press still lifts it.
        s.raw.mouseTouchDown = false;
        TouchUp(&kMouseFingerOwner, 0, s.raw.mouse);
    }
}

void InputFeed::MouseScrolled(Vector2 delta) {
    RawState& raw = S().raw;
    raw.scroll.x += delta.x;
    raw.scroll.y += delta.y;
}

void InputFeed::TouchDown(const void* owner, int64_t id, Vector2 position, TouchType type) {
    auto& s = S();
    RawState& raw = s.raw;
    // A second down for a live finger counts as a move, so it never appears twice.
    if (FindFinger(raw, owner, id)) {
        TouchMoved(owner, id, position);
        return;
    }
    RawFinger f;
    f.owner = owner;
    f.id = id;
    f.fingerId = LowestFreeFingerId(raw);
    f.type = type;
    f.position = position;
    raw.fingers.push_back(f);
    if (type == TouchType::Direct && s.simulateMouseWithTouches && !raw.touchDrivesMouse) {
        raw.touchDrivesMouse = true;
        raw.mouseFingerOwner = owner;
        raw.mouseFingerKey = id;
        raw.mouse = position;
        SetKey(raw, KeyCode::Mouse0, true);
    }
}

void InputFeed::TouchMoved(const void* owner, int64_t id, Vector2 position) {
    RawState& raw = S().raw;
    if (RawFinger* f = FindFinger(raw, owner, id)) f->position = position;
    if (DrivesMouse(raw, owner, id)) raw.mouse = position;
}

void InputFeed::TouchUp(const void* owner, int64_t id, Vector2 position) {
    // Comes before the release, because an ended finger can no longer be found and its final
    // position would be lost.
    TouchMoved(owner, id, position);
    ReleaseFinger(S().raw, owner, id, false);
}

void InputFeed::TouchCanceled(const void* owner, int64_t id) {
    ReleaseFinger(S().raw, owner, id, true);
}

int InputFeed::ControllerConnected(std::string name) {
    auto& controllers = S().raw.controllers;
    for (int slot = 0; slot < kMaxControllers; ++slot) {
        if (controllers[slot].connected) continue;
        // Wipes what the slot's previous controller left behind.
        controllers[slot] = {};
        controllers[slot].connected = true;
        controllers[slot].name = std::move(name);
        return slot;
    }
    return -1;
}

void InputFeed::ControllerDisconnected(int slot) {
    if (!ValidSlot(slot)) return;
    auto& c = S().raw.controllers[slot];
    // Held buttons are released so that nothing stays pressed after an unplug.
    c.released |= c.held;
    // Must come after the line above, which turns the held bits into releases.
    c.held.reset();
    c.axes.fill(0.0f);
    c.connected = false;
}

void InputFeed::ControllerAxis(int slot, int axis, float value) {
    // A NaN is dropped and the axis keeps its last value, while 1.2 is stored as 1.
    if (!ValidSlot(slot) || axis < 0 || axis >= kControllerAxes || std::isnan(value)) return;
    S().raw.controllers[slot].axes[axis] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputFeed::ControllerButton(int slot, int button, bool down) {
    if (!ValidSlot(slot) || button < 0 || button >= kControllerButtons) return;
    auto& c = S().raw.controllers[slot];
    // Lets a back end report every button's state each frame without creating new presses.
    if (c.held[button] == down) return;
    c.held[button] = down;
    (down ? c.pressed : c.released)[button] = true;
}

void InputFeed::Acceleration(const Vector3& g) {
    auto& s = S();
    // Stays set until NoAccelerometer or Input::Reset; while it is off, the latched acceleration
    // is zero.
    s.hasAccelerometer = true;
    s.raw.acceleration = g;
}

void InputFeed::NoAccelerometer() {
    auto& s = S();
    s.hasAccelerometer = false;
    s.raw.acceleration = Vector3::zero();
}

void InputFeed::ReleaseAll() {
    // Controllers are left alone: their back end reads their state every frame anyway.
    RawState& raw = S().raw;
    // Covers the mouse buttons as well, and SetKey records releases only for keys that were held.
    for (int k = 1; k < kKeyCodeLimit; ++k) SetKey(raw, static_cast<KeyCode>(k), false);
    raw.mouseTouchDown = false;
    raw.touchDrivesMouse = false;
    for (RawFinger& f : raw.fingers) {
        // Fingers already lifted keep their own outcome, so a normal lift is still reported as
        // Ended. Later events for the canceled ones find no live finger and are ignored.
        if (!f.ended) {
            f.ended = true;
            f.canceled = true;
        }
    }
}

}  // namespace engine
