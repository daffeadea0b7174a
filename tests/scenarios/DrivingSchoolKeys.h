#pragma once

// The driving school at the desktop's keys and mouse: the truck driven along a map path with W, S,
// A and D (forwards by the scripted driver, backwards aiming the rear along a path), and the mouse
// held on a thing in the world the walker looks at.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DrivingSchoolPlayer.h"
#include "KeyboardDriver.h"
#include "ScriptedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

class DrivingSchoolKeys {
  public:
    using V3 = engine::Vector3;

    DrivingSchoolKeys(DrivingSchoolPlayer& school, std::shared_ptr<engine::ScriptedInput> input)
        : school_(school), input_(std::move(input)) {}

    static game::Vehicle* Truck() { return DrivingSchoolPlayer::Truck(); }

    // Forwards along `mapPath` at up to `kmh` until `done` (or its end, stopped there).
    bool Drive(const std::vector<V3>& mapPath, float kmh, const std::function<bool()>& done, float limit) {
        auto plan = std::make_shared<game::ScriptedTruckInput>();
        ScriptedDriver driver(*Truck(), plan, [](const V3& p) { return DrivingSchoolPlayer::World(p); });
        driver.cruiseKmh = driver.bendKmh = kmh;
        driver.SetPath(mapPath);
        KeyboardDriver keys(plan, input_);
        for (int i = 0; i < int(limit / DrivingSchoolPlayer::kDt); ++i) {
            if (done()) return true;
            if (driver.Arrived()) driver.Hold();
            else driver.Step();
            DrivingSchoolPlayer::Frames(1);
        }
        return done();
    }

    // Backwards with the rear aimed along `mapPath` at walking pace until `done`.
    bool Reverse(const std::vector<V3>& mapPath, const std::function<bool()>& done, float limit) {
        auto plan = std::make_shared<game::ScriptedTruckInput>();
        KeyboardDriver keys(plan, input_);
        for (int i = 0; i < int(limit / DrivingSchoolPlayer::kDt); ++i) {
            if (done()) return true;
            const float speed = Truck()->kmhRigidbody;
            plan->held.steerInput = ReverseSteer(mapPath);
            plan->held.throttleInput = speed < 5.0f ? 1.0f : 0.0f;
            plan->held.brakeInput = speed > 8.0f ? 1.0f : 0.0f;
            DrivingSchoolPlayer::Frames(1);
        }
        return done();
    }

    // The brake key held until the truck stands.
    bool StopHere() { return school_.HoldKey(engine::KeyCode::S, [] { return Truck()->kmhRigidbody < 0.01f; }, 15.0f); }

    // The walker turned with the arrow keys until `target` stands within `degrees` of his view's middle.
    void Face(game::FirstPersonController& walker, const V3& target, float degrees = 6.0f) {
        for (int i = 0; i < 6; ++i) {
            const float turn = DrivingSchoolPlayer::TurnTowards(walker, target);
            if (std::abs(turn) <= degrees) return;
            school_.HoldKey(turn > 0 ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow,
                            [&] { return std::abs(DrivingSchoolPlayer::TurnTowards(walker, target)) < degrees * 0.5f; },
                            5.0f);
        }
    }

    // Then tilted with the look keys until it stands in the middle third of the picture's height.
    void Tilt(const V3& target) {
        const auto height = [&target] {
            engine::Camera* camera = engine::Camera::main();
            const V3 p = camera ? camera->WorldToScreenPoint(target) : V3();
            return p.y / float(engine::Screen::height());
        };
        const auto middle = [&] { return height() > 0.33f && height() < 0.66f; };
        for (int i = 0; i < 4 && !middle(); ++i)
            school_.HoldKey(height() < 0.33f ? engine::KeyCode::Keypad2 : engine::KeyCode::Keypad8, middle, 3.0f);
    }

    // Where `world` shows on the screen, if in front of the camera and on it.
    static bool OnScreen(const V3& world, engine::Vector2& at) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        const V3 p = camera->WorldToScreenPoint(world);
        at = {p.x, p.y};
        return p.z > 0 && p.x > 0 && p.y > 0 && p.x < float(engine::Screen::width()) &&
               p.y < float(engine::Screen::height());
    }

    // The mouse pressed on `world` and held until `done`, then let go.
    bool HoldMouseOn(const V3& world, const std::function<bool()>& done, float limit) {
        engine::Vector2 at;
        if (!OnScreen(world, at)) return false;
        const int64_t now = engine::Time::frameCount();
        input_->AtFrame(now + 1).MouseMove(at);
        input_->AtFrame(now + 2).MouseButton(0, true);
        DrivingSchoolPlayer::Frames(3);
        const bool ok = DrivingSchoolPlayer::Until(done, limit);
        input_->AtFrame(engine::Time::frameCount() + 1).MouseButton(0, false);
        DrivingSchoolPlayer::Frames(3);
        return ok;
    }
    // A click on `world`.
    bool ClickOn(const V3& world) {
        engine::Vector2 at;
        if (!OnScreen(world, at)) return false;
        const int64_t now = engine::Time::frameCount();
        input_->AtFrame(now + 1).MouseMove(at);
        input_->AtFrame(now + 2).MouseButton(0, true);
        input_->AtFrame(now + 4).MouseButton(0, false);
        DrivingSchoolPlayer::Frames(7);
        return true;
    }

    static std::string Where() { return DrivingSchoolPlayer::Where(); }

  private:
    static V3 Flat(const V3& v) { return {v.x, 0, v.z}; }
    // The rear axle aims at a point of the path a few metres behind, as a driver looking back does.
    static float ReverseSteer(const std::vector<V3>& path) {
        game::Vehicle* truck = Truck();
        const V3 fwd = Flat(truck->transform()->forward()).normalized();
        const V3 rear = Flat(DrivingSchoolPlayer::Map(truck->transform()->position())) - fwd * 4.0f;
        V3 aim = path.back();
        for (const V3& p : path)
            if (V3::Dot(Flat(p) - rear, fwd * -1.0f) > 5.0f) {
                aim = p;
                break;
            }
        const V3 to = Flat(aim) - rear;
        const float alpha = V3::SignedAngle(fwd * -1.0f, to, V3::up()) * 3.14159265f / 180.0f;
        const float steer = std::atan(2.0f * 4.0f * std::sin(alpha) / std::max(to.magnitude(), 1.0f)) * 57.3f;
        return std::clamp(-steer / float(truck->chasis.maxSteerAngle), -1.0f, 1.0f);
    }

    DrivingSchoolPlayer& school_;
    std::shared_ptr<engine::ScriptedInput> input_;
};
