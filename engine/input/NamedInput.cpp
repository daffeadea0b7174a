/*
 * Resolves an input name to a description of what drives it: key lists, a mouse axis, or a
 * controller axis or button. Numbered names are parsed and range-checked, while the others are
 * compared exactly, case included. The result holds spans over the constant key arrays here, so
 * copying it is cheap and the spans stay valid for the whole run.
 */
#include "engine/input/NamedInput.h"

#include <charconv>

#include "engine/input/InputFeed.h"

namespace engine {

namespace {

constexpr KeyCode kLeft[] = {KeyCode::LeftArrow, KeyCode::A};
constexpr KeyCode kRight[] = {KeyCode::RightArrow, KeyCode::D};
constexpr KeyCode kDown[] = {KeyCode::DownArrow, KeyCode::S};
constexpr KeyCode kUp[] = {KeyCode::UpArrow, KeyCode::W};
constexpr KeyCode kFire1[] = {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::JoystickButton0};
constexpr KeyCode kFire2[] = {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::JoystickButton1};
constexpr KeyCode kFire3[] = {KeyCode::LeftShift, KeyCode::Mouse2, KeyCode::JoystickButton2};
constexpr KeyCode kJump[] = {KeyCode::Space, KeyCode::JoystickButton3};
constexpr KeyCode kSubmit[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0};
constexpr KeyCode kCancel[] = {KeyCode::Escape, KeyCode::JoystickButton1};

// "axis7" -> 7 when the prefix matches and the rest is a plain decimal number within [lo, hi].
std::optional<int> NumberAfter(std::string_view name, std::string_view prefix, int lo, int hi) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    // A leading zero is refused so that each axis has one spelling: "axis07" fails, while
    // "button0" passes because its single digit is the whole number.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must consume all the digits, so "axis7x" fails even though from_chars reads a 7 from
    // it.
    if (ec != std::errc() || end != digits.data() + digits.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Only the span is stored, so the keys passed in must outlive the result; the arrays above do.
NamedInput Buttons(std::span<const KeyCode> keys) {
    NamedInput n;
    n.kind = NamedInputKind::Buttons;
    n.positiveKeys = keys;
    return n;
}

}  // namespace

std::optional<NamedInput> FindNamedInput(std::string_view name) {
    NamedInput n;
    // The untouched default has kind Unbound, which differs from the nullopt returned for an
    // unknown name.
    if (name == "genericKey") return n;
    if (auto axis = NumberAfter(name, "axis", 1, kControllerAxes)) {
        n.kind = NamedInputKind::ControllerAxis;
        // Axis names count from 1 but indices from 0, so "axis1" becomes index 0; button names
        // already count from 0.
        n.index = *axis - 1;
        return n;
    }
    if (auto button = NumberAfter(name, "button", 0, kControllerButtons - 1)) {
        n.kind = NamedInputKind::ControllerButton;
        n.index = *button;
        return n;
    }
    if (name == "Horizontal" || name == "Vertical") {
        const bool horizontal = name == "Horizontal";
        n.kind = NamedInputKind::KeyAxis;
        n.index = horizontal ? 0 : 1;
        n.negativeKeys = horizontal ? std::span<const KeyCode>(kLeft) : std::span<const KeyCode>(kDown);
        n.positiveKeys = horizontal ? std::span<const KeyCode>(kRight) : std::span<const KeyCode>(kUp);
        n.controllerAxis = horizontal ? 0 : 1;
        n.invertController = !horizontal;  // sticks read positive when pulled back
        return n;
    }
    if (name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel") {
        n.kind = NamedInputKind::MouseAxis;
        n.index = name == "Mouse X" ? 0 : (name == "Mouse Y" ? 1 : 2);
        return n;
    }
    if (name == "Fire1") return Buttons(kFire1);
    if (name == "Fire2") return Buttons(kFire2);
    if (name == "Fire3") return Buttons(kFire3);
    if (name == "Jump") return Buttons(kJump);
    if (name == "Submit") return Buttons(kSubmit);
    if (name == "Cancel") return Buttons(kCancel);
    return std::nullopt;
}

}  // namespace engine
