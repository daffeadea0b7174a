#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// The numbers are stable: stored control bindings keep them between runs. Letters are lowercase ASCII,
// other printable keys their ASCII code; special keys start at 256, mouse buttons at 323 and controller
// buttons at 330 (20 per controller, the first block meaning "any controller").
// clang-format off
#define HV_KEY_CODES(ENTRY)                                                                               \
    ENTRY(None, 0) ENTRY(Backspace, 8) ENTRY(Tab, 9) ENTRY(Clear, 12) ENTRY(Return, 13)                   \
    ENTRY(Pause, 19) ENTRY(Escape, 27) ENTRY(Space, 32) ENTRY(Exclaim, 33) ENTRY(DoubleQuote, 34)         \
    ENTRY(Hash, 35) ENTRY(Dollar, 36) ENTRY(Percent, 37) ENTRY(Ampersand, 38) ENTRY(Quote, 39)            \
    ENTRY(LeftParen, 40) ENTRY(RightParen, 41) ENTRY(Asterisk, 42) ENTRY(Plus, 43) ENTRY(Comma, 44)       \
    ENTRY(Minus, 45) ENTRY(Period, 46) ENTRY(Slash, 47) ENTRY(Alpha0, 48) ENTRY(Alpha1, 49)               \
    ENTRY(Alpha2, 50) ENTRY(Alpha3, 51) ENTRY(Alpha4, 52) ENTRY(Alpha5, 53) ENTRY(Alpha6, 54)             \
    ENTRY(Alpha7, 55) ENTRY(Alpha8, 56) ENTRY(Alpha9, 57) ENTRY(Colon, 58) ENTRY(Semicolon, 59)           \
    ENTRY(Less, 60) ENTRY(Equals, 61) ENTRY(Greater, 62) ENTRY(Question, 63) ENTRY(At, 64)                \
    ENTRY(LeftBracket, 91) ENTRY(Backslash, 92) ENTRY(RightBracket, 93) ENTRY(Caret, 94)                  \
    ENTRY(Underscore, 95) ENTRY(BackQuote, 96) ENTRY(A, 97) ENTRY(B, 98) ENTRY(C, 99) ENTRY(D, 100)       \
    ENTRY(E, 101) ENTRY(F, 102) ENTRY(G, 103) ENTRY(H, 104) ENTRY(I, 105) ENTRY(J, 106)                   \
    ENTRY(K, 107) ENTRY(L, 108) ENTRY(M, 109) ENTRY(N, 110) ENTRY(O, 111) ENTRY(P, 112)                   \
    ENTRY(Q, 113) ENTRY(R, 114) ENTRY(S, 115) ENTRY(T, 116) ENTRY(U, 117) ENTRY(V, 118)                   \
    ENTRY(W, 119) ENTRY(X, 120) ENTRY(Y, 121) ENTRY(Z, 122) ENTRY(LeftCurlyBracket, 123)                  \
    ENTRY(Pipe, 124) ENTRY(RightCurlyBracket, 125) ENTRY(Tilde, 126) ENTRY(Delete, 127)                   \
    ENTRY(Keypad0, 256) ENTRY(Keypad1, 257) ENTRY(Keypad2, 258) ENTRY(Keypad3, 259)                       \
    ENTRY(Keypad4, 260) ENTRY(Keypad5, 261) ENTRY(Keypad6, 262) ENTRY(Keypad7, 263)                       \
    ENTRY(Keypad8, 264) ENTRY(Keypad9, 265) ENTRY(KeypadPeriod, 266) ENTRY(KeypadDivide, 267)             \
    ENTRY(KeypadMultiply, 268) ENTRY(KeypadMinus, 269) ENTRY(KeypadPlus, 270)                             \
    ENTRY(KeypadEnter, 271) ENTRY(KeypadEquals, 272) ENTRY(UpArrow, 273) ENTRY(DownArrow, 274)            \
    ENTRY(RightArrow, 275) ENTRY(LeftArrow, 276) ENTRY(Insert, 277) ENTRY(Home, 278)                      \
    ENTRY(End, 279) ENTRY(PageUp, 280) ENTRY(PageDown, 281) ENTRY(F1, 282) ENTRY(F2, 283)                 \
    ENTRY(F3, 284) ENTRY(F4, 285) ENTRY(F5, 286) ENTRY(F6, 287) ENTRY(F7, 288) ENTRY(F8, 289)             \
    ENTRY(F9, 290) ENTRY(F10, 291) ENTRY(F11, 292) ENTRY(F12, 293) ENTRY(F13, 294) ENTRY(F14, 295)        \
    ENTRY(F15, 296) ENTRY(Numlock, 300) ENTRY(CapsLock, 301) ENTRY(ScrollLock, 302)                       \
    ENTRY(RightShift, 303) ENTRY(LeftShift, 304) ENTRY(RightControl, 305) ENTRY(LeftControl, 306)         \
    ENTRY(RightAlt, 307) ENTRY(LeftAlt, 308) ENTRY(RightCommand, 309) ENTRY(LeftCommand, 310)             \
    ENTRY(LeftWindows, 311) ENTRY(RightWindows, 312) ENTRY(AltGr, 313) ENTRY(Help, 315)                   \
    ENTRY(Print, 316) ENTRY(SysReq, 317) ENTRY(Break, 318) ENTRY(Menu, 319) ENTRY(Mouse0, 323)            \
    ENTRY(Mouse1, 324) ENTRY(Mouse2, 325) ENTRY(Mouse3, 326) ENTRY(Mouse4, 327) ENTRY(Mouse5, 328)        \
    ENTRY(Mouse6, 329)                                                                                    \
    HV_JOYSTICK_KEY_CODES(ENTRY)

