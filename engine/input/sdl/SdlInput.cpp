/*
 * Turns SDL2 input into InputFeed calls along two paths. HandleEvent translates window-loop events
 * as they arrive, while Poll samples controllers and the accelerometer directly from SDL. Pointer
 * and finger positions pass through ToScreen first, so both reach the engine in the same pixel
 * space. Controllers stay in controllers_, keyed by SDL instance ID, from the Poll that finds them
 * until they are unplugged or the back end is destroyed. Poll and touchSupported depend on
 * initialized_, which the constructor sets once.
 */
#include "engine/input/sdl/SdlInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

namespace engine {

namespace {

// The constructor and destructor pass this same mask, because SDL counts subsystem users and each
// init needs a matching quit.
constexpr Uint32 kSubsystems =
    SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// SDL reports window points from the top-left; the engine uses pixels from the bottom-left.
Vector2 ToScreen(Uint32 windowId, float x, float y, bool normalized) {
    // An event may name a window that no longer exists, so the window under the mouse stands in
    // for it.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) window = SDL_GetMouseFocus();
    int w = 0, h = 0, pw = 0, ph = 0;
    if (window) {
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
    }
    // Without a usable size the point is returned as it came; this also keeps the divisions below
    // from dividing by zero.
    if (w <= 0 || h <= 0) return {x, y};
    // Finger positions arrive as 0..1 fractions of the window, so they scale directly by the pixel
    // size: (0.25, 0.25) in a 1600x1200 pixel window gives (400, 900).
    if (normalized) return {x * static_cast<float>(pw), (1.0f - y) * static_cast<float>(ph)};
    // Window units and pixels differ on high-DPI displays. An 800x600 window backed by 1600x1200
    // pixels has a scale of 2, so the point (200, 150) becomes (400, 1200 - 300) = (400, 900).
    const float sx = static_cast<float>(pw) / static_cast<float>(w);
    const float sy = static_cast<float>(ph) / static_cast<float>(h);
    return {x * sx, static_cast<float>(ph) - y * sy};
}

// SDL numbers buttons left 1, middle 2, right 3; ours are left 0, right 1, middle 2.
int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return button - 1;  // X1 -> 3, X2 -> 4
    }
}

// Folds the device into the finger ID, since two touch devices may use the same finger number. The
// multiplier is odd, so different devices with an equal finger ID get different keys, and unsigned
// arithmetic makes the overflow well defined.
int64_t FingerKey(SDL_TouchID touch, SDL_FingerID finger) {
    return static_cast<int64_t>(static_cast<uint64_t>(finger) ^
                                (static_cast<uint64_t>(touch) * 0x9E3779B97F4A7C15ull));
}

// The Sint16 range is lopsided: 32767 maps to exactly 1, but -32768 would give about -1.00003,
// hence the lower clamp.
float AxisValue(Sint16 raw) {
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

}  // namespace

// A failure here is logged, not thrown; the object stays usable, but Poll does nothing and
// touchSupported reports false.
SdlInput::SdlInput() {
    initialized_ = SDL_InitSubSystem(kSubsystems) == 0;
    if (!initialized_) Log::Warningf("[Input] SDL input unavailable: {}", SDL_GetError());
}

// Devices are closed before their subsystems are shut down. A joystick obtained from a gamepad
// belongs to that gamepad, so exactly one of the two is closed; closing both would release the
// device twice.
SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) {
        InputFeed::ControllerDisconnected(c.slot);
        if (c.gamepad) {
            SDL_GameControllerClose(c.gamepad);
        } else {
            SDL_JoystickClose(c.joystick);
        }
    }
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (initialized_) SDL_QuitSubSystem(kSubsystems);
}

// Input and the caller are handed the same object, so the caller can route events to the instance
// that Input polls.
std::shared_ptr<SdlInput> SdlInput::Install() {
    auto sdl = std::make_shared<SdlInput>();
    Input::AddBackend(sdl);
    return sdl;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats key-down events while a key is held; dropping them leaves one
            // KeyDown per physical press.
            if (e.key.repeat) break;
            const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            e.type == SDL_KEYDOWN ? InputFeed::KeyDown(key) : InputFeed::KeyUp(key);
            break;
        }
        case SDL_TEXTINPUT:
            InputFeed::Text(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events SDL makes up from fingers are ignored: Input derives its own.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InputFeed::MouseMoved(ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                           static_cast<float>(e.motion.y), false));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The position goes first, so that the button change is reported where it happened
            // even if no motion event came before it.
            InputFeed::MouseMoved(ToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                           static_cast<float>(e.button.y), false));
            InputFeed::MouseButton(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped ("natural") scrolling SDL delivers negated amounts, so a preciseY of 1
            // becomes -1 here and the direction is uniform for the engine.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputFeed::MouseScrolled({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // All three finger events compute the key the same way, which is what ties a move or
            // release to its touch-down. Passing this along tells InputFeed which back end the key
            // belongs to.
            const Vector2 p = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            const int64_t key = FingerKey(e.tfinger.touchId, e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                InputFeed::TouchDown(this, key, p);
            } else if (e.type == SDL_FINGERMOTION) {
                InputFeed::TouchMoved(this, key, p);
            } else {
                InputFeed::TouchUp(this, key, p);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases go to the window that has focus now: nothing would ever lift these.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::ReleaseAll();
            break;
        default:
            break;
    }
}

