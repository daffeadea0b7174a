#pragma once

// A test tool that works the truck with the keys of the default layout, as a player at the
// keyboard does: what a scripted driver asks of the pedals and the wheel (the held values and the
// one-shot requests of a ScriptedTruckInput that no truck reads) become key presses of the
// engine's input, each frame for the next one. Pedals are keys, and a key pedal counts only once
// it is all the way down (the drive assist then holds its own pull or braking), so any pedal the
// driver asks for is its key held, as a player at the keyboard does; the wheel is turned with A and D towards the asked angle and
// left to come back by itself.

#include <algorithm>
#include <memory>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/control/InputManager.h"
#include "game/truck/DriverInputs.h"
#include "game/truck/ScriptedTruckInput.h"

class KeyboardDriver {
  public:
    KeyboardDriver(std::shared_ptr<game::ScriptedTruckInput> decisions, std::shared_ptr<engine::ScriptedInput> keys)
        : decisions_(std::move(decisions)), keys_(std::move(keys)) {
        hook_ = engine::PlayerLoop::AddHook(engine::LoopPhase::FrameEnd, [this] { Step(); });
    }
    ~KeyboardDriver() {
        engine::PlayerLoop::RemoveHook(hook_);
        auto& next = keys_->AtFrame(engine::Time::frameCount() + 1);
        for (engine::KeyCode key : {engine::KeyCode::W, engine::KeyCode::S, engine::KeyCode::A, engine::KeyCode::D})
            next.KeyUp(key);
    }
    KeyboardDriver(const KeyboardDriver&) = delete;
    KeyboardDriver& operator=(const KeyboardDriver&) = delete;

  private:
    void Step() {
        game::DriverInputs asked;
        decisions_->Read(asked);
        auto& next = keys_->AtFrame(engine::Time::frameCount() + 1);
        // One-shot switches: a tap, held three frames. Every event goes to the next frame, in order.
        auto tap = [&](bool wanted, engine::KeyCode key, int& left) {
            if (wanted && left == 0) {
                next.KeyDown(key);
                left = 4;
            } else if (left > 0 && --left == 0) {
                next.KeyUp(key);
            }
        };
        tap(asked.startEngineSwitch, engine::KeyCode::I, tapLeft_[0]);
        tap(asked.gearUp, engine::KeyCode::E, tapLeft_[1]);
        tap(asked.gearDown, engine::KeyCode::Q, tapLeft_[2]);
        // Pedals: the key held in the share of frames the pedal asks for.
        Hold(next, engine::KeyCode::W, asked.throttleInput > kPedalFloor, throttleDown_);
        Hold(next, engine::KeyCode::S, asked.brakeInput > kPedalFloor, brakeDown_);
        // The wheel: towards the asked angle, none held within a little of it.
        const game::InputManager* channels = game::InputManager::Existing();
        const float now = channels ? channels->steerInput : 0.0f;
        const float error = asked.steerInput - now;
        Hold(next, engine::KeyCode::D, error > 0.04f, rightDown_);
        Hold(next, engine::KeyCode::A, error < -0.04f, leftDown_);
    }

    static void Hold(engine::ScriptedInput& next, engine::KeyCode key, bool down, bool& isDown) {
        if (down == isDown) return;
        if (down)
            next.KeyDown(key);
        else
            next.KeyUp(key);
        isDown = down;
    }

    std::shared_ptr<game::ScriptedTruckInput> decisions_;
    std::shared_ptr<engine::ScriptedInput> keys_;
    engine::LoopHook hook_;
    int tapLeft_[3] = {0, 0, 0};  // frames until each switch's key comes up
    static constexpr float kPedalFloor = 0.05f;  // share of a pedal below which its key stays up
    bool throttleDown_ = false, brakeDown_ = false, leftDown_ = false, rightDown_ = false;
};
