/*
 * Records device events on a timeline and replays them through InputFeed as frames or seconds
 * pass. The builder methods stamp each event with the current cursor, which AtFrame and AtTime
 * move, and append it to one list. Poll then applies whatever has come due, and Apply turns each
 * event into the matching InputFeed call. A timeline can also come from JSON, where a table of
 * actions calls the same builder methods, so both routes produce identical events. The script
 * remembers its controller slot and the fingers it holds down, because the destructor has to give
 * them back.
 */
#include "engine/input/script/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/NamedInput.h"

namespace engine {

ScriptedInput::~ScriptedInput() {
    // Fingers the script began but never ended are canceled here, since no later event could lift
    // them. The script's own address is the owner that tells its finger numbers from those of
    // other back ends.
    for (int finger : fingersDown_) InputFeed::TouchCanceled(this, finger);
    if (controllerSlot_ >= 0) InputFeed::ControllerDisconnected(controllerSlot_);
}

ScriptedInput& ScriptedInput::AtFrame(int64_t frame) {
    // The cursor stays put until it is moved again, so
    // AtFrame(1).KeyDown(KeyCode::W).KeyDown(KeyCode::A) places both presses at frame 1.
    cursorByTime_ = false;
    cursorFrame_ = frame;
    return *this;
}

ScriptedInput& ScriptedInput::AtTime(double seconds) {
    cursorByTime_ = true;
    cursorTime_ = seconds;
    return *this;
}

ScriptedInput::Event ScriptedInput::Ev(Type type, int number, bool down, Vector3 value, std::string text) {
    Event e;
    e.type = type;
    e.number = number;
    e.down = down;
    e.value = value;
    e.text = std::move(text);
    return e;
}

ScriptedInput& ScriptedInput::Add(Event e) {
    // Both cursor values are copied, but byTime decides which one Due reads; the other is ignored.
    e.byTime = cursorByTime_;
    e.frame = cursorFrame_;
    e.time = cursorTime_;
    events_.push_back(std::move(e));
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    return Add(Ev(Type::KeyDown, static_cast<int>(key)));
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    return Add(Ev(Type::KeyUp, static_cast<int>(key)));
}
ScriptedInput& ScriptedInput::Text(std::string utf8) {
    return Add(Ev(Type::Text, 0, false, Vector3(), std::move(utf8)));
}
ScriptedInput& ScriptedInput::MouseMove(Vector2 position) {
    return Add(Ev(Type::MouseMove, 0, false, Vector3(position)));
}
ScriptedInput& ScriptedInput::MouseButton(int button, bool down) {
    return Add(Ev(Type::MouseButton, button, down));
}
ScriptedInput& ScriptedInput::Scroll(Vector2 delta) {
    return Add(Ev(Type::Scroll, 0, false, Vector3(delta)));
}
ScriptedInput& ScriptedInput::TouchBegan(int finger, Vector2 position) {
    return Add(Ev(Type::TouchBegan, finger, false, Vector3(position)));
}
ScriptedInput& ScriptedInput::TouchMoved(int finger, Vector2 position) {
    return Add(Ev(Type::TouchMoved, finger, false, Vector3(position)));
}
ScriptedInput& ScriptedInput::TouchEnded(int finger, Vector2 position) {
    return Add(Ev(Type::TouchEnded, finger, false, Vector3(position)));
}
ScriptedInput& ScriptedInput::TouchCanceled(int finger) {
    return Add(Ev(Type::TouchCanceled, finger));
}
ScriptedInput& ScriptedInput::ControllerConnected(std::string name) {
    return Add(Ev(Type::ControllerConnected, 0, false, Vector3(), std::move(name)));
}
ScriptedInput& ScriptedInput::ControllerDisconnected() {
    return Add(Ev(Type::ControllerDisconnected));
}

ScriptedInput& ScriptedInput::Axis(std::string_view name, float value) {
    auto n = FindNamedInput(name);
    // The name is checked when the event is added, not when it is replayed. A bad name logs an
    // error and adds nothing, yet the chain goes on. A good one is stored as its 0-based index, so
    // "axis3" becomes 2.
    if (!n || n->kind != NamedInputKind::ControllerAxis) {
        Log::Errorf("[ScriptedInput] \"{}\" is not a controller axis (axis1..axis{})", name, kControllerAxes);
        return *this;
    }
    return Add(Ev(Type::Axis, n->index, false, Vector3(value, 0.0f, 0.0f)));
}

ScriptedInput& ScriptedInput::Button(std::string_view name, bool down) {
    auto n = FindNamedInput(name);
    if (!n || n->kind != NamedInputKind::ControllerButton) {
        Log::Errorf("[ScriptedInput] \"{}\" is not a controller button (button0..button{})", name,
                    kControllerButtons - 1);
        return *this;
    }
    return Add(Ev(Type::Button, n->index, down));
}

ScriptedInput& ScriptedInput::Acceleration(const Vector3& g) {
    return Add(Ev(Type::Acceleration, 0, false, g));
}

bool ScriptedInput::Due(const Event& e) const {
    // Both tests use >=, so an event whose moment has already passed still applies at the next
    // Poll. The small tolerance absorbs rounding in accumulated time: an event at 0.5 is due when
    // the clock reads 0.4999995.
    return e.byTime ? Time::unscaledTime() + 1e-6 >= e.time : Time::frameCount() >= e.frame;
}

int ScriptedInput::EnsureController() {
    // Once a disconnect event has reset the slot to -1, the next axis or button event connects a
    // controller again under this default name.
    if (controllerSlot_ < 0) controllerSlot_ = InputFeed::ControllerConnected("Scripted Controller");
    return controllerSlot_;
}

void ScriptedInput::Apply(const Event& e) {
    // Positions and scroll deltas travel in x and y of the event's Vector3; an axis value uses x
    // alone, and acceleration uses all three.
    const Vector2 p(e.value.x, e.value.y);
    switch (e.type) {
        case Type::KeyDown:
            InputFeed::KeyDown(static_cast<KeyCode>(e.number));
            break;
        case Type::KeyUp:
            InputFeed::KeyUp(static_cast<KeyCode>(e.number));
            break;
        case Type::Text:
            InputFeed::Text(e.text);
            break;
        case Type::MouseMove:
            InputFeed::MouseMoved(p);
            break;
        case Type::MouseButton:
            InputFeed::MouseButton(e.number, e.down);
            break;
        case Type::Scroll:
            InputFeed::MouseScrolled(p);
            break;
        case Type::TouchBegan:
            InputFeed::TouchDown(this, e.number, p);
            // A finger number is listed once even if the timeline begins it twice, so the
            // destructor cancels it a single time.
            if (std::find(fingersDown_.begin(), fingersDown_.end(), e.number) == fingersDown_.end()) {
                fingersDown_.push_back(e.number);
            }
            break;
        case Type::TouchMoved:
            InputFeed::TouchMoved(this, e.number, p);
            break;
        case Type::TouchEnded:
            InputFeed::TouchUp(this, e.number, p);
            std::erase(fingersDown_, e.number);
            break;
        case Type::TouchCanceled:
            InputFeed::TouchCanceled(this, e.number);
            std::erase(fingersDown_, e.number);
            break;
        case Type::ControllerConnected:
            // Ignored while the script already has a controller. If an earlier axis event
            // connected one under the default name, the name given here has no effect.
            if (controllerSlot_ < 0) controllerSlot_ = InputFeed::ControllerConnected(e.text);
            break;
        case Type::ControllerDisconnected:
            InputFeed::ControllerDisconnected(controllerSlot_);
            controllerSlot_ = -1;
            break;
        case Type::Axis:
            InputFeed::ControllerAxis(EnsureController(), e.number, e.value.x);
            break;
        case Type::Button:
            InputFeed::ControllerButton(EnsureController(), e.number, e.down);
            break;
        case Type::Acceleration:
            InputFeed::Acceleration(e.value);
            break;
    }
}

void ScriptedInput::Poll() {
    // Events may be added out of order, so the scan covers the whole tail instead of stopping at
    // the first one not yet due. With events at frames 10 and 2, the second applies at frame 2
    // while next_ stays 0; at frame 10 the first applies and next_ jumps to 2, which is when
    // finished() turns true.
    for (size_t i = next_; i < events_.size(); ++i) {
        Event& e = events_[i];
        if (e.applied || !Due(e)) continue;
        Apply(e);
        // Without this mark, an event behind one still waiting would be applied again on each
        // Poll.
        e.applied = true;
    }
    while (next_ < events_.size() && events_[next_].applied) ++next_;
}

namespace {

using Json = nlohmann::json;

Vector2 JsonXY(const Json& e) {
    // A missing coordinate counts as 0, but one of the wrong type throws and is reported as an
    // error in that event.
    return Vector2(e.value("x", 0.0f), e.value("y", 0.0f));
}

KeyCode JsonKey(const Json& e) {
    const std::string name = e.at("key").get<std::string>();
    KeyCode k = KeyCodeFromName(name);
    // None is how the lookup signals failure, so a timeline that names the key "None" is refused
    // too.
    if (k == KeyCode::None) throw std::runtime_error("unknown key \"" + name + "\"");
    return k;
}

std::string JsonControllerInput(const Json& e, NamedInputKind kind) {
    const std::string name = e.at("name").get<std::string>();
    auto n = FindNamedInput(name);
    // Axis and Button only log a bad name and drop the event. Throwing here first lets FromJson
    // report it and reject the timeline.
    if (!n || n->kind != kind) throw std::runtime_error("unknown controller input \"" + name + "\"");
    return name;
}

using JsonAction = void (*)(ScriptedInput&, const Json&);

const std::unordered_map<std::string_view, JsonAction>& JsonActions() {
    // The string_view keys point at string literals, so they stay valid as long as the table does.
    // Lambdas without captures convert to the plain function pointers stored here.
    static const std::unordered_map<std::string_view, JsonAction> actions = {
        {"keyDown", [](ScriptedInput& s, const Json& e) { s.KeyDown(JsonKey(e)); }},
        {"keyUp", [](ScriptedInput& s, const Json& e) { s.KeyUp(JsonKey(e)); }},
        {"text", [](ScriptedInput& s, const Json& e) { s.Text(e.at("text").get<std::string>()); }},
        {"mouseMove", [](ScriptedInput& s, const Json& e) { s.MouseMove(JsonXY(e)); }},
        {"mouseButton",
         [](ScriptedInput& s, const Json& e) {
             // Fields read with at() are required and throw when absent, while value() supplies a
             // default; leaving out "down" therefore means a press.
             s.MouseButton(e.at("button").get<int>(), e.value("down", true));
         }},
        {"scroll", [](ScriptedInput& s, const Json& e) { s.Scroll(JsonXY(e)); }},
        {"touchBegan",
         [](ScriptedInput& s, const Json& e) { s.TouchBegan(e.at("finger").get<int>(), JsonXY(e)); }},
        {"touchMoved",
         [](ScriptedInput& s, const Json& e) { s.TouchMoved(e.at("finger").get<int>(), JsonXY(e)); }},
        {"touchEnded",
         [](ScriptedInput& s, const Json& e) { s.TouchEnded(e.at("finger").get<int>(), JsonXY(e)); }},
        {"touchCanceled",
         [](ScriptedInput& s, const Json& e) { s.TouchCanceled(e.at("finger").get<int>()); }},
        {"controllerConnected",
         [](ScriptedInput& s, const Json& e) {
             s.ControllerConnected(e.value("name", std::string("Scripted Controller")));
         }},
        {"controllerDisconnected", [](ScriptedInput& s, const Json&) { s.ControllerDisconnected(); }},
        {"axis",
         [](ScriptedInput& s, const Json& e) {
             s.Axis(JsonControllerInput(e, NamedInputKind::ControllerAxis), e.at("value").get<float>());
         }},
        {"button",
         [](ScriptedInput& s, const Json& e) {
             s.Button(JsonControllerInput(e, NamedInputKind::ControllerButton), e.value("down", true));
         }},
        {"acceleration",
         [](ScriptedInput& s, const Json& e) {
             s.Acceleration({e.value("x", 0.0f), e.value("y", 0.0f), e.value("z", 0.0f)});
         }},
    };
    return actions;
}

// Reads one event into the script; throws (std::runtime_error or a json error) saying what is wrong.
void AddJsonEvent(ScriptedInput& script, const Json& e) {
    if (!e.is_object()) throw std::runtime_error("not an object");
    // When an event has both fields, "time" wins. The cursor has to move before the action below
    // runs, because Add stamps the event with it.
    if (e.contains("time")) {
        script.AtTime(e.at("time").get<double>());
    } else if (e.contains("frame")) {
        script.AtFrame(e.at("frame").get<int64_t>());
    } else {
        throw std::runtime_error("needs \"frame\" or \"time\"");
    }
    const std::string type = e.at("type").get<std::string>();
    auto it = JsonActions().find(type);
    if (it == JsonActions().end()) throw std::runtime_error("unknown type \"" + type + "\"");
    it->second(script, e);
}

}  // namespace

std::shared_ptr<ScriptedInput> ScriptedInput::FromJson(const nlohmann::json& timeline, std::string* error) {
    auto script = std::make_shared<ScriptedInput>();
    const nlohmann::json* events = &timeline;
    // The contains check must come first: operator[] on a const json object requires the key to
    // exist. An object without "events" falls through to the array check and is refused there.
    if (timeline.is_object() && timeline.contains("events")) events = &timeline["events"];
    if (!events->is_array()) {
        if (error) *error = "a timeline is an array of events";
        return script;
    }
    for (size_t i = 0; i < events->size(); ++i) {
        try {
            AddJsonEvent(*script, (*events)[i]);
        } catch (const std::exception& ex) {
            // The index counts from 0, so "event 2: ..." is the third entry. On success the error
            // string is left untouched, so callers who test it must pass in an empty one.
            if (error) *error = "event " + std::to_string(i) + ": " + ex.what();
            // Returns a new empty script, since the first one may already hold the events read
            // before the failure.
            return std::make_shared<ScriptedInput>();
        }
    }
    return script;
}

std::shared_ptr<ScriptedInput> ScriptedInput::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Errorf("[ScriptedInput] Cannot open \"{}\"; no scripted input", path);
        return std::make_shared<ScriptedInput>();
    }
    std::stringstream text;
    text << in.rdbuf();
    // The final false turns off exceptions, so malformed text yields a discarded value, which is
    // tested next.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Errorf("[ScriptedInput] \"{}\" is not valid JSON; no scripted input", path);
        return std::make_shared<ScriptedInput>();
    }
    std::string error;
    auto script = FromJson(json, &error);
    if (!error.empty()) Log::Errorf("[ScriptedInput] \"{}\": {}; no scripted input", path, error);
    return script;
}

}  // namespace engine
