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

// What a vehicle was doing when it touched another, for sorting the contacts.
std::string Doing(const game::IAVehicle& v) {
    if (v.hasCrashed) return "crashed";
    if (v.parking) return "parked";
    if (v.chargingFuel) return "at a pump";
    const game::WaypointGame* cur = v.curWaypoint.get();
    const bool turning = cur && cur->isCurve && cur->curveRadius != 0;
    const char* side = v.luzDeGiroStatus == game::OpcionDeGiro::Left    ? " left"
                       : v.luzDeGiroStatus == game::OpcionDeGiro::Right ? " right"
                                                                        : "";
    if (v.curSpeed < 1.0f) {
        if (v.ahead.found && v.ahead.isTrafficBarrier) return "standing at a stop line";
        if (v.ahead.found && v.ahead.isIACar) return "standing behind a vehicle";
        return turning ? std::string("standing in a turn") + side : "standing";
    }
    return turning ? std::string("turning") + side : v.luzDeGiroStatus != game::OpcionDeGiro::None ? std::string("signalling") + side : "driving";
}

// The map part of the node it stands on, and its name without the clone's mark.
const game::VelkorObjectGame* PartOf(const game::IAVehicle& v) {
    return v.curWaypoint ? v.curWaypoint->GetComponentInParent<game::VelkorObjectGame>(true) : nullptr;
}

std::string PartName(const game::VelkorObjectGame* part) {
    std::string name = part ? part->gameObject()->name() : "?";
    if (const std::size_t clone = name.find("(Clone)"); clone != std::string::npos) name.resize(clone);
    return name;
}

std::string Ahead(const game::IAVehicle& v) {
    if (!v.ahead.found) return "nothing ahead";
    char text[80];
    std::snprintf(text, sizeof text, "%s %.1f m ahead",
                  v.ahead.isTrafficBarrier ? "stop line" : v.ahead.isIACar ? "vehicle" : "rig", v.ahead.distance);
    return text;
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
    int spawns = 0, returns = 0, stuck = 0, lost = 0;
    std::map<int, bool> counted;   // per pool index, this life
    std::map<int, bool> lostOnce;  // per pool index, this life: counted as lost
    std::map<int, float> free;     // per pool index: s standing with nothing holding it
    std::map<int, float> atLine;   // per pool index: s standing at a stop line that is down
    std::map<int, float> queued;   // per pool index: s standing behind a vehicle close ahead
    float longestAtLine = 0, longestQueued = 0;  // s
    engine::EventHandle spawn = game::TrafficManager2::onIACarSpawn += [&](int id) {
        ++spawns;
        counted[id] = lostOnce[id] = false;
        free[id] = atLine[id] = queued[id] = 0;
    };
    engine::EventHandle back = game::TrafficManager2::onIACarRespawn += [&](int) { ++returns; };
    // Each AI-to-AI contact: the two vehicles' kinds, the map part and where in it, and what each
    // was doing; grouped by the part and the two doings, so the figure says where to look.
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
        // The moving one first, or the one that was turning.
        if (va->curSpeed < vb->curSpeed) std::swap(va, vb);
        const engine::Vector3 at = va->transform()->position();
        const game::VelkorObjectGame* part = PartOf(*va);
        const std::string partName = PartName(part);
        const engine::Vector3 local = part ? part->transform()->InverseTransformPoint(at) : at;
        const engine::Vector3 localB = part ? part->transform()->InverseTransformPoint(vb->transform()->position())
                                            : vb->transform()->position();
        std::string key = std::string(how) + " in " + partName + ": " + Doing(*va) + " / " + Doing(*vb);
        ++kinds[key];
        if (printed++ < 40)
            std::printf("hit: %s %d (%.0f km/h, %s, %s) and %s %d (%.0f km/h, %s, %s) %s in %s at (%.0f, %.0f), "
                        "(%.1f, %.1f) and (%.1f, %.1f) in the part\n",
                        va->kindName.c_str(), va->id, va->curSpeed, Doing(*va).c_str(), Ahead(*va).c_str(),
                        vb->kindName.c_str(), vb->id, vb->curSpeed, Doing(*vb).c_str(), Ahead(*vb).c_str(), how,
                        partName.c_str(), at.x, at.z, local.x, local.z, localB.x, localB.z);
    };
    const int collisionsBefore = traffic->aiCollisions();
    const auto start = std::chrono::steady_clock::now();
    // A shorter run for a quick look: HV_TRAFFIC_RUN_S seconds of game time.
    const char* shorter = std::getenv("HV_TRAFFIC_RUN_S");
    const float runSeconds = shorter ? std::clamp(float(std::atof(shorter)), 60.0f, kRunSeconds) : kRunSeconds;
    const int frames = int(runSeconds / kDt);
    for (int f = 0; f < frames; ++f) {
        engine::PlayerLoop::RunFrame(kDt);
        // A lost vehicle is no excuse: each one shows, with why and where; looked for every frame,
        // since one out of sight goes back to the pool on its next step.
        for (game::IAVehicle* v : traffic->runningVehicles())
            if (v->hasMissedTrack && !lostOnce[v->id]) {
                lostOnce[v->id] = true;
                ++lost;
                const game::VelkorObjectGame* part = PartOf(*v);
                const engine::Vector3 local = part ? part->transform()->InverseTransformPoint(v->transform()->position())
                                                   : v->transform()->position();
                std::printf("lost: %s %d at (%.0f, %.0f) in %s at (%.1f, %.1f): %s, %s\n", v->kindName.c_str(),
                            v->id, v->transform()->position().x, v->transform()->position().z,
                            PartName(part).c_str(), local.x, local.z, v->fail.c_str(),
                            v->seen() ? "in view" : "out of sight");
            }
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
    // Who has stood longest at the end, and behind what: a queue that never moves shows here.
    for (game::IAVehicle* v : traffic->runningVehicles())
        if (v->standingSeconds > 300.0f)
            std::printf("standing %.0f s: %s %d at (%.0f, %.0f), %s, %s (vehicle %d)\n", v->standingSeconds,
                        v->kindName.c_str(), v->id, v->transform()->position().x, v->transform()->position().z,
                        Doing(*v).c_str(), Ahead(*v).c_str(), v->ahead.vehicleId);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int collisions = traffic->aiCollisions() - collisionsBefore;
    std::printf("traffic: %d spawns, %d returns, %d running at the end, %.0f s of wall time\n", spawns, returns,
                traffic->runningCount(), wall);
    for (const auto& [key, n] : kinds) std::printf("contacts %3d  %s\n", n, key.c_str());
    std::printf("longest wait at a stop line: %.0f s, in a queue: %.0f s\n", longestAtLine, longestQueued);
    std::printf("figure traffic_stuck_vehicles %d\n", stuck);
    std::printf("figure traffic_lost_vehicles %d\n", lost);
    std::printf("figure traffic_ai_collisions_per_hour %.1f\n", collisions * 3600.0 / runSeconds);
    game::TrafficManager2::onIACarSpawn -= spawn;
    game::TrafficManager2::onIACarRespawn -= back;
    game::TrafficManager2::onAICollision -= hit;
    game::StopGame();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
