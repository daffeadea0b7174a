#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Replays a timeline of device input, for tests and demos. Each event is placed at a frame number (the
// value of Time::frameCount() in the frame that should see it) or at a time (unscaled seconds: the
// first frame whose Time::unscaledTime() reaches it). Events due in the same frame apply in the
// order they were added.
//
//   auto script = std::make_shared<ScriptedInput>();
//   script->AtFrame(1).KeyDown(KeyCode::W).AtFrame(10).KeyUp(KeyCode::W);
//   Input::AddBackend(script);
class ScriptedInput : public InputBackend {
  public:
    ScriptedInput() = default;
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Where the following events go.
    ScriptedInput& AtFrame(int64_t frame);
    ScriptedInput& AtTime(double seconds);

    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    ScriptedInput& Text(std::string utf8);
    // Pixels from the bottom-left corner.
    ScriptedInput& MouseMove(Vector2 position);
    ScriptedInput& MouseButton(int button, bool down);
    ScriptedInput& Scroll(Vector2 delta);
    // `finger` is the script's own number for a finger; Input assigns the finger id.
    ScriptedInput& TouchBegan(int finger, Vector2 position);
    ScriptedInput& TouchMoved(int finger, Vector2 position);
    ScriptedInput& TouchEnded(int finger, Vector2 position);
    ScriptedInput& TouchCanceled(int finger);
    // The script's controller; the first axis or button event connects it if needed.
    ScriptedInput& ControllerConnected(std::string name = "Scripted Controller");
    ScriptedInput& ControllerDisconnected();
    // "axis1".."axis28" and "button0".."button45" of the script's controller.
    ScriptedInput& Axis(std::string_view name, float value);
    ScriptedInput& Button(std::string_view name, bool down);
    ScriptedInput& Acceleration(const Vector3& g);

    // A timeline in JSON: an array of events, or an object whose "events" is one. Each event has
    // "frame" or "time", and "type" with its fields, e.g. {"frame": 3, "type": "keyDown", "key": "W"}.
    // Types: keyDown/keyUp (key), text (text), mouseMove (x, y), mouseButton (button, down),
    // scroll (x, y), touchBegan/touchMoved/touchEnded (finger, x, y), touchCanceled (finger),
    // controllerConnected (name), controllerDisconnected, axis (name, value), button (name, down),
    // acceleration (x, y, z). On an error, `error` tells what and where and the script is empty.
    static std::shared_ptr<ScriptedInput> FromJson(const nlohmann::json& timeline,
                                                   std::string* error = nullptr);
    // Reads a file; a missing or broken file logs an error and gives an empty script.
    static std::shared_ptr<ScriptedInput> LoadFile(const std::string& path);

    // Every event has been applied.
    bool finished() const { return next_ >= events_.size(); }
    size_t eventCount() const { return events_.size(); }

    void Poll() override;
    bool touchSupported() const override { return touchScreen_; }
    // Whether the script stands for a touch screen (it does unless told): a desktop has none.
    void SetTouchSupported(bool touchScreen) { touchScreen_ = touchScreen; }
    bool mousePresent() const override { return true; }

  private:
    enum class Type {
        KeyDown,
        KeyUp,
        Text,
        MouseMove,
        MouseButton,
        Scroll,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        ControllerConnected,
        ControllerDisconnected,
        Axis,
        Button,
        Acceleration,
    };
    struct Event {
        bool byTime = false;
        int64_t frame = 0;
        double time = 0;
        Type type = Type::KeyDown;
        int number = 0;  // key, button, finger, axis
        bool down = false;
        Vector3 value;
        std::string text;
        bool applied = false;
    };

    static Event Ev(Type type, int number = 0, bool down = false, Vector3 value = {}, std::string text = {});
    ScriptedInput& Add(Event e);
    bool Due(const Event& e) const;
    void Apply(const Event& e);
    int EnsureController();

    std::vector<Event> events_;
    bool touchScreen_ = true;
    size_t next_ = 0;  // events before this one are all applied
    bool cursorByTime_ = false;
    int64_t cursorFrame_ = 0;
    double cursorTime_ = 0;
    int controllerSlot_ = -1;
    std::vector<int> fingersDown_;
};

}  // namespace engine
