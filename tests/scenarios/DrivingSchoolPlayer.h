#pragma once

// A player in the driving school, with the mouse on the screens: the licences screen's lesson and
// its confirmation, and in the level each lesson played on the HUD's controls where the help and the
// hint arrow point. Each step waits for what the player waits for on the screen (the help text, the
// control unlocked), so a lesson that never asks for an action fails here.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/UITouchListener.h"
#include "game/core/Settings.h"
#include "game/ui/framework/Modal.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/InteractableArea.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/core/FadeInOutManager.h"
#include "game/ui/jobs/UILicense.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/translator/LabelTexts.h"
#include "game/world/LevelManager.h"
#include "game/world/RecenterWorldManager.h"
#include "game/control/SteeringWheel.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/truck/PlayerDriveAssist.h"
#include "ScriptedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

class DrivingSchoolPlayer {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit DrivingSchoolPlayer(std::shared_ptr<engine::ScriptedInput> mouse) : mouse_(std::move(mouse)) {}

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }
    static bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (done()) return true;
            engine::PlayerLoop::RunFrame(kDt);
        }
        return done();
    }
    static engine::Vector2 CentreOf(engine::Component* c) {
        const auto corners = static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The mouse pressed on the middle of `c` for `held` frames, then let go.
    void Press(engine::Component* c, int held = 3) {
        const engine::Vector2 at = CentreOf(c);
        const int64_t now = engine::Time::frameCount();
        mouse_->AtFrame(now + 1).MouseMove(at);
        mouse_->AtFrame(now + 2).MouseButton(0, true);
        mouse_->AtFrame(now + 2 + held).MouseButton(0, false);
        Frames(held + 4);
    }

    // A key pressed for `held` frames, then let go.
    void Key(engine::KeyCode key, int held = 3) {
        const int64_t now = engine::Time::frameCount();
        mouse_->AtFrame(now + 1).KeyDown(key);
        mouse_->AtFrame(now + 1 + held).KeyUp(key);
        Frames(held + 4);
    }
    // A key held down until `done`, then let go.
    bool HoldKey(engine::KeyCode key, const std::function<bool()>& done, float limit) {
        mouse_->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        Frames(2);
        const bool ok = Until(done, limit);
        mouse_->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        Frames(3);
        return ok;
    }
    // The settings' choice of the touch controls (wheel, pedals and sticks on the screen).
    static void ChooseTouchControls() {
        if (game::Settings* settings = game::Settings::Existing())
            settings->controls.controllerMode = game::ControllerMode::Touch;
    }

    static game::UITutorial2* Runner() {
        game::CanvasManager* hud = game::CanvasManager::Existing();
        return hud ? hud->lessonRunner.get() : nullptr;
    }
    // The help panel's text as shown, empty while the panel is hidden.
    static std::string Help() {
        const game::UITutorial2* runner = Runner();
        if (!runner || !runner->helpPanel || !runner->helpPanel->activeInHierarchy()) return {};
        return runner->helpText->text();
    }
    // Waits until the help shows the text of `id` in the player's language (on the desktop, its
    // clicking and keys form where it has one).
    static bool UntilHelp(const char* id, float limit = 30.0f) {
        const std::string shown = game::UITutorial2::HelpIdFor(id);
        return Until([shown] { return !Help().empty() && game::LabelTexts::Resolve(Help()) == shown; }, limit);
    }
    // Waits until the help asks for `id` and `control` takes a press, then presses it.
    bool DoWhenAsked(const char* id, engine::Component* control, int held = 3) {
        if (!UntilHelp(id)) {
            ADD_FAILURE() << "the help never asked " << id << "; it shows \"" << Help() << "\"";
            return false;
        }
        game::UITutorial2* runner = Runner();
        // The arrow may come a moment after the help.
        if (!control || !Until([runner, control] { return runner->IsInteractable(control); }, 3.0f)) {
            ADD_FAILURE() << "the control asked for by " << id << " is locked";
            return false;
        }
        Press(control, held);
        return true;
    }

    // The licences screen's lesson `n`, and yes in the box that asks; true once the level is ready.
    bool TakeLesson(int n, const std::function<bool()>& levelReady) {
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen() || int(licences->lesson.size()) < n) {
            ADD_FAILURE() << "the licences screen is not up";
            return false;
        }
        game::UILesson* lesson = licences->lesson[size_t(n - 1)].get();
        Press(lesson->picture.get());
        game::Modal* box = game::Modal::Existing();
        if (!box || !box->IsShown()) {
            ADD_FAILURE() << "no box asks before the lesson";
            return false;
        }
        asked = box->lastText;
        std::vector<engine::Button*> buttons = box->Buttons();
        if (buttons.size() != 2u) {
            ADD_FAILURE() << "the box has " << buttons.size() << " buttons";
            return false;
        }
        Press(buttons[1]);  // "No" then "Yes"
        return Until(levelReady, 90.0f);
    }

    // Lesson 1 on the HUD: the engine button twice, then the switch panel's driver actions and
    // the engine switch there.
    bool PlayLessonOne() {
        game::UITutorial2* runner = Runner();
        if (!runner) {
            ADD_FAILURE() << "no lesson runner in the HUD";
            return false;
        }
        return DoWhenAsked("tut_1_press_engine_button", runner->btnEngineOn.get()) &&
               DoWhenAsked("tut_1_press_engine_button_again", runner->btnEngineOn.get()) &&
               UntilHelp("tut_1_good_lets_turn_off") &&
               DoWhenAsked("tut_1_open_driver_actions", runner->btnTruckSystems.get()) &&
               DoWhenAsked("tut_1_press_engine_button_top_bar", runner->btnEngineOff.get()) &&
               UntilHelp("tut_1_finish");
    }

    // Holds the mouse on an on-screen stick pushed `push` of its width (x right, y up) until `done`.
    bool HoldStick(engine::Component* stick, engine::Vector2 push, const std::function<bool()>& done, float limit) {
        if (!stick) return false;
        const auto corners = static_cast<engine::RectTransform*>(stick->transform())->GetWorldCorners();
        const float width = corners[2].x - corners[0].x;
        const engine::Vector2 at = CentreOf(stick);
        const engine::Vector2 to{at.x + push.x * width, at.y + push.y * width};
        const int64_t now = engine::Time::frameCount();
        mouse_->AtFrame(now + 1).MouseMove(at);
        mouse_->AtFrame(now + 2).MouseButton(0, true);
        mouse_->AtFrame(now + 3).MouseMove({(at.x + to.x) * 0.5f, (at.y + to.y) * 0.5f});
        mouse_->AtFrame(now + 4).MouseMove(to);
        Frames(5);
        const bool ok = Until(done, limit);
        mouse_->AtFrame(engine::Time::frameCount() + 1).MouseButton(0, false);
        Frames(3);
        return ok;
    }

    // The mouse pressed in the middle of the screen and dragged `dxPerFrame` pixels a frame
    // sideways until `done`, then let go.
    bool DragInTheMiddle(float dxPerFrame, const std::function<bool()>& done, float limit) {
        engine::Vector2 at = CentreOf(Runner());
        int64_t frame = engine::Time::frameCount();
        mouse_->AtFrame(++frame).MouseMove(at);
        mouse_->AtFrame(++frame).MouseButton(0, true);
        Frames(2);
        bool ok = false;
        for (int i = 0; i < int(limit / kDt) && !(ok = done()); ++i) {
            at.x += dxPerFrame;
            mouse_->AtFrame(engine::Time::frameCount() + 1).MouseMove(at);
            Frames(1);
        }
        mouse_->AtFrame(engine::Time::frameCount() + 1).MouseButton(0, false);
        Frames(3);
        return ok;
    }
    // Two quick presses in the middle of the screen.
    void DoublePressInTheMiddle() {
        const engine::Vector2 at = CentreOf(Runner());
        const int64_t now = engine::Time::frameCount();
        mouse_->AtFrame(now + 1).MouseMove(at);
        mouse_->AtFrame(now + 2).MouseButton(0, true);
        mouse_->AtFrame(now + 4).MouseButton(0, false);
        mouse_->AtFrame(now + 7).MouseButton(0, true);
        mouse_->AtFrame(now + 9).MouseButton(0, false);
        Frames(12);
    }
    // Presses `control` once the lesson has unlocked it.
    bool PressWhenOpen(engine::Component* control, const char* what) {
        game::UITutorial2* runner = Runner();
        if (!control || !Until([runner, control] { return runner->IsInteractable(control); }, 30.0f)) {
            ADD_FAILURE() << what << " was never unlocked";
            return false;
        }
        Press(control);
        return true;
    }

    // Lesson 2 on the camera: a look left by a drag, a double press to recentre, a look right to the
    // mirror, the mirror's and the dashboard's views there and back, and out and in by the camera
    // button. `atTheMirror` runs when the fixed arrow first points at the mirror's button.
    bool PlayLessonTwo(const std::function<void()>& atTheMirror = {}) {
        game::UITutorial2* runner = Runner();
        if (!runner || !runner->falseRendererLeft || !runner->btnRightMirror || !runner->btnSwitchCam) {
            ADD_FAILURE() << "no runner, no marks to look for or no view buttons";
            return false;
        }
        const auto view = [] { return game::CameraManager::Existing()->currentCamIndex; };
        if (!UntilHelp("tut_2_press_middle_screen_and_drag") ||
            !DragInTheMiddle(-6.0f, [] { return Help().empty(); }, 10.0f)) {
            ADD_FAILURE() << "a look to the left never ended the step";
            return false;
        }
        if (!UntilHelp("tut_2_double_press_to_center")) return false;
        Frames(10);
        DoublePressInTheMiddle();
        if (!UntilHelp("tut_2_turn_head_right") ||
            !DragInTheMiddle(6.0f, [] { return Help().empty(); }, 15.0f)) {
            ADD_FAILURE() << "a look to the right never brought the mirror into view";
            return false;
        }
        if (!UntilHelp("tut_2_press_mirror_to_zoom")) return Failed("no help for the mirror");
        if (!Until([runner] { return runner->arrowMirror->gameObject()->activeInHierarchy(); }, 5.0f))
            return Failed("no arrow at the mirror's button");
        if (atTheMirror) atTheMirror();
        // Each view's button, pressed in and out again.
        const struct {
            const char* in;
            const char* back;
            engine::Component* button;
            int view;
        } views[] = {
            {"tut_2_press_mirror_to_zoom", "tut_2_press_mirror_again_to_view_front", runner->btnRightMirror.get(),
             game::CameraManager::kRightMirror},
            {"tut_2_press_any_gauge_dashboard", "tut_2_press_any_gauge_dashboard_again", runner->btnTablero.get(),
             game::CameraManager::kDashboard},
        };
        for (const auto& v : views) {
            if (!UntilHelp(v.in) || !PressWhenOpen(v.button, v.in) ||
                !Until([&] { return view() == v.view; }, 3.0f))
                return Failed(v.in);
            if (!UntilHelp(v.back) || !PressWhenOpen(v.button, v.back) ||
                !Until([&] { return view() == game::CameraManager::kCockpit; }, 3.0f))
                return Failed(v.back);
        }
        if (!DoWhenAsked("tut_2_press_external_camera", runner->btnSwitchCam.get()) ||
            !Until([view] { return view() == game::CameraManager::kOutside; }, 3.0f))
            return Failed("the camera button did not take the view outside");
        if (!DoWhenAsked("tut_2_press_camera_to_enter_truck", runner->btnSwitchCam.get()) ||
            !Until([view] { return view() == game::CameraManager::kCockpit; }, 3.0f))
            return Failed("the camera button did not bring the view back in");
        return UntilHelp("tut_2_finish");
    }
    static bool Failed(const std::string& what) {
        ADD_FAILURE() << what << "; the help shows \"" << Help() << "\"";
        return false;
    }

    // Waits for the hint arrow that points at `what`.
    static bool UntilArrow(const char* what) {
        game::UITutorial2* runner = Runner();
        if (Until([runner] { return runner->arrow->gameObject()->activeInHierarchy(); }, 5.0f)) return true;
        ADD_FAILURE() << "no arrow at " << what;
        return false;
    }

    // Degrees the walker must turn to face `target`, positive to his right.
    static float TurnTowards(const game::FirstPersonController& walker, const engine::Vector3& target) {
        const engine::Vector3 f = walker.transform()->forward();
        const engine::Vector3 d = target - walker.transform()->position();
        const float cross = f.z * d.x - f.x * d.z;
        const float dot = f.x * d.x + f.z * d.z;
        return std::atan2(cross, dot) * 57.29578f;
    }

    // On foot round the truck by `via` (points in the truck's own frame, each reached within 1 m),
    // then to `target` until `arrived`; `walk` takes each leg (on the keys or by a finger).
    using WalkLeg = std::function<bool(const engine::Vector3&, const std::function<bool()>&, float)>;
    static bool WalkRound(const engine::Transform& walker, const engine::Transform& truck,
                          const std::vector<engine::Vector3>& via, const engine::Vector3& target,
                          const std::function<bool()>& arrived, const WalkLeg& walk) {
        for (const engine::Vector3& local : via) {
            const engine::Vector3 at = truck.TransformPoint(local);
            const auto near = [&walker, at] {
                engine::Vector3 d = walker.position() - at;
                d.y = 0;
                return d.magnitude() < 1.0f;
            };
            if (!walk(at, near, 30.0f)) return false;
        }
        return walk(target, arrived, 40.0f);
    }

    // On foot to `target` with the two sticks as a player does: turn with the right one until
    // facing it, walk with the left one, until `arrived`; `push` works a stick (by the mouse or a finger).
    using StickPush = std::function<bool(engine::Component*, engine::Vector2, const std::function<bool()>&, float)>;
    bool WalkWith(game::UITutorial2& runner, const engine::Vector3& target, const std::function<bool()>& arrived,
                  float limit, const StickPush& push) {
        game::FirstPersonController* walker = runner.fpController.get();
        if (!walker) return false;
        for (int i = 0; i < int(limit / 1.5f) && !arrived(); ++i) {
            const float turn = TurnTowards(*walker, target);
            if (std::abs(turn) > 10.0f)
                push(runner.stickRight.get(), {turn > 0 ? 0.4f : -0.4f, 0.0f},
                     [&] { return std::abs(TurnTowards(*walker, target)) < 4.0f; }, 5.0f);
            else
                push(runner.stickLeft.get(), {0.0f, 0.9f},
                     [&] { return arrived() || std::abs(TurnTowards(*walker, target)) > 20.0f; }, 1.5f);
        }
        return arrived();
    }
    bool WalkTo(game::UITutorial2& runner, const engine::Vector3& target, const std::function<bool()>& arrived,
                float limit) {
        return WalkWith(runner, target, arrived, limit, [this](engine::Component* stick, engine::Vector2 push,
                                                               const std::function<bool()>& done, float seconds) {
            return HoldStick(stick, push, done, seconds);
        });
    }

    // On foot to `target` on the desktop's keys: the arrow keys turn until facing it, W walks, until
    // `arrived`.
    bool WalkToOnKeys(game::FirstPersonController& walker, const engine::Vector3& target,
                      const std::function<bool()>& arrived, float limit) {
        for (int i = 0; i < int(limit / 1.5f) && !arrived(); ++i) {
            const float turn = TurnTowards(walker, target);
            if (std::abs(turn) > 10.0f)
                HoldKey(turn > 0 ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow,
                        [&] { return std::abs(TurnTowards(walker, target)) < 4.0f; }, 5.0f);
            else
                HoldKey(engine::KeyCode::W,
                        [&] { return arrived() || std::abs(TurnTowards(walker, target)) > 20.0f; }, 1.5f);
        }
        return arrived();
    }

    // Lesson 3 on foot: out by the walk button, 13 m away on the left stick, a look round on the
    // right one, back to the door's marker and in by the button shown there. `atTheSticks` runs
    // when the help first points at the left stick.
    bool PlayLessonThree(const std::function<void()>& atTheSticks = {}) {
        game::UITutorial2* runner = Runner();
        if (!runner || !runner->fpController || !runner->doorArea) {
            ADD_FAILURE() << "no lesson runner, walker or door area";
            return false;
        }
        game::FirstPersonController* walker = runner->fpController.get();
        if (!DoWhenAsked("tut_3_press_walk_mode", runner->btnDescenderCamion.get())) return false;
        if (!Until([walker] { return walker->isActive; }, 5.0f)) {
            ADD_FAILURE() << "the walk button left the driver in the cab";
            return false;
        }
        if (!UntilHelp("tut_3_use_left_stick")) return false;
        if (!UntilArrow("the left stick")) return false;
        if (atTheSticks) atTheSticks();
        const auto farEnough = [walker] {
            const engine::Vector3 truck = game::LevelManager::Existing()->currentVehicle->transform()->position();
            return engine::Vector3::Distance(walker->transform()->position(), truck) >= 13.0f;
        };
        if (!HoldStick(runner->stickLeft.get(), {0.0f, 0.9f}, [] { return Help().empty(); }, 40.0f) ||
            !farEnough()) {
            ADD_FAILURE() << "walking away on the left stick never ended the step";
            return false;
        }
        if (!UntilHelp("tut_3_use_right_stick")) return false;
        if (!UntilArrow("the right stick")) return false;
        const auto arrowGone = [runner] { return !runner->arrow->gameObject()->activeInHierarchy(); };
        if (!HoldStick(runner->stickRight.get(), {0.3f, 0.5f}, arrowGone, 10.0f)) {
            ADD_FAILURE() << "looking round on the right stick never ended the step";
            return false;
        }
        if (!UntilHelp("tut_3_walk_next_to_door")) return false;
        // A nudge at the edge of the door's area may take the way in away again: then back to it.
        engine::Component* enter = runner->btnSubirCamion.get();
        for (int attempt = 0; attempt < 4 && walker->isActive; ++attempt) {
            if (!WalkTo(*runner, runner->doorArea->transform()->position(),
                        [enter] { return enter && enter->gameObject()->activeInHierarchy(); }, 90.0f)) {
                ADD_FAILURE() << "never reached the door";
                return false;
            }
            if (UntilHelp("tut_3_press_driving_mode", 5.0f) &&
                Until([runner, enter] { return runner->IsInteractable(enter); }, 3.0f) &&
                enter->gameObject()->activeInHierarchy())
                Press(enter);
            Frames(10);
        }
        return !walker->isActive && UntilHelp("tut_3_finish");
    }

    // ---- Driving by touch: one finger on the on-screen wheel, one on each pedal. -----------------

    enum Finger { kWheel = 1, kThrottle = 2, kBrake = 3, kTap = 4, kStick = 5 };
    static game::Vehicle* Truck() { return game::LevelManager::Existing()->currentVehicle.get(); }
    static engine::Vector3 Map(const engine::Vector3& world) {
        const auto* recenter = game::RecenterWorldManager::Existing();
        return recenter ? world + recenter->virtualTruckPosition : world;
    }
    static engine::Vector3 World(const engine::Vector3& map) {
        const auto* recenter = game::RecenterWorldManager::Existing();
        return recenter ? map - recenter->virtualTruckPosition : map;
    }
    static game::SteeringWheel* Wheel() {
        game::CanvasManager* hud = game::CanvasManager::Existing();
        return hud && hud->btnSteerWheel ? hud->btnSteerWheel->GetComponent<game::SteeringWheel>() : nullptr;
    }
    // A finger down on, moved to or lifted from `at` in the next frame.
    void Touch(int finger, engine::Vector2 at, int phase) {
        auto& frame = mouse_->AtFrame(engine::Time::frameCount() + 1);
        if (phase < 0) frame.TouchBegan(finger, at);
        else if (phase == 0) frame.TouchMoved(finger, at);
        else frame.TouchEnded(finger, at);
    }
    // Holds a pedal down or lets it go.
    void Pedal(int finger, engine::Component* pedal, bool down) {
        bool& held = finger == kThrottle ? throttleHeld_ : brakeHeld_;
        if (held == down || !pedal) return;
        Touch(finger, CentreOf(pedal), down ? -1 : 1);
        held = down;
    }
    // Two quick presses of a pedal, kept down after the second.
    void DoublePress(int finger, engine::Component* pedal) {
        Pedal(finger, pedal, false);
        Frames(2);
        Pedal(finger, pedal, true);
        Frames(3);
        Pedal(finger, pedal, false);
        Frames(3);
        Pedal(finger, pedal, true);
        Frames(2);
    }
    // The wheel turned to `degrees` (clockwise) by a finger held on it, a little a frame.
    static constexpr float kGrip = 90.0f;
    void SteerTo(float degrees) {
        game::SteeringWheel* wheel = Wheel();
        if (!wheel) return;
        const engine::Vector2 c = CentreOf(wheel);
        const auto at = [&](float a, float r) {
            const float rad = a * 3.14159265f / 180.0f;
            return engine::Vector2{c.x + r * std::sin(rad), c.y + r * std::cos(rad)};
        };
        // Taken by the hub, where the face always answers a press, then turned a little further out.
        const float grip = game::SteeringWheel::kDeadRadius * 0.5f;
        const float turnAt = game::SteeringWheel::kDeadRadius * 2.5f;
        // The hand stays on the right half; at its top or bottom it lets go and takes the wheel again.
        const float turn = std::clamp(degrees - wheel->wheelAngle, -15.0f, 15.0f);
        if (wheelHeld_ && (wheelAngle_ + turn < 20.0f || wheelAngle_ + turn > 160.0f)) {
            Touch(kWheel, at(wheelAngle_, turnAt), 1);
            wheelHeld_ = false;
            return;
        }
        if (!wheelHeld_) {
            wheelAngle_ = kGrip;
            Touch(kWheel, at(kGrip, grip), -1);
            wheelHeld_ = true;
            return;
        }
        wheelAngle_ += turn;
        Touch(kWheel, at(wheelAngle_, turnAt), 0);
    }
    void LetGoOfEverything() {
        game::CanvasManager* hud = game::CanvasManager::Existing();
        Pedal(kThrottle, hud->btnThrottle.get() ? hud->btnThrottle->transform() : nullptr, false);
        Pedal(kBrake, hud->btnBrake.get() ? hud->btnBrake->transform() : nullptr, false);
        if (wheelHeld_) {
            Touch(kWheel, CentreOf(Wheel()), 1);
            wheelHeld_ = false;
        }
        Frames(3);
    }
    // A tap of a finger on `control`.
    void Tap(engine::Component* control, int held = 3) {
        Touch(kTap, CentreOf(control), -1);
        Frames(held);
        Touch(kTap, CentreOf(control), 1);
        Frames(3);
    }

    // ---- On foot by touch: a finger on a stick, a tap on a thing in the world. -------------------

    // A finger on a stick pushed `push` of its width (x right, y up), held until `done`.
    bool TouchStick(engine::Component* stick, engine::Vector2 push, const std::function<bool()>& done, float limit) {
        if (!stick) return false;
        const auto corners = static_cast<engine::RectTransform*>(stick->transform())->GetWorldCorners();
        const float width = corners[2].x - corners[0].x;
        const engine::Vector2 at = CentreOf(stick);
        const engine::Vector2 to{at.x + push.x * width, at.y + push.y * width};
        Touch(kStick, at, -1);
        Frames(1);
        Touch(kStick, {(at.x + to.x) * 0.5f, (at.y + to.y) * 0.5f}, 0);
        Frames(1);
        Touch(kStick, to, 0);
        Frames(1);
        const bool ok = Until(done, limit);
        Touch(kStick, to, 1);
        Frames(3);
        return ok;
    }
    // On foot to `target` by the sticks under a finger: the right one turns until facing it, the
    // left one walks, until `arrived`.
    bool WalkToByTouch(game::UITutorial2& runner, const engine::Vector3& target, const std::function<bool()>& arrived,
                       float limit) {
        return WalkWith(runner, target, arrived, limit, [this](engine::Component* stick, engine::Vector2 push,
                                                               const std::function<bool()>& done, float seconds) {
            return TouchStick(stick, push, done, seconds);
        });
    }
    // Turned and tilted on the right stick until `target` stands in the middle of the view.
    void LookAtByTouch(game::UITutorial2& runner, const engine::Vector3& target) {
        game::FirstPersonController* walker = runner.fpController.get();
        for (int i = 0; i < 6 && walker && std::abs(TurnTowards(*walker, target)) > 6.0f; ++i) {
            const float turn = TurnTowards(*walker, target);
            TouchStick(runner.stickRight.get(), {turn > 0 ? 0.25f : -0.25f, 0.0f},
                       [&] { return std::abs(TurnTowards(*walker, target)) < 3.0f; }, 5.0f);
        }
        const auto height = [&target] {
            engine::Camera* camera = engine::Camera::main();
            const engine::Vector3 p = camera ? camera->WorldToScreenPoint(target) : engine::Vector3();
            return p.y / float(engine::Screen::height());
        };
        const auto middle = [&] { return height() > 0.33f && height() < 0.66f; };
        // The stick's y pitches the head the other way: up on the stick looks up.
        for (int i = 0; i < 4 && !middle(); ++i)
            TouchStick(runner.stickRight.get(), {0.0f, height() < 0.33f ? -0.25f : 0.25f}, middle, 3.0f);
    }
    // A tap of a finger on `world` where it shows on the screen; false when it is off the screen.
    bool TapWorld(const engine::Vector3& world) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0 || p.x <= 0 || p.y <= 0 || p.x >= float(engine::Screen::width()) ||
            p.y >= float(engine::Screen::height()))
            return false;
        Touch(kTap, {p.x, p.y}, -1);
        Frames(3);
        Touch(kTap, {p.x, p.y}, 1);
        Frames(3);
        return true;
    }

    // One frame along the map path: the wheel by pure pursuit, the pedals towards `kmh` (left as
    // they are held when `kmh` is negative), backing along the reverse path when `reverse`.
    void DriveFrame(ScriptedDriver& driver, game::ScriptedTruckInput& plan, float kmh, bool reverse) {
        game::Vehicle* truck = Truck();
        game::CanvasManager* hud = game::CanvasManager::Existing();
        driver.cruiseKmh = kmh;
        driver.Step();
        float steer = plan.held.steerInput;
        if (reverse) steer = ReverseSteer();
        game::SteeringWheel* wheel = Wheel();
        SteerTo(steer * (wheel ? wheel->maximumSteeringAngle : 200.0f));
        const float speed = truck->kmhRigidbody;
        if (kmh >= 0) {
            Pedal(kThrottle, hud->btnThrottle->transform(), speed < kmh - 0.5f);
            Pedal(kBrake, hud->btnBrake->transform(), speed > kmh + 3.0f);
        }
        Frames(1);
    }
    // Backing: the rear axle aims at a point on the path behind, as a driver looking back steers.
    float ReverseSteer() const { return ReverseSteer(reversePath_); }
    static float ReverseSteer(const std::vector<engine::Vector3>& path) {
        game::Vehicle* truck = Truck();
        const engine::Vector3 fwd = Flat(truck->transform()->forward()).normalized();
        const engine::Vector3 rear = Flat(Map(truck->transform()->position())) - fwd * 4.0f;
        // The nearest path point still behind, a few metres on.
        engine::Vector3 aim = path.back();
        for (const engine::Vector3& p : path)
            if (engine::Vector3::Dot(Flat(p) - rear, fwd * -1.0f) > 5.0f) {
                aim = p;
                break;
            }
        const engine::Vector3 to = Flat(aim) - rear;
        const float alpha = engine::Vector3::SignedAngle(fwd * -1.0f, to, engine::Vector3::up()) * 3.14159265f / 180.0f;
        const float steer = std::atan(2.0f * 4.0f * std::sin(alpha) / std::max(to.magnitude(), 1.0f)) * 57.3f;
        return std::clamp(-steer / float(truck->chasis.maxSteerAngle), -1.0f, 1.0f);
    }
    static engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0, v.z}; }

    // Lesson 7 on the road by touch: out of the home's drive backwards onto the street, along it
    // to 15 km/h, red by a double press, eased off; 50 km/h, the brake's double press to a stop;
    // the telemetry's three pages by taps, and the cruise control held on at 40 km/h.
    bool PlayLessonSeven(const std::function<void()>& atTheTelemetry = {}) {
        game::UITutorial2* runner = Runner();
        game::CanvasManager* hud = game::CanvasManager::Existing();
        game::Vehicle* truck = Truck();
        if (!runner || !hud || !truck || !Wheel()) return Failed("no runner, HUD, truck or wheel");
        game::PlayerDriveAssist* assist = truck->playerDriveAssist.get();
        engine::Component* throttle = hud->btnThrottle->transform();
        engine::Component* brake = hud->btnBrake->transform();
        if (!UntilHelp("tut_7_drive_to_street", 60.0f)) return Failed("no help to drive to the street");
        if (!PressWhenOpen(runner->btnEngineOn.get(), "the engine button")) return false;
        Frames(60);
        Press(runner->btnEngineOn.get());
        if (!Until([truck] { return truck->engine.isOn; }, 10.0f)) return Failed("the engine never ran");
        // Out of the drive backwards, the rear swung west onto the street's eastbound lane.
        if (!PressWhenOpen(runner->btnAutoGearboxR.get(), "reverse")) return false;
        Frames(10);
        reversePath_ = kOutOfTheDrive;
        auto plan = std::make_shared<game::ScriptedTruckInput>();
        ScriptedDriver driver(*truck, plan, [](const engine::Vector3& p) { return World(p); });
        driver.SetPath({{130, 0, 178}, {360, 0, 178}});
        const auto onStreet = [] { return OnTheStreet(); };
        for (int i = 0; i < 60 * 90 && !onStreet(); ++i) DriveFrame(driver, *plan, 6.0f, true);
        if (!onStreet()) return Failed("never backed out onto the street: " + Where());
        Pedal(kThrottle, throttle, false);
        Pedal(kBrake, brake, true);
        SteerTo(0);
        Until([truck] { return truck->kmhRigidbody < 0.05f; }, 10.0f);
        Pedal(kBrake, brake, false);
        LetGoOfEverything();
        if (!PressWhenOpen(runner->btnAutoGearboxD.get(), "drive")) return false;
        Frames(10);

        const auto driveUntil = [&](float kmh, const std::function<bool()>& done, float limit) {
            for (int i = 0; i < int(limit / kDt); ++i) {
                if (done()) return true;
                DriveFrame(driver, *plan, kmh, false);
            }
            return done();
        };
        const auto helpIs = [](const char* id) {
            return [shown = std::string(game::UITutorial2::HelpIdFor(id))] {
                return !Help().empty() && game::LabelTexts::Resolve(Help()) == shown;
            };
        };
        if (!driveUntil(20.0f, helpIs("tut_7_double_press_accelerator"), 60.0f)) return Failed("15 km/h: " + Where());
        DoublePress(kThrottle, throttle);
        if (!driveUntil(-1.0f, helpIs("tut_7_red_mode_info"), 10.0f)) return Failed("red by a double press: " + Where());
        Pedal(kThrottle, throttle, false);
        if (!driveUntil(0.0f, helpIs("tut_7_press_brake_exit_red_mode"), 20.0f))
            return Failed("red held while braking: " + Where());
        if (assist->selectedDrivingMode != 1) return Failed("red left while it was held");
        Pedal(kBrake, brake, false);
        if (!driveUntil(0.0f, helpIs("tut_7_accelerate_to_50_km"), 30.0f)) return Failed("eased off: " + Where());
        DoublePress(kThrottle, throttle);
        if (!driveUntil(-1.0f, helpIs("tut_7_double_press_brake"), 40.0f)) return Failed("50 km/h: " + Where());
        Pedal(kThrottle, throttle, false);
        DoublePress(kBrake, brake);
        if (!driveUntil(-1.0f, helpIs("tut_7_let_see_telemetry"), 20.0f)) return Failed("the red brake: " + Where());
        stoppedAt = Map(truck->transform()->position());
        Pedal(kBrake, brake, true);

        // The telemetry's pages, a tap each where the arrow points.
        if (atTheTelemetry && UntilHelp("tut_7_telemetry_info")) {
            Until([runner] { return runner->arrow->gameObject()->activeInHierarchy(); }, 10.0f);
            atTheTelemetry();
        }
        for (const char* page : {"tut_7_telemetry_info", "tut_7_telemetry_consumption", "tut_7_telemetry_press_again"}) {
            if (!UntilHelp(page)) return Failed(page);
            if (!Until([runner] { return runner->IsInteractable(runner->btnTelemetry.get()); }, 10.0f))
                return Failed(std::string("the telemetry locked at ") + page);
            Tap(runner->btnTelemetry.get());
        }
        if (!UntilHelp("tut_7_accelerate_40_and_hold_telemetry", 30.0f)) return Failed("no cruise control's help");
        Pedal(kBrake, brake, false);
        // The street's end is near: round on the verge and back west along it.
        const engine::Vector3 from = Map(truck->transform()->position());
        driver.SetPath(RoundAtTheStreetsEnd(from));
        const auto westward = [] { return WestOnTheStreet(); };
        if (!driveUntil(12.0f, westward, 60.0f)) return Failed("round at the street's end: " + Where());
        DoublePress(kThrottle, throttle);
        if (!driveUntil(-1.0f, [truck] { return truck->kmhRigidbody >= 42.0f; }, 40.0f))
            return Failed("40 km/h: " + Where());
        Touch(kTap, CentreOf(runner->btnTelemetry.get()), -1);
        const bool cruising = driveUntil(-1.0f, [assist] { return assist->isCruiseControlOn; }, 4.0f);
        Touch(kTap, CentreOf(runner->btnTelemetry.get()), 1);
        if (!cruising) return Failed("the held telemetry never set the cruise control: " + Where());
        Pedal(kThrottle, throttle, false);
        const bool finished = driveUntil(0.0f, helpIs("tut_7_finish"), 10.0f);
        LetGoOfEverything();
        return finished || Failed("no end of the lesson");
    }
    static std::string Where() {
        const game::Vehicle* truck = Truck();
        const engine::Vector3 at = Map(truck->transform()->position());
        const engine::Vector3 f = truck->transform()->forward();
        return "truck at " + std::to_string(at.x) + " " + std::to_string(at.z) + " facing " + std::to_string(f.x) +
               " " + std::to_string(f.z) + ", " + std::to_string(truck->kmhRigidbody) + " km/h; help \"" + Help() +
               "\"";
    }

    // Map points the truck's rear backs along out of the home's drive onto the street's eastbound lane.
    static inline const std::vector<engine::Vector3> kOutOfTheDrive{
        {115, 0, 228}, {119, 0, 218}, {120, 0, 206}, {119, 0, 194}, {115, 0, 186},
        {108, 0, 180}, {100, 0, 178}, {90, 0, 177.5f}};
    // Map points round on the verge from `from` near the street's east end, and back west along it.
    static std::vector<engine::Vector3> RoundAtTheStreetsEnd(const engine::Vector3& from) {
        return {from + engine::Vector3(6, 0, 1),   from + engine::Vector3(11, 0, 5), from + engine::Vector3(12, 0, 12),
                from + engine::Vector3(7, 0, 18),  from + engine::Vector3(0, 0, 19), from + engine::Vector3(-6, 0, 15),
                from + engine::Vector3(-10, 0, 8), from + engine::Vector3(-16, 0, 4), {from.x - 30, 0, 181.5f},
                {130, 0, 181.5f}};
    }
    static bool WestOnTheStreet() {
        const game::Vehicle* truck = Truck();
        const engine::Vector3 at = Map(truck->transform()->position());
        return truck->transform()->forward().x < -0.95f && at.z < 184.0f;
    }
    // On the street, heading east.
    static bool OnTheStreet() {
        const game::Vehicle* truck = Truck();
        const engine::Vector3 at = Map(truck->transform()->position());
        return at.z < 182.0f && truck->transform()->forward().x > 0.9f;
    }

    engine::Vector3 stoppedAt;  // map point where the red brake stopped the truck
    std::string asked;  // what the box asked before the lesson

  private:
    std::shared_ptr<engine::ScriptedInput> mouse_;
    bool throttleHeld_ = false, brakeHeld_ = false, wheelHeld_ = false;
    float wheelAngle_ = 0;  // degrees clockwise from the top where the finger holds the wheel
    std::vector<engine::Vector3> reversePath_;  // map points the rear backs along
};
