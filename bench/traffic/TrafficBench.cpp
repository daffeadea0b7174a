// The level on USA-WEST with the largest traffic amount, left to run for half an hour of game time
// headless with the rig at home. Every vehicle either leaves by distance or is still moving at the
// end; a vehicle standing more than 60 s with nothing holding it (a red light or a stop line that is
// down, a standing vehicle close ahead, a parking slot or a pump) counts as stuck, once per life.
// The clock starts again whenever something holds it: one let go after a long wait at a stop line
// has not moved yet at the instant the line lifts, and is not stuck for that.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "game/app/GameBoot.h"
#include "game/core/GameplaySettings.h"
#include "game/core/Settings.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/LevelManager.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

namespace {

constexpr float kDt = 0.02f;              // s of game time a frame
constexpr float kRunSeconds = 1800.0f;    // s of game time
constexpr float kStuckSeconds = 60.0f;    // s standing that counts as stuck
constexpr float kQueueGap = 15.0f;        // m: closer than this behind something standing is queueing

bool Excused(const game::IAVehicle& v) {
    if (v.parking || v.chargingFuel) return true;
    if (v.ahead.found && v.ahead.isTrafficBarrier) return true;
    if (v.ahead.found && v.ahead.distance < kQueueGap) return true;
    return false;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("hv-bench-traffic-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    engine::Application::SetPersistentDataPath((dir / "data").string());
    engine::Application::SetDocumentsPath((dir / "documents").string());
    engine::RegisterModules();
    // Another seed for a second look: HV_TRAFFIC_SEED.
    const char* seed = std::getenv("HV_TRAFFIC_SEED");
    engine::Random::InitState(seed ? std::atoi(seed) : 20261230);
    engine::AppOptions options;
    options.scene = "Level";
    game::StartGame(options);
    game::LevelManager* level = nullptr;
    for (int i = 0; i < 6000; ++i) {
        if (game::Settings* s = game::Settings::Existing()) s->gameplay.maxTraffic = game::GameplaySettings::kMaxTraffic;
        engine::PlayerLoop::RunFrame(kDt);
        level = game::LevelManager::Existing();
        if (level && level->readyToPlay) break;
    }
    game::TrafficManager2* traffic = game::TrafficManager2::Existing();
    if (!level || !level->readyToPlay || !traffic) {
        std::printf("traffic run failed: the level did not start\n");
        return 1;
    }
    int spawns = 0, returns = 0, stuck = 0;
    std::map<int, bool> counted;   // per pool index, this life
    std::map<int, float> free;     // per pool index: s standing with nothing holding it
    std::map<int, float> atLine;   // per pool index: s standing at a stop line that is down
    std::map<int, float> queued;   // per pool index: s standing behind a vehicle close ahead
    float longestAtLine = 0, longestQueued = 0;  // s
    engine::EventHandle spawn = game::TrafficManager2::onIACarSpawn += [&](int id) {
        ++spawns;
        counted[id] = false;
        free[id] = atLine[id] = queued[id] = 0;
    };
    engine::EventHandle back = game::TrafficManager2::onIACarRespawn += [&](int) { ++returns; };
    // Each AI-to-AI contact sorted by how the two met, so the figure says where to look.
    std::map<std::string, int> kinds;
    int printed = 0;
    engine::EventHandle hit = game::TrafficManager2::onAICollision += [&](int a, int b) {
        game::IAVehicle *va = nullptr, *vb = nullptr;
        for (game::IAVehicle* v : traffic->runningVehicles()) {
            if (v->id == a) va = v;
            if (v->id == b) vb = v;
        }
        if (!va || !vb) return;
        const float dot = engine::Vector3::Dot(va->transform()->forward(), vb->transform()->forward());
        const char* how = dot > 0.7f ? "same way" : dot < -0.7f ? "head-on" : "across";
        std::string key = how;
        if (va->hasCrashed || vb->hasCrashed) key += ", one already crashed";
        else if (va->curSpeed < 1.0f && vb->curSpeed < 1.0f) key += ", both standing";
        ++kinds[key];
        auto where = [](const game::IAVehicle* v) {
            const game::WaypointGame* w = v->curWaypoint.get();
            const game::RutaGame* road = w ? w->GetComponentInParent<game::RutaGame>(true) : nullptr;
            char text[160];
            const engine::Vector3 p = w ? w->transform()->position() : engine::Vector3::zero();
            const engine::Vector3 n = v->nextWaypoint ? v->nextWaypoint->transform()->position() : p;
            std::snprintf(text, sizeof text, "%s node (%.0f, %.0f) to (%.0f, %.0f) rail %.1f",
                          road ? road->gameObject()->name().c_str() : "?", p.x, p.z, n.x, n.z, v->distanceToRail);
            return std::string(text);
        };
        if (key.find("crashed") == std::string::npos && printed < 20)
            std::printf("  %s | %s\n", where(va).c_str(), where(vb).c_str());
        if (printed++ < 20)
            std::printf("hit: %s %d (%.0f km/h, ahead %s %.1f) and %s %d (%.0f km/h, ahead %s %.1f) %s at (%.0f, %.0f)\n",
                        va->kindName.c_str(), a, va->curSpeed, va->ahead.found ? "found" : "none", va->ahead.distance,
                        vb->kindName.c_str(), b, vb->curSpeed, vb->ahead.found ? "found" : "none", vb->ahead.distance,
                        key.c_str(), va->transform()->position().x, va->transform()->position().z);
    };
    const int collisionsBefore = traffic->aiCollisions();
    const auto start = std::chrono::steady_clock::now();
    // A shorter run for a quick look: HV_TRAFFIC_RUN_S seconds of game time.
    const char* shorter = std::getenv("HV_TRAFFIC_RUN_S");
    const float runSeconds = shorter ? std::clamp(float(std::atof(shorter)), 60.0f, kRunSeconds) : kRunSeconds;
    const int frames = int(runSeconds / kDt);
    for (int f = 0; f < frames; ++f) {
        engine::PlayerLoop::RunFrame(kDt);
        if (f % 50 != 0) continue;
        const float sample = 50 * kDt;  // s between two looks
        for (game::IAVehicle* v : traffic->runningVehicles()) {
            const bool standing = v->standingSeconds > 0;
            const bool held = Excused(*v);
            free[v->id] = standing && !held ? std::min(free[v->id] + sample, v->standingSeconds) : 0.0f;
            const bool line = standing && v->ahead.found && v->ahead.isTrafficBarrier;
            atLine[v->id] = line ? atLine[v->id] + sample : 0.0f;
            longestAtLine = std::max(longestAtLine, atLine[v->id]);
            // A queue that never moves on (behind a car parked in the lane) is no stuck count: it shows here.
            const bool queue = standing && v->ahead.found && v->ahead.isIACar && v->ahead.distance < kQueueGap;
            queued[v->id] = queue ? queued[v->id] + sample : 0.0f;
            longestQueued = std::max(longestQueued, queued[v->id]);
        }
        for (game::IAVehicle* v : traffic->runningVehicles())
            if (free[v->id] > kStuckSeconds && !counted[v->id]) {
                counted[v->id] = true;
                ++stuck;
                std::printf("stuck: %s %d at (%.0f, %.0f) %s; ahead %s %.1f m%s%s, crashed %d, hazards %d, "
                            "contact %d, motor %.2f brake %.2f, node speed %.0f, target %.1f, %.1f m to the "
                            "node, checking %d, avoiding %d\n",
                            v->kindName.c_str(), v->id, v->transform()->position().x, v->transform()->position().z,
                            v->hasMissedTrack ? v->fail.c_str() : "", v->ahead.found ? "found" : "none",
                            v->ahead.distance, v->ahead.isIACar ? " vehicle" : "",
                            v->ahead.isTrafficBarrier ? " stop line" : "", v->hasCrashed, v->balizaOn,
                            v->isContactOn, v->motorInput, v->brakeInput, v->nextWPSpeed, v->targetSpeedBasedOnWP,
                            v->distanceToNextWaypoint, v->waypointCheckActive, v->leftSideAvoid);
            }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int collisions = traffic->aiCollisions() - collisionsBefore;
    std::printf("traffic: %d spawns, %d returns, %d running at the end, %.0f s of wall time\n", spawns, returns,
                traffic->runningCount(), wall);
    for (const auto& [key, n] : kinds) std::printf("contacts %s: %d\n", key.c_str(), n);
    std::printf("longest wait at a stop line: %.0f s, in a queue: %.0f s\n", longestAtLine, longestQueued);
    std::printf("figure traffic_stuck_vehicles %d\n", stuck);
    std::printf("figure traffic_ai_collisions_per_hour %.1f\n", collisions * 3600.0 / runSeconds);
    game::TrafficManager2::onIACarSpawn -= spawn;
    game::TrafficManager2::onIACarRespawn -= back;
    game::TrafficManager2::onAICollision -= hit;
    game::StopGame();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
