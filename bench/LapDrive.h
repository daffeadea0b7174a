#pragma once

// A scripted driver round the test ground's oval, for the benchmarks that drive a truck headless:
// the lap's centre line, the driver's set-up, steering and pedals, the clock of the fixed step and
// a hash of final poses that is equal run to run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/Vehicle.h"

namespace bench {

constexpr float kDt = 0.02f;  // s, one fixed step
constexpr float kPi = 3.1415927f;

// The oval's centre line, clockwise from the start: up the left straight, round the top, down the
// right straight, round the bottom.
class LapPath {
  public:
    static constexpr size_t kStraightPoints = 30;  // 10 m apart
    static constexpr size_t kCurvePoints = 24;
    LapPath() {
        const float r = game::TestGround::kLapWidth * 0.5f;
        const float straight = game::TestGround::kLapStraight;
        const float n = static_cast<float>(kStraightPoints);
        const float c = static_cast<float>(kCurvePoints);
        for (size_t i = 0; i < kStraightPoints; ++i) points_.push_back({0.0f, 0.0f, straight * i / n});
        for (size_t i = 0; i < kCurvePoints; ++i) {
            const float a = kPi * i / c;
            points_.push_back({r - r * std::cos(a), 0.0f, straight + r * std::sin(a)});
        }
        for (size_t i = 0; i < kStraightPoints; ++i)
            points_.push_back({2.0f * r, 0.0f, straight - straight * i / n});
        for (size_t i = 0; i < kCurvePoints; ++i) {
            const float a = kPi * i / c;
            points_.push_back({r + r * std::cos(a), 0.0f, -r * std::sin(a)});
        }
        for (size_t i = 0; i < points_.size(); ++i) {
            length_ += (points_[(i + 1) % points_.size()] - points_[i]).magnitude();
        }
    }

    float length() const { return length_; }

    // The index of the point nearest to p, searched ahead of the last one.
    size_t Nearest(const engine::Vector3& p, size_t from) const {
        size_t best = from;
        float bestDistance = 1e9f;
        for (size_t k = 0; k < 12; ++k) {
            const size_t i = (from + k) % points_.size();
            const float d = (points_[i] - p).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }
    const engine::Vector3& At(size_t i) const { return points_[i % points_.size()]; }
    // Whether the lap bends within 40 m ahead of point i, or at it.
    bool CurveAhead(size_t i) const {
        const size_t k = i % points_.size();
        return (k >= kStraightPoints - 4 && k < kStraightPoints + kCurvePoints) ||
               k >= 2 * kStraightPoints + kCurvePoints - 4;
    }

  private:
    std::vector<engine::Vector3> points_;
    float length_ = 0.0f;
};

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
}

// The truck's inputs from a script: automatic gearbox, analog brake, the throttle as asked.
inline std::shared_ptr<game::ScriptedTruckInput> ScriptedDriver(
    game::Vehicle& truck, game::InputType throttle = game::InputType::Analog) {
    auto driver = std::make_shared<game::ScriptedTruckInput>();
    driver->held.inputMode = game::ControllerMode::External;
    driver->held.throttleType = throttle;
    driver->held.brakeType = game::InputType::Analog;
    driver->held.gearboxMode = game::GearboxMode::Auto;
    truck.SetInputSource(driver);
    return driver;
}

// Settles the truck, starts its engine and puts it in first gear.
inline void StartAndSelectFirstGear(game::ScriptedTruckInput& driver) {
    Frames(125);  // set-up and settling
    driver.Press(game::ScriptedTruckInput::Request::StartEngine);
    Frames(50);
    driver.Press(game::ScriptedTruckInput::Request::StartEngine);
    Frames(200);
    driver.Press(game::ScriptedTruckInput::Request::GearUp);
    Frames(2);
}

// The steering input that turns the truck towards `target`, full lock at 25 degrees off.
inline float SteerTowards(const engine::Transform& truck, const engine::Vector3& target) {
    const engine::Vector3 p = truck.position();
    engine::Vector3 to = target - p;
    to.y = 0.0f;
    engine::Vector3 forward = truck.forward();
    forward.y = 0.0f;
    const float angle = std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z);
    return std::clamp(-angle / (25.0f * kPi / 180.0f), -1.0f, 1.0f);
}

// Pedals that hold `wanted` km/h.
inline float ThrottleFor(float kmh, float wanted) {
    return std::clamp(0.2f + 0.1f * (wanted - kmh), 0.0f, 1.0f);
}
inline float BrakeFor(float kmh, float wanted) {
    return std::clamp(0.06f * (kmh - wanted - 4.0f), 0.0f, 0.8f);
}