#define HV_JOYSTICK_BLOCK(ENTRY, prefix, base)                                                            \
    ENTRY(prefix##Button0, base) ENTRY(prefix##Button1, base + 1) ENTRY(prefix##Button2, base + 2)        \
    ENTRY(prefix##Button3, base + 3) ENTRY(prefix##Button4, base + 4) ENTRY(prefix##Button5, base + 5)    \
    ENTRY(prefix##Button6, base + 6) ENTRY(prefix##Button7, base + 7) ENTRY(prefix##Button8, base + 8)    \
    ENTRY(prefix##Button9, base + 9) ENTRY(prefix##Button10, base + 10) ENTRY(prefix##Button11, base + 11) \
    ENTRY(prefix##Button12, base + 12) ENTRY(prefix##Button13, base + 13) ENTRY(prefix##Button14, base + 14) \
    ENTRY(prefix##Button15, base + 15) ENTRY(prefix##Button16, base + 16) ENTRY(prefix##Button17, base + 17) \
    ENTRY(prefix##Button18, base + 18) ENTRY(prefix##Button19, base + 19)

#define HV_JOYSTICK_KEY_CODES(ENTRY)                                                                      \
    HV_JOYSTICK_BLOCK(ENTRY, Joystick, 330) HV_JOYSTICK_BLOCK(ENTRY, Joystick1, 350)                      \
    HV_JOYSTICK_BLOCK(ENTRY, Joystick2, 370) HV_JOYSTICK_BLOCK(ENTRY, Joystick3, 390)                     \
    HV_JOYSTICK_BLOCK(ENTRY, Joystick4, 410) HV_JOYSTICK_BLOCK(ENTRY, Joystick5, 430)                     \
    HV_JOYSTICK_BLOCK(ENTRY, Joystick6, 450) HV_JOYSTICK_BLOCK(ENTRY, Joystick7, 470)                     \
    HV_JOYSTICK_BLOCK(ENTRY, Joystick8, 490)
// clang-format on

enum class KeyCode : int {
#define HV_KEY_ENUM(name, value) name = (value),
    HV_KEY_CODES(HV_KEY_ENUM)
#undef HV_KEY_ENUM
};

// Highest key-code number plus one: every key state table is this long.
inline constexpr int kKeyCodeLimit = 510;
// Controller buttons each controller block of key codes covers.
inline constexpr int kKeyCodeButtonsPerController = 20;
// Controllers with their own block of key codes (Joystick1.. Joystick8).
inline constexpr int kKeyCodeControllers = 8;

// The enumerator's name ("Space", "Alpha1", "LeftShift", "JoystickButton3"); "" for a number that
// names no key.
std::string_view KeyCodeName(KeyCode key);
// The key of that name (case-sensitive), or KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);
// Whether the number is one of the named key codes.
bool IsKeyCode(int value);
// Every named key code in ascending numeric order (None first).
std::span<const KeyCode> AllKeyCodes();

// The mouse button (0..6) a key code stands for, or -1.
int MouseButtonOfKey(KeyCode key);
// For controller-button key codes: the button number and the controller (-1: any controller, 0..7 the
// first to eighth). Returns false for other keys.
bool ControllerButtonOfKey(KeyCode key, int& controller, int& button);

}  // namespace engine
