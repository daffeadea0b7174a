// One truck of each model of the catalogue drives a lap of the test ground's oval, headless, under a
// scripted driver (automatic gearbox, speed held by the pedals, steering after a point ahead on the
// lap). Measured: the fixed steps per second of the truck's whole Process (driver assist, powertrain,
// chassis, tyres), alongside the whole fixed step with the wheels and the rigid-body step; a hash
// of every truck's final pose, equal run to run; and the sideways acceleration at which the heaviest
// truck, loaded to its limit and empty, lifts its inner wheels entering a 30 m turn at 60 km/h.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/LapDrive.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "game/app/DriveTestScene.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/Vehicle.h"

using Clock = std::chrono::steady_clock;
using engine::Vector3;

namespace {

using bench::kDt;
using bench::kPi;
constexpr float kMaxLapSeconds = 240.0f;

struct LapResult {
    std::string truck;
    int steps = 0;
    double processSeconds = 0.0;
    double stepSeconds = 0.0;
    float distance = 0.0f;
    float topSpeed = 0.0f;
    Vector3 position;
    engine::Quaternion rotation;
};

LapResult DriveLap(const std::string& truckName) {
    LapResult result;
    result.truck = truckName;
    engine::Runtime::Reset();
    engine::Random::InitState(20240601);
    game::DriveTestScene::Prepare();
    game::TestGround::Build();
    bench::StepClock::Add();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck(truckName);
    if (!truck) return result;
    const auto driver = bench::ScriptedDriver(*truck);
    bench::StepTimer timer;
    bench::StartAndSelectFirstGear(*driver);

    // Timed from here: the lap itself.
    timer.Restart();
    const bench::Lap lap = bench::DriveLap(*truck, *driver, kMaxLapSeconds, [] {});
    result.steps = lap.steps;
    result.processSeconds = timer.simulationSeconds;
    result.stepSeconds = timer.wholeSeconds;
    result.distance = lap.distance;
    result.topSpeed = lap.topSpeed;
    result.position = truck->transform()->position();
    result.rotation = truck->transform()->rotation();
    return result;
}

// The whole drive-test scene (cameras, HUD, input manager, the truck's presentation) drives the
// first truck's lap headless; timed: every frame of it, one fixed step each.
double TestGroundStepsPerSecond(const std::string& truckName) {
    engine::Runtime::Reset();
    engine::Random::InitState(20240601);
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), truckName);
    game::Vehicle* truck = engine::FindObjectOfType<game::Vehicle>();
    if (!truck) return 0.0;
    const auto driver = bench::ScriptedDriver(*truck);
    bench::StartAndSelectFirstGear(*driver);
    const auto start = Clock::now();
    const bench::Lap lap = bench::DriveLap(*truck, *driver, kMaxLapSeconds, [] {});
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds > 0.0 ? lap.steps / seconds : 0.0;
}

uint64_t PoseHash(const std::vector<LapResult>& laps) {
    bench::PoseHash hash;
    for (const LapResult& lap : laps) hash.Add(lap.position, lap.rotation);
    return hash.value();
}

std::vector<LapResult> AllLaps() {
    std::vector<LapResult> laps;
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>()) {
        laps.push_back(DriveLap(specs->name()));
    }
    return laps;
}

// ---- Tipping point ----

constexpr const char* kHeavyTruck = "Halvorn_Ridgeback_750";
constexpr float kTurnRadius = 30.0f;  // m
constexpr float kTurnKmh = 60.0f;
constexpr float kTrailerTareKg = 7000.0f;  // a three-axle semi-trailer's empty weight
constexpr float kFifthWheelShare = 0.15f;  // of the trailer's weight, carried by the truck

// The fifth-wheel load of the heaviest trailer the truck pulls, loaded to its limit, kg.
float FullFifthWheelLoad(const game::TruckSpecs& truck) {
    float heaviest = 0.0f;
    for (const game::TrailerSpecs* trailer : game::DataCatalogue::All<game::TrailerSpecs>()) {
        const auto& types = trailer->compatibleTruckType;
        if (std::find(types.begin(), types.end(), truck.type) != types.end())
            heaviest = std::max(heaviest, static_cast<float>(trailer->loadMax));
    }
    return std::trunc(kFifthWheelShare * (kTrailerTareKg + heaviest));
}

// Sideways acceleration (g, of the body, lightly smoothed) in the first step with every inner
// wheel off the ground, entering a right-hand turn of kTurnRadius at kTurnKmh; 0 when none lifts.
float TipPointG(bool loaded) {
    engine::Runtime::Reset();
    engine::Random::InitState(20240601);
    game::DriveTestScene::Prepare();
    game::TestGround::Build();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck(kHeavyTruck);
    if (!truck) return 0.0f;
    const auto driver = bench::ScriptedDriver(*truck, game::InputType::Digital);
    const auto frames = bench::Frames;
    frames(125);
    if (loaded) truck->chasis.SetStatusWeighted(true, FullFifthWheelLoad(*truck->specs));
    driver->Press(game::ScriptedTruckInput::Request::StartEngine);
    frames(50);
    driver->Press(game::ScriptedTruckInput::Request::StartEngine);
    frames(200);
    driver->Press(game::ScriptedTruckInput::Request::GearUp);
    driver->held.throttleInput = 1.0f;
    for (int i = 0; i < 6000 && truck->kmhRigidbody < kTurnKmh; ++i) frames(1);
    driver->held.throttleType = game::InputType::Analog;

    const bench::RightCircle circle(*truck, kTurnRadius);
    bench::SidewaysG sideways(truck->rb->velocity());
    for (int i = 0; i < static_cast<int>(8.0f / kDt); ++i) {
        driver->held.steerInput = circle.Steer(*truck->transform());
        driver->held.throttleInput = std::clamp(0.3f + 0.1f * (kTurnKmh - truck->kmhRigidbody), 0.0f, 1.0f);
        engine::PlayerLoop::RunFrame(kDt);
        const float smoothed = sideways.Add(truck->rb->velocity(), truck->transform()->forward());
        bool innerUp = true;
        for (const game::Axle& axle : truck->chasis.axles)
            innerUp = innerUp && !axle.rightWheel.wc->isGrounded();
        if (innerUp) return smoothed;
    }
    return 0.0f;
}

