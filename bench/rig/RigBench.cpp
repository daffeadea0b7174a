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

#include "bench/LapDrive.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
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

using engine::Vector3;

namespace {

constexpr float kMaxLapSeconds = 300.0f;
constexpr const char* kTractor = "Kordane_K480_6x2";
constexpr const char* kTrailer = "Ferrant_Curtainline";
constexpr int kCargo = 24000;  // kg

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
    bench::StepClock::Add();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck(kTractor);
    if (!truck) return result;
    game::Trailer* trailer = withTrailer ? CoupleTrailer(*truck) : nullptr;
    const auto driver = bench::ScriptedDriver(*truck);
    bench::StepTimer timer;
    bench::StartAndSelectFirstGear(*driver);  // and the coupling settles

    timer.Restart();
    const bench::Lap lap = bench::DriveLap(*truck, *driver, kMaxLapSeconds, [&] {
        if (!trailer) return;
        const Vector3 a = truck->transform()->forward();
        const Vector3 b = trailer->transform()->forward();
        const float articulation = Vector3::Angle(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
        result.maxArticulation = std::max(result.maxArticulation, articulation);
    });
    result.steps = lap.steps;
    result.processSeconds = timer.simulationSeconds;
    result.stepSeconds = timer.wholeSeconds;
    result.distance = lap.distance;
    result.topSpeed = lap.topSpeed;
    result.coupled = !trailer || trailer->status == game::ConnectionStatus::Connected;
    result.positions.push_back(truck->transform()->position());
    result.rotations.push_back(truck->transform()->rotation());
    if (trailer) {
        result.positions.push_back(trailer->transform()->position());
        result.rotations.push_back(trailer->transform()->rotation());
    }
    return result;
}

// ---- Tipping point of the loaded rig ----

constexpr float kTurnRadius = 25.0f;  // m

// Whether every inner (right-hand) wheel is off the ground, of the axles whose outer wheel is down
// (a lifted axle has both up and says nothing).
template <typename Axles>
bool InnerWheelsUp(const Axles& axles) {
    bool any = false;
    for (const auto& axle : axles) {
        const engine::WheelCollider* outer = axle.leftWheel.wc.get();
        const engine::WheelCollider* inner = axle.rightWheel.wc.get();
        if (!outer || !inner || !outer->isGrounded()) continue;
        if (inner->isGrounded()) return false;
        any = true;
    }
    return any;
}

struct TipResult {
    float g = 0.0f;                // sideways acceleration at the first lift, g; 0: none lifted
    const char* first = "nothing";  // what lifted first
    bool coupled = false;
};

// The loaded rig drives into a right-hand circle and gathers speed in it, a km/h more each second:
// the sideways acceleration (g, of the trailer's body, lightly smoothed) in the first step in which
// the tractor's or the trailer's inner wheels are all off the ground.
TipResult TipPoint() {
    TipResult result;
    engine::Runtime::Reset();
    engine::Random::InitState(20240601);
    game::DriveTestScene::Prepare();
    game::TestGround::Build();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck(kTractor);
    if (!truck) return result;
    game::Trailer* trailer = CoupleTrailer(*truck);
    if (!trailer || !trailer->rb) return result;
    const auto driver = bench::ScriptedDriver(*truck);
    bench::StartAndSelectFirstGear(*driver);
    result.coupled = trailer->status == game::ConnectionStatus::Connected;
    const bench::RightCircle circle(*truck, kTurnRadius);
    bench::SidewaysG sideways(trailer->rb->velocity());
    for (int i = 0; i < static_cast<int>(90.0f / bench::kDt); ++i) {
        driver->held.steerInput = circle.Steer(*truck->transform());
        const float wanted = std::min(20.0f + i * bench::kDt, 70.0f);
        driver->held.throttleInput = bench::ThrottleFor(truck->kmhRigidbody, wanted);
        driver->held.brakeInput = 0.0f;
        engine::PlayerLoop::RunFrame(bench::kDt);
        const float smoothed = sideways.Add(trailer->rb->velocity(), trailer->transform()->forward());
        const bool tractorUp = InnerWheelsUp(truck->chasis.axles);
        const bool trailerUp = InnerWheelsUp(trailer->axles);
        if (tractorUp || trailerUp) {
            result.g = smoothed;
            result.first = tractorUp && trailerUp ? "together" : (trailerUp ? "trailer" : "tractor");
            result.coupled = result.coupled && trailer->status == game::ConnectionStatus::Connected;
            return result;
        }
    }
    return result;
}

uint64_t PoseHash(const LapResult& lap) {
    bench::PoseHash hash;
    for (size_t i = 0; i < lap.positions.size(); ++i) hash.Add(lap.positions[i], lap.rotations[i]);
    return hash.value();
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
    const float lap = bench::LapPath().length();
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
    const TipResult tip = TipPoint();
    std::printf("loaded rig (%d kg of cargo) in a %.0f m circle: %s lifts first, coupled: %s\n", kCargo,
                kTurnRadius, tip.first, tip.coupled ? "yes" : "no");
    std::printf("figure rig_tip_g %.2f\n", tip.g);
    engine::Runtime::Reset();
    game::DataCatalogue::Unload();
    return ok && same ? 0 : 1;
}
