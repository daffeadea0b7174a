/*
 * Adds the devices' state to the event system's frame record: pointers first, then typed text,
 * editing keys and modifiers. Lists and text are appended to, so the caller must empty the record
 * between polls, while the two modifier flags are overwritten.
 */
#include "engine/ui/PointerInputSource.h"

#include "engine/input/Input.h"

namespace engine {

void DeviceInputSource::Poll(UIInputFrame& frame) {
    bool fingers = false;
    for (const Touch& t : Input::touches()) {
        if (t.type != TouchType::Direct) continue;
        frame.pointers.push_back({t.fingerId, t.position, t.phase});
        fingers = true;
    }
    // While a direct finger is reported the mouse is skipped whole, wheel included.
    if (!fingers && Input::mousePresent()) {
        const Vector3 m = Input::mousePosition();
        const Vector2 pos(m.x, m.y);
        const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
        // A press and release within one frame give both reports, press first; a held button, like
        // hovering, gives Moved.
        if (down) frame.pointers.push_back({-1, pos, TouchPhase::Began});
        if (up) frame.pointers.push_back({-1, pos, TouchPhase::Ended});
        if (!down && !up) frame.pointers.push_back({-1, pos, TouchPhase::Moved});
        const Vector2 scroll = Input::mouseScrollDelta();
        if (scroll.sqrMagnitude() > 0) frame.scrolls.push_back({-1, pos, scroll});
    }
    frame.text += Input::inputString();
    static constexpr KeyCode kKeys[] = {KeyCode::Backspace,   KeyCode::Delete, KeyCode::Return,
                                        KeyCode::KeypadEnter, KeyCode::Escape, KeyCode::LeftArrow,
                                        KeyCode::RightArrow,  KeyCode::Home,   KeyCode::End,
                                        KeyCode::Tab,         KeyCode::A,      KeyCode::C,
                                        KeyCode::V,           KeyCode::X};
    for (KeyCode k : kKeys) {
        // Reports a key only in the frame it goes down; repeats of a held key do not come from
        // here.
        if (Input::GetKeyDown(k)) frame.keys.push_back(k);
    }
    frame.shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    frame.control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}

}  // namespace engine
