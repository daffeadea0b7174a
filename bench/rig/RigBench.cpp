// A 40-tonne rig (the 6x2 tractor with the curtain-sider and 24 t of cargo) drives a lap of the test
// ground's oval, headless, under the scripted driver of the truck benchmark; the same tractor alone
// drives it in the same run as the baseline. Measured: the fixed steps per second of the simulation's
// own step (every FixedUpdate: truck and trailer), alongside the whole fixed step with the wheels
// and the rigid-body step; and a hash of the rig's final poses, equal run to run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "game/app/DriveTestScene.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerLoader.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

using Clock = std::chrono::steady_clock;
using engine::Vector3;

namespace {

constexpr float kDt = 0.02f;
constexpr float kPi = 3.1415927f;
constexpr float kMaxLapSeconds = 300.0f;
constexpr const char* kTractor = "Kordane_K480_6x2";
constexpr const char* kTrailer = "Ferrant_Curtainline";
constexpr int kCargo = 24000;  // kg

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
    size_t Nearest(const Vector3& p, size_t from) const {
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
    const Vector3& At(size_t i) const { return points_[i % points_.size()]; }
    // Whether the lap bends within 40 m ahead of point i, or at it.
    bool CurveAhead(size_t i) const {
        const size_t k = i % points_.size();
        return (k >= kStraightPoints - 4 && k < kStraightPoints + kCurvePoints) ||
               k >= 2 * kStraightPoints + kCurvePoints - 4;
    }

  private:
    std::vector<Vector3> points_;
    float length_ = 0.0f;
};

// Starts its clock at the first FixedUpdate of the step (it is created before truck and trailer);
// the physics phase runs once every FixedUpdate is done.
class StepClock : public engine::Behaviour {
  public:
    static inline Clock::time_point stepStart;
    void FixedUpdate() override { stepStart = Clock::now(); }
};

struct LapResult {
    bool withTrailer = false;
    int steps = 0;
    double processSeconds = 0.0;
    double stepSeconds = 0.0;
    float distance = 0.0f;
    float topSpeed = 0.0f;
    float maxArticulation = 0.0f;
    bool coupled = false;
    std::vector<Vector3> positions;
    std::vector<engine::Quaternion> rotations;
};

game::Trailer* CoupleTrailer(game::Vehicle& truck) {
    const game::TrailerSpecs* specs = game::DataCatalogue::Find<game::TrailerSpecs>(kTrailer);
    if (!specs) return nullptr;
    game::TrailerTemplates::RegisterAll();
    std::shared_ptr<game::TrailerSaveData> record = game::NewTrailerRecord::FromFactory(*specs);
    record->isLoaded = true;
    auto job = std::make_shared<game::CurrentJobSaveData>();
    job->trailerLoadWeight = kCargo;
    if (!specs->loadsCompatible.empty() && specs->loadsCompatible.front().specs)
        job->item = specs->loadsCompatible.front().specs->item;
    game::LevelManager* level = game::LevelManager::Instance();
    level->currentJobData = job;
    engine::Transform* plate = truck.transform()->Find("TriggerPlato");
    // The truck stands at the start once placed; the kingpin goes into its fifth wheel.
    const Vector3 pin = Vector3(0, 0.05f, 0) + (plate ? plate->localPosition() : Vector3(0, 1.45f, -3.5f));
    return game::TrailerLoader::Load(record, pin - Vector3(0, game::TrailerTemplates::kKingpinHeight, 0),
                                     engine::Quaternion::identity(),
                                     [&](engine::GameObject&, game::Trailer& t) {
                                         level->currentTrailer = &t;
                                         level->currentTrailerData = record;
                                     });
}

LapResult DriveLap(bool withTrailer) {
    LapResult result;
    result.withTrailer = withTrailer;
    engine::Runtime::Reset();
    engine::Random::InitState(20240601);
    game::DriveTestScene::Prepare();
    game::TestGround::Build();
    engine::GameObject::Create("StepClock")->AddComponent<StepClock>();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck(kTractor);
    if (!truck) return result;
    game::Trailer* trailer = withTrailer ? CoupleTrailer(*truck) : nullptr;
    auto driver = std::make_shared<game::ScriptedTruckInput>();
    driver->held.inputMode = game::ControllerMode::External;
    driver->held.throttleType = game::InputType::Analog;
    driver->held.brakeType = game::InputType::Analog;
    driver->held.gearboxMode = game::GearboxMode::Auto;
    truck->SetInputSource(driver);

    double processSeconds = 0.0;
    double stepSeconds = 0.0;
    const engine::LoopHook before = engine::PlayerLoop::AddHook(
        engine::LoopPhase::Physics,
        [&] { processSeconds += std::chrono::duration<double>(Clock::now() - StepClock::stepStart).count(); },
        -1000);
    const engine::LoopHook after = engine::PlayerLoop::AddHook(
        engine::LoopPhase::Physics,
        [&] { stepSeconds += std::chrono::duration<double>(Clock::now() - StepClock::stepStart).count(); },
        1000);

    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    };
    frames(125);  // set-up, coupling and settling
    driver->Press(game::ScriptedTruckInput::Request::StartEngine);
    frames(50);
    driver->Press(game::ScriptedTruckInput::Request::StartEngine);
    frames(200);
    driver->Press(game::ScriptedTruckInput::Request::GearUp);
    frames(2);