// A right-hand circle of `radius` beside where the truck stands, and the steering that holds the
// truck on it.
class RightCircle {
  public:
    RightCircle(const game::Vehicle& truck, float radius) : radius_(radius) {
        const engine::Vector3 forward = truck.transform()->forward();
        centre_ = truck.transform()->position() + engine::Vector3(forward.z, 0.0f, -forward.x) * radius;
        wheelbase_ = -truck.chasis.axles.back().go->transform()->localPosition().z * 0.8f;
    }
    float Steer(const engine::Transform& truck) const {
        engine::Vector3 fromCentre = truck.position() - centre_;
        fromCentre.y = 0.0f;
        const float distance = fromCentre.magnitude();
        const engine::Vector3 tangent(fromCentre.z / distance, 0.0f, -fromCentre.x / distance);
        engine::Vector3 heading = truck.forward();
        heading.y = 0.0f;
        const float headingError = std::atan2(heading.z * tangent.x - heading.x * tangent.z,
                                              heading.x * tangent.x + heading.z * tangent.z);
        const float steer =
            std::atan(wheelbase_ / radius_) + 0.8f * headingError + 0.04f * (distance - radius_);
        return std::clamp(steer * 180.0f / kPi / 40.0f, -1.0f, 1.0f);
    }

  private:
    float radius_;
    engine::Vector3 centre_;
    float wheelbase_ = 0.0f;
};

// The sideways acceleration of a body, g, lightly smoothed, from its velocity step to step.
class SidewaysG {
  public:
    explicit SidewaysG(const engine::Vector3& velocity) : last_(velocity) {}
    float Add(const engine::Vector3& velocity, const engine::Vector3& forward) {
        const engine::Vector3 dv = (velocity - last_) / kDt;
        last_ = velocity;
        smoothed_ += (std::fabs(dv.x * forward.z - dv.z * forward.x) / 9.81f - smoothed_) * 0.3f;
        return smoothed_;
    }

  private:
    engine::Vector3 last_;
    float smoothed_ = 0.0f;
};

// Marks the start of each fixed step: its FixedUpdate runs first when it is created before the
// vehicles, and the physics phase runs once every FixedUpdate is done.
class StepClock : public engine::Behaviour {
  public:
    static inline std::chrono::steady_clock::time_point stepStart;
    static void Add() { engine::GameObject::Create("StepClock")->AddComponent<StepClock>(); }
    void FixedUpdate() override { stepStart = std::chrono::steady_clock::now(); }
};

// Sums, over the fixed steps, the time of the simulation's own step (every FixedUpdate, up to the
// physics phase) and of the whole fixed step with the rigid-body step.
class StepTimer {
  public:
    StepTimer()
        : before_(engine::PlayerLoop::AddHook(
              engine::LoopPhase::Physics, [this] { simulationSeconds += SinceStepStart(); }, -1000)),
          after_(engine::PlayerLoop::AddHook(
              engine::LoopPhase::Physics, [this] { wholeSeconds += SinceStepStart(); }, 1000)) {}
    ~StepTimer() {
        engine::PlayerLoop::RemoveHook(before_);
        engine::PlayerLoop::RemoveHook(after_);
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

    void Restart() { simulationSeconds = wholeSeconds = 0.0; }

    double simulationSeconds = 0.0;
    double wholeSeconds = 0.0;

  private:
    static double SinceStepStart() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - StepClock::stepStart).count();
    }
    engine::LoopHook before_;
    engine::LoopHook after_;
};

// What a lap under the driver came to.
struct Lap {
    int steps = 0;
    float distance = 0.0f;  // m
    float topSpeed = 0.0f;  // km/h
};

// Drives one lap of the oval (or until `maxSeconds`), holding 55 km/h on the straights and 32 in
// the bends; `afterStep` runs after every step.
template <typename AfterStep>
Lap DriveLap(game::Vehicle& truck, game::ScriptedTruckInput& driver, float maxSeconds,
             AfterStep&& afterStep) {
    Lap lap;
    const LapPath path;
    size_t nearest = 0;
    engine::Vector3 last = truck.transform()->position();
    while (lap.distance < path.length() && lap.steps < static_cast<int>(maxSeconds / kDt)) {
        nearest = path.Nearest(truck.transform()->position(), nearest);
        // Steer towards a point 4 ahead (about 40 m on the straights, 30 m in the bends).
        driver.held.steerInput = SteerTowards(*truck.transform(), path.At(nearest + 4));
        const float wanted = path.CurveAhead(nearest) ? 32.0f : 55.0f;
        const float speed = truck.kmhRigidbody;
        driver.held.throttleInput = ThrottleFor(speed, wanted);
        driver.held.brakeInput = BrakeFor(speed, wanted);
        engine::PlayerLoop::RunFrame(kDt);
        ++lap.steps;
        const engine::Vector3 now = truck.transform()->position();
        lap.distance += (now - last).magnitude();
        last = now;
        lap.topSpeed = std::max(lap.topSpeed, truck.kmhRigidbody);
        afterStep();
    }
    return lap;
}

// FNV-1a over the bits of poses.
class PoseHash {
  public:
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xFFu;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(const engine::Vector3& p, const engine::Quaternion& q) {
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Add(f);
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace bench