void SdlInput::Poll() {
    if (!initialized_) return;
    UpdateControllers();
    UpdateAccelerometer();
}

bool SdlInput::touchSupported() const {
    return initialized_ && SDL_GetNumTouchDevices() > 0;
}

void SdlInput::UpdateControllers() {
    // Refreshes device state and the attached flags without relying on the event loop; the checks
    // and reads below would otherwise see old data.
    SDL_JoystickUpdate();
    // Unplugged devices first, so that their slots are free for new ones.
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        if (SDL_JoystickGetAttached(it->second.joystick)) {
            ++it;
            continue;
        }
        Log::Infof("[Input] Controller disconnected: {}", SDL_JoystickName(it->second.joystick));
        InputFeed::ControllerDisconnected(it->second.slot);
        if (it->second.gamepad) {
            SDL_GameControllerClose(it->second.gamepad);
        } else {
            SDL_JoystickClose(it->second.joystick);
        }
        // erase returns the next iterator, so the loop must not advance it again. The name and
        // slot were used above, before the entry went away.
        it = controllers_.erase(it);
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // The index i shifts as devices come and go, whereas the instance ID stays with a device
        // while it is connected. That makes the ID the right map key; a negative one means the
        // index is no longer valid.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || controllers_.contains(id)) continue;
        Controller c;
        if (SDL_IsGameController(i)) {
            c.gamepad = SDL_GameControllerOpen(i);
            c.joystick = c.gamepad ? SDL_GameControllerGetJoystick(c.gamepad) : nullptr;
        }
        // Reached for devices without a known layout and also when opening as a gamepad failed, so
        // such a device still works as a plain joystick.
        if (!c.joystick) c.joystick = SDL_JoystickOpen(i);
        // Nothing is stored on failure, so the next Poll tries this device again.
        if (!c.joystick) {
            Log::Warningf("[Input] Cannot open controller {}: {}", i, SDL_GetError());
            continue;
        }
        const char* name = c.gamepad ? SDL_GameControllerName(c.gamepad) : SDL_JoystickName(c.joystick);
        c.slot = InputFeed::ControllerConnected(name ? name : "Controller");
        Log::Infof("[Input] Controller connected: {}", name ? name : "Controller");
        controllers_.emplace(id, c);
    }
    for (const auto& [id, c] : controllers_) ReadController(c);
}

void SdlInput::ReadController(const Controller& c) {
    // A negative slot means that InputFeed has no place for this device. Its map entry remains,
    // which keeps UpdateControllers from opening it again each frame.
    if (c.slot < 0) return;
    // Raw axes in the device's own order, then each hat as two more axes (x right, y up).
    const int axes = std::min(SDL_JoystickNumAxes(c.joystick), kControllerAxes);
    for (int a = 0; a < axes; ++a)
        InputFeed::ControllerAxis(c.slot, a, AxisValue(SDL_JoystickGetAxis(c.joystick, a)));
    const int hats = SDL_JoystickNumHats(c.joystick);
    // With 6 axes, hat 0 becomes axes 6 and 7 and hat 1 becomes 8 and 9. The test is on the second
    // axis of the pair, so a hat is reported whole or not at all.
    for (int h = 0; h < hats && axes + 2 * h + 1 < kControllerAxes; ++h) {
        const Uint8 hat = SDL_JoystickGetHat(c.joystick, h);
        // Hat directions are bits that can combine: right and up together give (1, 1), and a
        // centred hat gives (0, 0).
        const float x = (hat & SDL_HAT_RIGHT ? 1.0f : 0.0f) - (hat & SDL_HAT_LEFT ? 1.0f : 0.0f);
        const float y = (hat & SDL_HAT_UP ? 1.0f : 0.0f) - (hat & SDL_HAT_DOWN ? 1.0f : 0.0f);
        InputFeed::ControllerAxis(c.slot, axes + 2 * h, x);
        InputFeed::ControllerAxis(c.slot, axes + 2 * h + 1, y);
    }
    const int buttons = std::min(SDL_JoystickNumButtons(c.joystick), kControllerButtons);
    for (int b = 0; b < buttons; ++b)
        InputFeed::ControllerButton(c.slot, b, SDL_JoystickGetButton(c.joystick, b) != 0);
}

void SdlInput::UpdateAccelerometer() {
    // The search repeats on each Poll until an accelerometer opens, so one that appears later is
    // picked up. If one fails to open, the loop moves on to the next.
    if (!accelerometer_) {
        const int count = SDL_NumSensors();
        for (int i = 0; i < count && !accelerometer_; ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
        }
        if (!accelerometer_) return;
    }
    SDL_SensorUpdate();
    float data[3] = {0, 0, 0};
    // A failed read drops the sensor and tells InputFeed; with the pointer null again, the next
    // Poll starts a new search.
    if (SDL_SensorGetData(accelerometer_, data, 3) != 0) {
        SDL_SensorClose(accelerometer_);
        accelerometer_ = nullptr;
        InputFeed::NoAccelerometer();
        return;
    }
    // SDL measures the push that holds the device up; the engine reports gravity itself, in g.
    InputFeed::Acceleration(Vector3(-data[0], -data[1], -data[2]) / SDL_STANDARD_GRAVITY);
}

}  // namespace engine
