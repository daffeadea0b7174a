/*
 * Builds the starting input channels and the players' table from two constant tables: one gives a
 * control its key, second key and controller input, the other groups controls into channels with
 * label, slots and smoothing. Channels puts a control's first key in inputData and its further
 * inputs in alternativeInputs, making the bindings through Key, Button and Axis. MarkdownTable
 * reads the same two tables, so the printed layout follows a change in either. Nothing is kept
 * between calls: the results are built anew and belong to the caller.
 */
#include "game/control/DefaultInputLayout.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "game/control/ControlledParams.h"

namespace game {

using engine::KeyCode;
using P = ControlledParam;

namespace {

// A controller input of the default layout, in the raw order of a standard controller under Linux:
// axes 1/2 left stick, 3 left trigger, 4/5 right stick, 6 right trigger, 7/8 the D-pad;
// buttons 0 A, 1 B, 2 X, 3 Y, 4/5 the bumpers, 6 Back, 7 Start, 9/10 the stick clicks.
struct PadInput {
    // None marks a control without a controller input, which AddDefaults then leaves out. A button
    // uses number and label alone; the two travel values matter for axes.
    enum class Kind { None, Button, Axis } kind = Kind::None;
    int number = 0;
    float initValue = 0.0f;
    float maxValue = 0.0f;
    // Goes into the players' table; the binding itself is labelled by Button or Axis, as in
    // "axis6".
    const char* label = "";
};

constexpr PadInput NoPad{};
constexpr PadInput PadButton(int n, const char* label) {
    return {PadInput::Kind::Button, n, 0.0f, 0.0f, label};
}
// Sticks are taken from their centre, so that nothing moves by itself with no controller.
constexpr PadInput PadAxis(int n, float maxValue, const char* label) {
    return {PadInput::Kind::Axis, n, 0.0f, maxValue, label};
}
// Triggers over their whole travel, from -1 at rest; the input channels count one only once it has
// been seen at rest, as it reads 0 until first touched.
constexpr PadInput PadTrigger(int n, const char* label) {
    return {PadInput::Kind::Axis, n, -1.0f, 1.0f, label};
}

// The first key becomes the control's main binding, while secondKey and pad become alternatives
// beside it. KeyCode::None and NoPad mean that there is no such alternative.
struct ControlDefault {
    P param;
    KeyCode key;
    KeyCode secondKey;
    PadInput pad;
};

// clang-format off
constexpr ControlDefault kDefaults[] = {
    {P::SteerLeft,          KeyCode::A,         KeyCode::LeftArrow,  PadAxis(1, -1, "Left stick")},
    {P::SteerRight,         KeyCode::D,         KeyCode::RightArrow, PadAxis(1, 1, "Left stick")},
    {P::Throttle,           KeyCode::W,         KeyCode::UpArrow,    PadTrigger(6, "Right trigger")},
    {P::Brake,              KeyCode::S,         KeyCode::DownArrow,  PadTrigger(3, "Left trigger")},
    {P::Clutch,             KeyCode::LeftShift, KeyCode::None,       NoPad},
    {P::GearUp,             KeyCode::E,         KeyCode::None,       PadButton(5, "Right bumper")},
    {P::GearN,              KeyCode::N,         KeyCode::None,       NoPad},
    {P::GearDown,           KeyCode::Q,         KeyCode::None,       PadButton(4, "Left bumper")},
    {P::Gear1,              KeyCode::Alpha1,    KeyCode::None,       NoPad},
    {P::Gear2,              KeyCode::Alpha2,    KeyCode::None,       NoPad},
    {P::Gear3,              KeyCode::Alpha3,    KeyCode::None,       NoPad},
    {P::Gear4,              KeyCode::Alpha4,    KeyCode::None,       NoPad},
    {P::Gear5,              KeyCode::Alpha5,    KeyCode::None,       NoPad},
    {P::Gear6,              KeyCode::Alpha6,    KeyCode::None,       NoPad},
    {P::GearR,              KeyCode::R,         KeyCode::None,       NoPad},
    {P::StartEngine,        KeyCode::I,         KeyCode::None,       PadButton(2, "X button")},
    {P::GearsHiLo,          KeyCode::X,         KeyCode::None,       NoPad},
    {P::CruiseControl,      KeyCode::Z,         KeyCode::None,       NoPad},
    {P::EngineBrake,        KeyCode::J,         KeyCode::None,       NoPad},
    {P::ParkBrake,          KeyCode::Space,     KeyCode::None,       PadButton(0, "A button")},
    {P::DiffLock,           KeyCode::V,         KeyCode::None,       NoPad},
    {P::TruckAxleLift,      KeyCode::U,         KeyCode::None,       NoPad},
    {P::TrailerAxleLift,    KeyCode::Y,         KeyCode::None,       NoPad},
    {P::CamSwitch,          KeyCode::C,         KeyCode::None,       PadButton(3, "Y button")},
    {P::CamLeft,            KeyCode::Keypad4,   KeyCode::None,       PadAxis(4, -1, "Right stick")},
    {P::CamRight,           KeyCode::Keypad6,   KeyCode::None,       PadAxis(4, 1, "Right stick")},
    {P::CamUp,              KeyCode::Keypad8,   KeyCode::None,       PadAxis(5, -1, "Right stick")},
    {P::CamDown,            KeyCode::Keypad2,   KeyCode::None,       PadAxis(5, 1, "Right stick")},
    {P::Menu,               KeyCode::Escape,    KeyCode::None,       NoPad},
    {P::Hood,               KeyCode::B,         KeyCode::None,       NoPad},
    {P::ResetOC,            KeyCode::Backspace, KeyCode::None,       NoPad},
    {P::MainLights,         KeyCode::L,         KeyCode::None,       PadButton(9, "Left stick click")},
    {P::LightBeam,          KeyCode::K,         KeyCode::None,       PadAxis(8, 1, "D-pad up")},
    {P::LightTurnRight,     KeyCode::Period,    KeyCode::None,       NoPad},
    {P::LightTurnLeft,      KeyCode::Comma,     KeyCode::None,       NoPad},
    {P::Beacon,             KeyCode::O,         KeyCode::None,       NoPad},
    {P::LightFogFront,      KeyCode::F3,        KeyCode::None,       NoPad},
    {P::LightFogRear,       KeyCode::F4,        KeyCode::None,       NoPad},
    {P::CabinInternalLight, KeyCode::F5,        KeyCode::None,       NoPad},
    {P::Wipers,             KeyCode::F2,        KeyCode::None,       NoPad},
    {P::Horn,               KeyCode::H,         KeyCode::None,       PadButton(1, "B button")},
    {P::OCNextScreen,       KeyCode::Tab,       KeyCode::None,       NoPad},
    {P::Batea,              KeyCode::G,         KeyCode::None,       NoPad},
    {P::WalkMode,           KeyCode::F,         KeyCode::None,       PadButton(10, "Right stick click")},
    {P::Pause,              KeyCode::P,         KeyCode::None,       PadButton(7, "Start")},
    {P::Map,                KeyCode::M,         KeyCode::None,       PadButton(6, "Back")},
    {P::Tow,                KeyCode::T,         KeyCode::None,       NoPad},
};
// clang-format on
static_assert(std::size(kDefaults) == ControlledParams::kCount);

// Indexes the table by the control's value, so its rows have to stand in the order of the
// enumeration; the assertion above checks their number, not their order. There is no range check
// here: DefaultBinding makes one first, and the other callers pass controls named in kChannels.
const ControlDefault& DefaultOf(P param) {
    return kDefaults[static_cast<int>(param)];
}

// A channel joins one control or a pair of opposite ones. The 44 rows, three of them pairs, cover
// the 47 controls once each. A row's place is its channel number, so moving a row renumbers the
// channels.
struct ChannelSetup {
    const char* label;
    P first;
    std::optional<P> second;  // the right (or down) half of a two-way channel
    // Counts the device bindings too: Neutral asks for 3 and gets its key and two further slots,
    // while the 2 of Steer are filled by its left and right keys.
    int bindings;             // device and HUD slots
    float smoothSpeed;        // 0: no smoothing
};

// clang-format off
constexpr ChannelSetup kChannels[] = {
    {"Steer", P::SteerLeft, P::SteerRight, 2, 2.5f},
    {"Throttle", P::Throttle, {}, 1, 4.0f},
    {"Brake", P::Brake, {}, 1, 5.0f},
    {"Clutch", P::Clutch, {}, 1, 5.0f},
    {"Gear up", P::GearUp, {}, 2, 0},
    {"Neutral", P::GearN, {}, 3, 0},
    {"Gear down", P::GearDown, {}, 2, 0},
    {"Gear 1", P::Gear1, {}, 1, 0},
    {"Gear 2", P::Gear2, {}, 1, 0},
    {"Gear 3", P::Gear3, {}, 1, 0},
    {"Gear 4", P::Gear4, {}, 1, 0},
    {"Gear 5", P::Gear5, {}, 1, 0},
    {"Gear 6", P::Gear6, {}, 1, 0},
    {"Reverse gear", P::GearR, {}, 1, 0},
    {"Engine start / stop", P::StartEngine, {}, 2, 0},
    {"Range high / low", P::GearsHiLo, {}, 1, 0},
    {"Differential lock", P::DiffLock, {}, 1, 0},
    {"Truck axle lift", P::TruckAxleLift, {}, 1, 0},
    {"Trailer axle lift", P::TrailerAxleLift, {}, 1, 0},
    {"Camera switch", P::CamSwitch, {}, 1, 0},
    {"Menu", P::Menu, {}, 2, 0},
    {"Look left / right", P::CamLeft, P::CamRight, 2, 4.0f},
    {"Look up / down", P::CamUp, P::CamDown, 2, 4.0f},
    {"Engine brake", P::EngineBrake, {}, 2, 0},
    {"Cruise control (hold)", P::CruiseControl, {}, 1, 0},
    {"Park brake", P::ParkBrake, {}, 1, 0},
    {"Hood", P::Hood, {}, 1, 0},
    {"Reset trip computer", P::ResetOC, {}, 1, 0},
    {"Main lights", P::MainLights, {}, 1, 0},
    {"High beam flash (hold)", P::LightBeam, {}, 1, 0},
    {"Right indicator", P::LightTurnRight, {}, 2, 0},
    {"Left indicator", P::LightTurnLeft, {}, 2, 0},
    {"Beacon", P::Beacon, {}, 2, 0},
    {"Front fog lights", P::LightFogFront, {}, 1, 0},
    {"Rear fog lights", P::LightFogRear, {}, 1, 0},
    {"Cabin light", P::CabinInternalLight, {}, 1, 0},
    {"Wipers", P::Wipers, {}, 1, 0},
    {"Horn (hold)", P::Horn, {}, 1, 0},
    {"Trip computer page", P::OCNextScreen, {}, 1, 0},
    {"Tipper body", P::Batea, {}, 1, 0},
    {"Get out / in", P::WalkMode, {}, 1, 0},
    {"Pause", P::Pause, {}, 2, 0},
    {"Map", P::Map, {}, 1, 0},
    {"Tow service", P::Tow, {}, 1, 0},
};
// clang-format on
static_assert(std::size(kChannels) == 44);

// Takes whatever is not a button for an axis, so a pad of kind None has to be sorted out
// beforehand, as AddDefaults does; it would come out as a binding to "axis0".
InputData PadBinding(P param, const PadInput& pad) {
    return pad.kind == PadInput::Kind::Button
               ? DefaultInputLayout::Button(param, pad.number)
               : DefaultInputLayout::Axis(param, pad.number, pad.initValue, pad.maxValue);
}

// Appends to the channel, so a pair is filled by two calls: Steer ends up with the left arrow,
// axis 1 towards -1, the right arrow and axis 1 towards 1. Throttle gets the up arrow and the
// right trigger; Clutch has neither and gets nothing.
void AddDefaults(ControlledInputs& channel, P param) {
    const ControlDefault& d = DefaultOf(param);
    if (d.secondKey != KeyCode::None)
        channel.alternativeInputs.push_back(DefaultInputLayout::Key(param, d.secondKey));
    if (d.pad.kind != PadInput::Kind::None) channel.alternativeInputs.push_back(PadBinding(param, d.pad));
}

// The key as the players' table names it.
std::string KeyLabel(KeyCode key) {
    const std::string_view name = engine::KeyCodeName(key);
    // The prefix is cut off by its length: "Alpha1" becomes "1", and below "Keypad4" becomes
    // "Numpad 4".
    if (name.starts_with("Alpha")) return std::string(name.substr(5));
    if (name.starts_with("Keypad")) return "Numpad " + std::string(name.substr(6));
    // Drops the five letters of "Arrow", so "LeftArrow" reads "Left arrow".
    if (name.ends_with("Arrow")) return std::string(name.substr(0, name.size() - 5)) + " arrow";
    if (name == "LeftShift") return "Left Shift";
    if (name == "Escape") return "Esc";
    if (name == "Period") return ". (full stop)";
    if (name == "Comma") return ", (comma)";
    // Names that read well as they are, such as F5, Space or Tab, pass unchanged.
    return std::string(name);
}

// Gives "W or Up arrow" for Throttle and plain "Left Shift" for Clutch, which has no second key.
std::string KeysOf(P param) {
    const ControlDefault& d = DefaultOf(param);
    std::string keys = KeyLabel(d.key);
    if (d.secondKey != KeyCode::None) keys += " or " + KeyLabel(d.secondKey);
    return keys;
}

}  // namespace

// A value outside the enumeration gives a default InputData instead of a read past the table.
InputData DefaultInputLayout::DefaultBinding(ControlledParam param) {
    return ControlledParams::IsValid(param) ? Key(param, DefaultOf(param).key) : InputData{};
}

// The key is told by keyCode and labelName; name is the same for any key, so it cannot tell two
// key bindings apart. The rest and travel values keep the defaults of InputData.
InputData DefaultInputLayout::Key(ControlledParam param, KeyCode key) {
    InputData b;
    b.name = "genericKey";
    b.keyCode = static_cast<int>(key);
    b.labelName = std::string(engine::KeyCodeName(key));
    b.controlledParam = param;
    b.type = InputType::Key;
    b.axisSign = AxisSign::Positive;
    return b;
}

// The button number lives in the name alone, "button5" for 5, and keyCode stays at its default.
// Changing the form of the name therefore changes which button the binding stands for.
InputData DefaultInputLayout::Button(ControlledParam param, int button) {
    InputData b;
    b.name = "button" + std::to_string(button);
    b.labelName = *b.name;
    b.controlledParam = param;
    b.type = InputType::Button;
    b.axisSign = AxisSign::Positive;
    return b;
}

InputData DefaultInputLayout::Axis(ControlledParam param, int axis, float initValue, float maxValue) {
    InputData b;
    b.name = "axis" + std::to_string(axis);
    b.labelName = *b.name;
    b.controlledParam = param;
    // A travel of more than 1.9 counts as a full axis, so recorded ends may fall a little short of
    // -1 and 1. A trigger from -1 to 1 travels 2 and becomes FullAxis; a stick half from 0 to -1
    // travels 1 and becomes HalfAxis.
    b.type = std::fabs(initValue - maxValue) > 1.9f ? InputType::FullAxis : InputType::HalfAxis;
    b.initValue = initValue;
    b.maxValue = maxValue;
    // The sign is the direction of travel away from rest, not the sign of the end value: 0 to -1
    // is Negative, and 1 to 0 would be too.
    b.axisSign = maxValue < initValue ? AxisSign::Negative : AxisSign::Positive;
    return b;
}

// Fills a channel in a fixed order: the first control's key has to land at index 0 and a second
// control's at index 1, because those are the indexes read from the devices. Slots for the HUD
// come behind them. The other default inputs go to alternativeInputs, where the larger value wins
// and position does not matter.
std::vector<ControlledInputs> DefaultInputLayout::Channels() {
    std::vector<ControlledInputs> channels;
    channels.reserve(std::size(kChannels));
    for (const ChannelSetup& setup : kChannels) {
        ControlledInputs& c = channels.emplace_back();
        c.name = setup.label;
        // Derived from the speed, so the flag and the speed cannot disagree: Steer with 2.5 is
        // smoothed, Gear up with 0 is not.
        c.hasSmooth = setup.smoothSpeed > 0;
        c.smoothSpeed = setup.smoothSpeed;
        c.inputData.push_back(DefaultBinding(setup.first));
        if (setup.second) c.inputData.push_back(DefaultBinding(*setup.second));
        // The further slots only carry HUD buttons: the same control, no device input.
        while (static_cast<int>(c.inputData.size()) < setup.bindings) {
            InputData hud;
            hud.controlledParam = setup.first;
            c.inputData.push_back(hud);
        }
        AddDefaults(c, setup.first);
        if (setup.second) AddDefaults(c, *setup.second);
    }
    return channels;
}

// Between 0 and 1 the cubic is (3t² - 2t³) + 2(t³ - t²), which leaves t², so half steering gives
// 0.25. The result is positive on the left side as well, so the direction has to come from the
// sign of the input and not from the curve.
engine::AnimationCurve DefaultInputLayout::SteerCurve() {
    // Hermite keys with slopes -2, 0 and 2 give exactly v * v on both sides.
    return engine::AnimationCurve{
        {-1.0f, 1.0f, -2.0f, -2.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}};
}

// A straight line from (0, 0) to (1, 1): a pedal pressed halfway gives 0.5.
engine::AnimationCurve DefaultInputLayout::BrakeCurve() {
    return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

engine::AnimationCurve DefaultInputLayout::ClutchCurve() {
    return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// Writes the rows in channel order. Steer, for example, gets "A or Left arrow / D or Right arrow"
// in the keyboard column and a single "Left stick" in the controller column.
std::string DefaultInputLayout::MarkdownTable() {
    std::string table = "| Control | Keyboard | Game controller |\n| --- | --- | --- |\n";
    for (const ChannelSetup& setup : kChannels) {
        std::string keys = KeysOf(setup.first);
        std::string pad = DefaultOf(setup.first).pad.label;
        if (setup.second) {
            keys += " / " + KeysOf(*setup.second);
            // Both halves of a stick are the same stick.
            const std::string other = DefaultOf(*setup.second).pad.label;
            if (other != pad) pad += " / " + other;
        }
        // An empty label means that the control has no controller input; the dash keeps its cell
        // from standing blank.
        table += "| " + std::string(setup.label) + " | " + keys + " | " + (pad.empty() ? "–" : pad) + " |\n";
    }
    return table;
}

}  // namespace game
