/*
 * Translates SDL key codes to the engine's KeyCode in two steps: a direct cast for the ASCII range
 * and a table lookup for the rest. HandleEvent relies on KeyCode::None as the answer for keys the
 * engine doesn't know, and drops those events.
 */
#include <unordered_map>

#include "engine/input/sdl/SdlInput.h"

namespace engine {

// Codes follow the keyboard layout, not the physical position. The A key arrives as 97 and is cast
// if IsKeyCode accepts it, while a key such as é (233) is outside the ASCII range, isn't in the
// table and gives None. Delete is 127, so it takes the cast and needs no table entry.
KeyCode SdlInput::KeyCodeFromSdl(SDL_Keycode key) {
    // Printable keys and the control characters SDL sends share their ASCII numbers with ours.
    if (key > 0 && key < 128) return IsKeyCode(key) ? static_cast<KeyCode>(key) : KeyCode::None;
    // SDL builds codes for keys without a character from the scancode plus a high bit, so they are
    // large and sparse, which suits a hash map better than an array. The map is built on the first
    // call that gets this far and is only read afterwards. Several SDL codes may share one
    // KeyCode, as both menu keys do, but each SDL code can appear only once.
    static const std::unordered_map<SDL_Keycode, KeyCode> special = {
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_2, KeyCode::Keypad2},
        {SDLK_KP_3, KeyCode::Keypad3},
        {SDLK_KP_4, KeyCode::Keypad4},
        {SDLK_KP_5, KeyCode::Keypad5},
        {SDLK_KP_6, KeyCode::Keypad6},
        {SDLK_KP_7, KeyCode::Keypad7},
        {SDLK_KP_8, KeyCode::Keypad8},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
        {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F2, KeyCode::F2},
        {SDLK_F3, KeyCode::F3},
        {SDLK_F4, KeyCode::F4},
        {SDLK_F5, KeyCode::F5},
        {SDLK_F6, KeyCode::F6},
        {SDLK_F7, KeyCode::F7},
        {SDLK_F8, KeyCode::F8},
        {SDLK_F9, KeyCode::F9},
        {SDLK_F10, KeyCode::F10},
        {SDLK_F11, KeyCode::F11},
        {SDLK_F12, KeyCode::F12},
        {SDLK_F13, KeyCode::F13},
        {SDLK_F14, KeyCode::F14},
        {SDLK_F15, KeyCode::F15},
        {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_LGUI, KeyCode::LeftWindows},
        {SDLK_RGUI, KeyCode::RightWindows},
        {SDLK_MODE, KeyCode::AltGr},
        {SDLK_HELP, KeyCode::Help},
        {SDLK_PRINTSCREEN, KeyCode::Print},
        {SDLK_SYSREQ, KeyCode::SysReq},
        {SDLK_PAUSE, KeyCode::Pause},
        {SDLK_MENU, KeyCode::Menu},
        {SDLK_APPLICATION, KeyCode::Menu},
        {SDLK_CLEAR, KeyCode::Clear},
    };
    // find leaves the const map untouched and lets an unknown code, including SDL's 0 for an
    // unknown key, end as None.
    auto it = special.find(key);
    return it == special.end() ? KeyCode::None : it->second;
}

}  // namespace engine