    processSeconds = stepSeconds = 0.0;
    const LapPath path;
    size_t nearest = 0;
    float travelled = 0.0f;
    Vector3 last = truck->transform()->position();
    int steps = 0;
    while (travelled < path.length() && steps < static_cast<int>(kMaxLapSeconds / kDt)) {
        const Vector3 p = truck->transform()->position();
        nearest = path.Nearest(p, nearest);
        const Vector3 target = path.At(nearest + 4);
        Vector3 to = target - p;
        to.y = 0.0f;
        Vector3 forward = truck->transform()->forward();
        forward.y = 0.0f;
        const float angle =
            std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z);
        driver->held.steerInput = std::clamp(-angle / (25.0f * kPi / 180.0f), -1.0f, 1.0f);
        const float wanted = path.CurveAhead(nearest) ? 32.0f : 55.0f;
        const float speed = truck->kmhRigidbody;
        driver->held.throttleInput = std::clamp(0.2f + 0.1f * (wanted - speed), 0.0f, 1.0f);
        driver->held.brakeInput = std::clamp(0.06f * (speed - wanted - 4.0f), 0.0f, 0.8f);
        engine::PlayerLoop::RunFrame(kDt);
        ++steps;
        const Vector3 now = truck->transform()->position();
        travelled += (now - last).magnitude();
        last = now;
        result.topSpeed = std::max(result.topSpeed, truck->kmhRigidbody);
        if (trailer) {
            const Vector3 a = truck->transform()->forward();
            const Vector3 b = trailer->transform()->forward();
            const float articulation = Vector3::Angle(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
            result.maxArticulation = std::max(result.maxArticulation, articulation);
        }
    }
    engine::PlayerLoop::RemoveHook(before);
    engine::PlayerLoop::RemoveHook(after);
    result.steps = steps;
    result.processSeconds = processSeconds;
    result.stepSeconds = stepSeconds;
    result.distance = travelled;
    result.coupled = !trailer || trailer->status == game::ConnectionStatus::Connected;
    result.positions.push_back(truck->transform()->position());
    result.rotations.push_back(truck->transform()->rotation());
    if (trailer) {
        result.positions.push_back(trailer->transform()->position());
        result.rotations.push_back(trailer->transform()->rotation());
    }
    return result;
}

// FNV-1a over the bits of every final pose.
uint64_t PoseHash(const LapResult& lap) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (size_t i = 0; i < lap.positions.size(); ++i) {
        const Vector3& p = lap.positions[i];
        const engine::Quaternion& q = lap.rotations[i];
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    return h;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::RegisterModules();
    if (!game::DataCatalogue::Load() || !game::DataCatalogue::Find<game::TrailerSpecs>(kTrailer)) {
        std::fprintf(stderr, "no rig in the catalogue\n");
        return 1;
    }
    const LapResult alone = DriveLap(false);
    const LapResult first = DriveLap(true);
    const LapResult second = DriveLap(true);
    const float lap = LapPath().length();
    bool ok = true;
    for (const LapResult* r : {&alone, &second}) {
        std::printf(
            "%-14s %6d steps  %7.1f m  top %5.1f km/h  simulation %7.2f us/step  with physics %7.2f "
            "us/step\n",
            r->withTrailer ? "rig (40 t)" : "tractor alone", r->steps, r->distance, r->topSpeed,
            1e6 * r->processSeconds / r->steps, 1e6 * r->stepSeconds / r->steps);
        ok = ok && r->distance >= lap - 1.0f && r->coupled;
    }
    const uint64_t hash = PoseHash(second);
    const bool same = hash == PoseHash(first);
    std::printf(
        "lap complete and coupled: %s; largest articulation %.1f degrees; same poses in both runs: %s\n",
        ok ? "yes" : "no", second.maxArticulation, same ? "yes" : "no");
    std::printf("figure rig_steps_per_s %.0f\n", second.steps / second.processSeconds);
    std::printf("figure rig_fixed_steps_per_s %.0f\n", second.steps / second.stepSeconds);
    std::printf("figure rig_tractor_alone_steps_per_s %.0f\n", alone.steps / alone.processSeconds);
    std::printf("figure rig_tractor_alone_fixed_steps_per_s %.0f\n", alone.steps / alone.stepSeconds);
    std::printf("figure rig_hash %016llx\n", static_cast<unsigned long long>(hash));
    engine::Runtime::Reset();
    game::DataCatalogue::Unload();
    return ok && same ? 0 : 1;
}