struct CrashCost {
    double crashMs = 0.0;     // median of one hard head-on crash through the truck's contact handler
    double baselineMs = 0.0;  // median of writing every piece's vertices back unchanged
    int vertices = 0;         // of every deformable piece
};

// A hard head-on crash (the highest push of the tuning) of the heaviest truck, repaired between runs.
CrashCost CrashDeformCost() {
    CrashCost cost;
    engine::Runtime::Reset();
    game::DriveTestScene::Prepare();
    game::TestGround::Build();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck(kHeavyTruck);
    if (!truck) return cost;
    for (int i = 0; i < 125; ++i) engine::PlayerLoop::RunFrame(kDt);
    std::vector<game::DeformableMesh*> pieces = truck->GetComponentsInChildren<game::DeformableMesh>(true);
    for (game::DeformableMesh* piece : pieces)
        cost.vertices += static_cast<int>(piece->originalVertices.size());
    engine::Collision hit;
    const Vector3 front = truck->transform()->TransformPoint(Vector3(0.0f, 1.2f, 1.7f));
    hit.contacts.push_back({front, -truck->transform()->forward(), 0.0f, nullptr, nullptr});
    hit.impulse = truck->transform()->forward() * -180000.0f;  // N·s: a score of about 20 000
    hit.relativeVelocity = truck->transform()->forward() * -14.0f;
    std::vector<double> crash, baseline;
    for (int run = 0; run < 21; ++run) {
        const auto t0 = Clock::now();
        truck->HandleContact(hit);
        const auto t1 = Clock::now();
        for (game::DeformableMesh* piece : pieces)
            if (piece->deformingMesh) piece->deformingMesh->SetVertices(piece->displacedVertices);
        const auto t2 = Clock::now();
        crash.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        baseline.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        for (game::DeformableMesh* piece : pieces) piece->Repair();
        truck->crashData.clear();
    }
    std::sort(crash.begin(), crash.end());
    std::sort(baseline.begin(), baseline.end());
    cost.crashMs = crash[crash.size() / 2];
    cost.baselineMs = baseline[baseline.size() / 2];
    return cost;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::RegisterModules();
    if (!game::DataCatalogue::Load() || game::DataCatalogue::All<game::TruckSpecs>().empty()) {
        std::fprintf(stderr, "no trucks in the catalogue\n");
        return 1;
    }
    const std::vector<LapResult> first = AllLaps();
    const std::vector<LapResult> second = AllLaps();

    int steps = 0;
    double process = 0.0, whole = 0.0;
    bool lapsDone = true;
    for (const LapResult& lap : second) {
        std::printf(
            "%-24s %6d steps  %7.1f m  top %5.1f km/h  Process %7.2f us/step  with physics %7.2f us/step\n",
            lap.truck.c_str(), lap.steps, lap.distance, lap.topSpeed, 1e6 * lap.processSeconds / lap.steps,
            1e6 * lap.stepSeconds / lap.steps);
        steps += lap.steps;
        process += lap.processSeconds;
        whole += lap.stepSeconds;
        lapsDone = lapsDone && lap.distance >= bench::LapPath().length() - 1.0f;
    }
    const uint64_t hash = PoseHash(second);
    std::printf("laps complete: %s; same poses in both runs: %s\n", lapsDone ? "yes" : "no",
                hash == PoseHash(first) ? "yes" : "no");
    std::printf("figure truck_steps_per_s %.0f\n", steps / process);
    std::printf("figure truck_fixed_steps_per_s %.0f\n", steps / whole);
    std::printf("figure truck_hash %016llx\n", static_cast<unsigned long long>(hash));
    std::printf("figure test_ground_steps_per_s %.0f\n", TestGroundStepsPerSecond(second.front().truck));
    std::printf("figure truck_tip_g %.2f\n", TipPointG(true));
    std::printf("figure truck_tip_g_empty %.2f\n", TipPointG(false));
    const CrashCost crash = CrashDeformCost();
    std::printf("crash of the %s: %d vertices of deformable pieces\n", kHeavyTruck, crash.vertices);
    std::printf("figure crash_deform_ms %.3f\n", crash.crashMs);
    std::printf("figure crash_rewrite_baseline_ms %.3f\n", crash.baselineMs);
    // The scenes go before the process ends, while the engine's other state still exists.
    engine::Runtime::Reset();
    game::DataCatalogue::Unload();
    return lapsDone && hash == PoseHash(first) ? 0 : 1;
}
