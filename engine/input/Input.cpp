/*
 * Turns the raw input that back ends accumulate into one snapshot per frame and answers queries
 * from it. Update polls the back ends, copies the raw state into the frame state, clears the
 * one-shot parts (presses, releases, text, scrolling) and then advances the two smoothed key axes.
 * Key, mouse, touch and axis queries read that snapshot, while GetJoystickNames and the queries
 * about back ends read live state. Named inputs are looked up on each call and handled by their
 * kind.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/NamedInput.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace input_detail {

// The state shared with InputFeed, which writes the raw half that Update latches into the frame
// half.
State& S() {
    // Never destroyed: back ends may still be held when other statics go at exit.
    static State* state = new State();
    return *state;
}

}  // namespace input_detail

using namespace input_detail;

namespace {

// Key-axis smoothing, in units per second toward the pressed direction and back to rest.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
// Sticks rest a little off centre; below this they leave the key axes alone.
constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisScale = 0.1f;

const FrameState& F() {
    return S().frame;
}

// Code 0, negative codes and codes past the bit set read as released instead of indexing outside
// it.
bool KeyBit(const KeyBits& bits, KeyCode key) {
    const int v = static_cast<int>(key);
    return v > 0 && v < kKeyCodeLimit && bits[static_cast<size_t>(v)];
}

bool AnyKey(const KeyBits& bits, std::span<const KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return KeyBit(bits, k); });
}

// The axis value of the controller pushed furthest.
float ControllerAxisValue(int axis) {
    // The comparison is by size but the sign is kept: of 0.5 and -0.8 the result is -0.8. On a tie
    // the lower slot wins, and with no controller connected the result is 0.
    float best = 0.0f;
    for (const ControllerFrame& c : F().controllers) {
        if (c.connected && std::fabs(c.axes[axis]) > std::fabs(best)) best = c.axes[axis];
    }
    return best;
}

// Unplugged controllers count too: their release is reported in the frame they go.
bool ControllerButtonBit(int button, ButtonBits ControllerFrame::*bits) {
    for (const ControllerFrame& c : F().controllers) {
        if ((c.*bits)[button]) return true;
    }
    return false;
}

// A tie keeps a, so the callers, which pass the key value first, prefer keys over an equally
// pushed stick.
float LargerMagnitude(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// The dead zone cuts off without rescaling: 0.18 reads 0, while 0.2 reads 0.2.
float StickValue(const NamedInput& n) {
    float v = ControllerAxisValue(n.controllerAxis);
    if (std::fabs(v) < kStickDeadZone) return 0.0f;
    return n.invertController ? -v : v;
}

// Keys held in both directions cancel to 0, which Smooth then treats as a release.
float KeyDirection(const NamedInput& n, const KeyBits& held) {
    return (AnyKey(held, n.positiveKeys) ? 1.0f : 0.0f) - (AnyKey(held, n.negativeKeys) ? 1.0f : 0.0f);
}

// Moves value by at most 3 * dt. With dt 0.1, a key pressed from rest gives 0.3, 0.6, 0.9, then 1.
// Reversing from 0.8 toward -1 drops to 0 first and gives -0.3 in the same step.
void Smooth(float& value, float target, float dt) {
    if (target != 0.0f) {
        if (value * target < 0.0f) value = 0.0f;  // reversing snaps through the centre
        value = Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
    } else {
        value = Mathf::MoveTowards(value, 0.0f, kAxisGravity * dt);
    }
}

std::optional<NamedInput> Lookup(std::string_view name) {
    auto n = FindNamedInput(name);
    if (!n) {
        // Remembers names already logged, so a bad name queried every frame logs a single error.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second)
            Log::Errorf("[Input] \"{}\" is not an input name", name);
    }
    return n;
}

// Takes the query as a member pointer, so one loop serves both capability checks. With no back
// ends the answer is false.
bool AnyBackend(bool (InputBackend::*has)() const) {
    const auto& b = S().backends;
    return std::any_of(b.begin(), b.end(), [&](const auto& x) { return ((*x).*has)(); });
}

void LatchControllers(State& s) {
    FrameState& f = s.frame;
    for (int slot = 0; slot < kMaxControllers; ++slot) {
        RawController& rc = s.raw.controllers[slot];
        ControllerFrame& cf = f.controllers[slot];
        // Disconnected slots are copied too, because ControllerDisconnected leaves its button
        // releases there to be reported.
        cf.connected = rc.connected;
        cf.axes = rc.axes;
        cf.held = rc.held;
        cf.down = rc.pressed;
        cf.up = rc.released;
        // Presses and releases are events and would repeat every frame if kept; held buttons and
        // axes are levels and carry over.
        rc.pressed.reset();
        rc.released.reset();
    }
    // Controller buttons also read as key codes: one block for any controller, one per controller.
    const int base = static_cast<int>(KeyCode::JoystickButton0);
    for (int b = 0; b < kKeyCodeButtonsPerController; ++b) {
        for (int slot = 0; slot < kKeyCodeControllers; ++slot) {
            const ControllerFrame& cf = f.controllers[slot];
            // Block 0 belongs to any controller, so slot 0 starts at block 1: its button 2 sets
            // base + 2 and base + kKeyCodeButtonsPerController + 2.
            const size_t own = static_cast<size_t>(base + (slot + 1) * kKeyCodeButtonsPerController + b);
            const size_t any = static_cast<size_t>(base + b);
            if (cf.held[b]) f.held[own] = f.held[any] = true;
            if (cf.down[b]) f.down[own] = f.down[any] = true;
            if (cf.up[b]) f.up[own] = f.up[any] = true;
        }
    }
}

void LatchTouches(State& s, float dt) {
    FrameState& f = s.frame;
    // The list is rebuilt every frame in the order the fingers landed, so an index may mean
    // another finger next frame; fingerId is what stays the same.
    f.touches.clear();
    for (RawFinger& rf : s.raw.fingers) {
        Touch t;
        t.fingerId = rf.fingerId;
        t.position = rf.position;
        t.type = rf.type;
        if (!rf.reported) {
            // A finger that lands and lifts between two frames still shows Began, then Ended.
            t.phase = TouchPhase::Began;
            rf.reported = true;
        } else {
            // Measured from the last reported position, so several moves between frames add up:
            // reported at x 10, then moved to 14 and 19, gives 9.
            t.deltaPosition = rf.position - rf.reportedPosition;
            t.deltaTime = dt;
            if (rf.ended) {
                t.phase = rf.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            } else {
                t.phase = t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        // Stored for a Began touch as well, so the next delta starts from the position reported
        // here.
        rf.reportedPosition = rf.position;
        f.touches.push_back(t);
    }
    // Fingers whose release has now been reported are gone; their ids are free again.
    std::erase_if(s.raw.fingers, [&](const RawFinger& rf) {
        if (!rf.ended) return false;
        // Being ended is not enough to erase a finger: one that was reported as Began in this pass
        // stays until the next pass reports its end.
        return std::any_of(f.touches.begin(), f.touches.end(), [&](const Touch& t) {
            return t.fingerId == rf.fingerId &&
                   (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        });
    });
}

}  // namespace

void Input::Update() {
    State& s = S();
    // A back end may add or remove back ends while polled: the ones of the frame's start are polled,
    // from a list kept between frames.
    s.polling.assign(s.backends.begin(), s.backends.end());
    for (auto& b : s.polling) b->Poll();
    // Drops the extra references, so a back end removed while polled is not kept alive until the
    // next frame.
    s.polling.clear();

    RawState& raw = s.raw;
    FrameState& f = s.frame;
    const float dt = Time::unscaledDeltaTime();

    f.held = raw.held;
    f.down = raw.pressed;
    f.up = raw.released;
    raw.pressed.reset();
    raw.released.reset();
    // Must follow the three copies above, which would overwrite the controller key codes it adds.
    LatchControllers(s);

    f.text = std::move(raw.text);
    // A moved-from string has unspecified contents, so it is emptied explicitly before new text is
    // appended.
    raw.text.clear();

    // f.mouse and f.mouseKnown still hold the previous frame here, so this must come before they
    // are overwritten. Without a known earlier position the delta is zero, which keeps the first
    // mouse report from reading as a jump.
    f.mouseDelta = f.mouseKnown ? raw.mouse - f.mouse : Vector2::zero();
    f.mouse = raw.mouse;
    f.mouseKnown = raw.mouseKnown;
    f.scroll = raw.scroll;
    raw.scroll = Vector2::zero();

    LatchTouches(s, dt);
    f.acceleration = s.hasAccelerometer ? raw.acceleration : Vector3::zero();

    for (const char* name : {"Horizontal", "Vertical"}) {
        // Dereferenced unchecked, so FindNamedInput must keep knowing both names. Index 0 selects
        // the horizontal value, anything else the vertical one.
        const NamedInput n = *FindNamedInput(name);
        Smooth(n.index == 0 ? f.horizontal : f.vertical, KeyDirection(n, f.held), dt);
    }
}

bool Input::GetKey(KeyCode key) {
    return KeyBit(F().held, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyBit(F().down, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyBit(F().up, key);
}

bool Input::anyKey() {
    // Controller buttons are checked directly because key codes cover just the first
    // kKeyCodeButtonsPerController buttons of each controller.
    for (int b = 0; b < kControllerButtons; ++b) {
        if (ControllerButtonBit(b, &ControllerFrame::held)) return true;
    }
    return F().held.any();
}

bool Input::anyKeyDown() {
    for (int b = 0; b < kControllerButtons; ++b) {
        if (ControllerButtonBit(b, &ControllerFrame::down)) return true;
    }
    return F().down.any();
}

// The reference is to the frame state, whose text the next Update replaces; copy it to keep it
// longer.
const std::string& Input::inputString() {
    return F().text;
}

Vector3 Input::mousePosition() {
    return Vector3(F().mouse);
}

// Relies on the mouse key codes being consecutive from Mouse0. InputFeed::MouseButton computes
// them the same way, and callers here check the 0..6 range first.
static KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button <= 6 && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button <= 6 && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button <= 6 && GetKeyUp(MouseKey(button));
}

Vector2 Input::mouseScrollDelta() {
    return F().scroll;
}

bool Input::mousePresent() {
    return AnyBackend(&InputBackend::mousePresent);
}

int Input::touchCount() {
    return static_cast<int>(F().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = F().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

// The next Update clears and refills this vector, so references and iterators into it last no
// longer than the frame.
const std::vector<Touch>& Input::touches() {
    return F().touches;
}

bool Input::touchSupported() {
    return AnyBackend(&InputBackend::touchSupported);
}

bool Input::simulateMouseWithTouches() {
    return S().simulateMouseWithTouches;
}
// InputFeed reads this setting when a finger lands, so a finger already driving the mouse goes on
// doing so until it lifts.
void Input::SetSimulateMouseWithTouches(bool on) {
    S().simulateMouseWithTouches = on;
}
bool Input::mouseSimulatesTouch() {
    return S().mouseSimulatesTouch;
}
void Input::SetMouseSimulatesTouch(bool on) {
    S().mouseSimulatesTouch = on;
}

float Input::GetAxis(std::string_view name) {
    auto n = Lookup(name);
    if (!n) return 0.0f;
    if (n->kind == NamedInputKind::KeyAxis) {
        // Only the key part is smoothed. With the keys at 0.3 and the stick at -0.5, the result is
        // -0.5 at once.
        return LargerMagnitude(n->index == 0 ? F().horizontal : F().vertical, StickValue(*n));
    }
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
    auto n = Lookup(name);
    if (!n) return 0.0f;
    const FrameState& f = F();
    switch (n->kind) {
        case NamedInputKind::Unbound:
            return 0.0f;
        case NamedInputKind::KeyAxis:
            return LargerMagnitude(KeyDirection(*n, f.held), StickValue(*n));
        case NamedInputKind::MouseAxis:
            // Movement is already a per-frame amount and is not scaled by time: 20 pixels to the
            // right read as 2.
            return kMouseAxisScale * (n->index == 0   ? f.mouseDelta.x
                                      : n->index == 1 ? f.mouseDelta.y
                                                      : f.scroll.y);
        case NamedInputKind::ControllerAxis:
            return ControllerAxisValue(n->index);
        case NamedInputKind::ControllerButton:
            return ControllerButtonBit(n->index, &ControllerFrame::held) ? 1.0f : 0.0f;
        case NamedInputKind::Buttons:
            return AnyKey(f.held, n->positiveKeys) ? 1.0f : 0.0f;
    }
    return 0.0f;
}

namespace {

// The member pointers pick the held, down or up bits, so one function serves all three button
// queries. A key axis counts as pressed in either direction, but its stick is not consulted; mouse
// axes, controller axes and unbound names read false.
bool ButtonState(std::string_view name, KeyBits FrameState::*keys, ButtonBits ControllerFrame::*buttons) {
    auto n = Lookup(name);
    if (!n) return false;
    const FrameState& f = F();
    switch (n->kind) {
        case NamedInputKind::ControllerButton:
            return ControllerButtonBit(n->index, buttons);
        case NamedInputKind::Buttons:
        case NamedInputKind::KeyAxis:
            return AnyKey(f.*keys, n->positiveKeys) || AnyKey(f.*keys, n->negativeKeys);
        default:
            return false;
    }
}

}  // namespace

bool Input::GetButton(std::string_view name) {
    return ButtonState(name, &FrameState::held, &ControllerFrame::held);
}
bool Input::GetButtonDown(std::string_view name) {
    return ButtonState(name, &FrameState::down, &ControllerFrame::down);
}
bool Input::GetButtonUp(std::string_view name) {
    return ButtonState(name, &FrameState::up, &ControllerFrame::up);
}

// Asks FindNamedInput directly, so testing an unknown name logs nothing.
bool Input::IsInputName(std::string_view name) {
    return FindNamedInput(name).has_value();
}

// Gaps are skipped, so a position in the result is not a slot: with slots 0 and 2 connected, slot
// 2 is at index 1.
std::vector<std::string> Input::GetJoystickNames() {
    std::vector<std::string> names;
    for (const RawController& c : S().raw.controllers) {
        if (c.connected) names.push_back(c.name);
    }
    return names;
}

// Keys still held climb again from 0 at the next Update; stick values are unaffected.
void Input::ResetInputAxes() {
    FrameState& f = S().frame;
    f.horizontal = f.vertical = 0.0f;
}

Vector3 Input::acceleration() {
    return F().acceleration;
}

// A null back end is ignored. Duplicates are not filtered: one added twice is polled twice, and
// RemoveBackend removes both entries.
void Input::AddBackend(std::shared_ptr<InputBackend> backend) {
    if (backend) S().backends.push_back(std::move(backend));
}

void Input::RemoveBackend(const std::shared_ptr<InputBackend>& backend) {
    std::erase(S().backends, backend);
}

namespace {
LoopHook loopHook;
}  // namespace

void Input::RegisterLoopHooks() {
    if (loopHook) return;
    // First in the frame: everything after it reads this frame's input.
    loopHook = PlayerLoop::AddHook(
        LoopPhase::FrameStart, [] { Input::Update(); }, -1000);
}

void Input::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(loopHook);
    // An empty handle lets RegisterLoopHooks add the hook again.
    loopHook = {};
}

// The loop hook stays registered, and names already logged stay silent.
void Input::Reset() {
    State& s = S();
    s.backends.clear();
    s.raw = {};
    s.frame = {};
    s.simulateMouseWithTouches = true;
    s.mouseSimulatesTouch = true;
    s.hasAccelerometer = false;
}

}  // namespace engine
