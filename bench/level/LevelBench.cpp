// The driving level on USA-WEST with the starter rig: the start from the level's load to
// ready-to-play, then a scripted drive along the lanes from home (through streaming and
// recentring), headless; then, in the 1280 x 720 window with the auto-detected preset, the same
// start and drive, for the frame rate and the slowest frame; then that drive among the largest
// traffic amount beside it with no traffic.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef HV_LEVEL_WINDOW
#include <epoxy/gl.h>
#endif

#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/app/GameBoot.h"
#include "game/core/GameplaySettings.h"
#include "game/core/Settings.h"
#include "game/traffic/TrafficManager2.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/MapPartStatus.h"
#include "game/world/MapPartStatusScheduler.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"
#include "game/world/WeatherManager.h"

using Clock = std::chrono::steady_clock;
using engine::Vector3;

namespace {

constexpr float kDt = 0.02f;             // s of game time a frame: one physics step each
constexpr float kDriveSeconds = 120.0f;  // s of game time on the road
constexpr float kPi = 3.1415927f;
constexpr int kSeed = 20240601;         // the same weather, traffic and wear every run
constexpr float kLeastRoute = 1000.0f;  // m: a drive shorter than this got stuck on the way

// The main thread's processor time, s: on a loaded machine it leaves out the time the thread waited
// for a core.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Follows the lane graph: the next node along the lane, 12 m ahead; at a lane's end the nearest
// node ahead that leads on.
class LaneDriver {
  public:
    explicit LaneDriver(game::Vehicle& truck)
        : truck_(truck), input_(std::make_shared<game::ScriptedTruckInput>()) {
        input_->held.inputMode = game::ControllerMode::External;
        input_->held.throttleType = game::InputType::Analog;
        input_->held.brakeType = game::InputType::Analog;
        input_->held.gearboxMode = game::GearboxMode::Auto;
        truck.SetInputSource(input_);
    }

    // Puts the truck on the highway lane nearest to it, facing along the lane: the route starts
    // there.
    void PutOnHighway() {
        const Vector3 p = truck_.transform()->position();
        game::WaypointGame* best = nullptr;
        float bestDistance = 1e9f;
        for (const auto& node : game::GameMapManager::Instance()->waypoints) {
            if (!node || node->connectedWaypoints.empty() || !node->connectedWaypoints.front()) continue;
            const auto* road = node->GetComponentInParent<game::RutaGame>();
            if (!road || !road->gameObject()->name().starts_with("autopista_recta")) continue;
            const float d = Flat(node->transform()->position(), p);
            if (d < bestDistance) {
                bestDistance = d;
                best = node.get();
            }
        }
        if (!best) return;
        const Vector3 at = best->transform()->position();
        const Vector3 along = best->connectedWaypoints.front()->transform()->position() - at;
        truck_.Teleport(at + Vector3(0, 1.0f, 0),
                        engine::Quaternion::LookRotation(Vector3(along.x, 0, along.z)));
        target_ = best->connectedWaypoints.front().get();
    }

    void Step(int frame) {
        if (frame == 10 || frame == 40) input_->Press(game::ScriptedTruckInput::Request::StartEngine);
        if (frame == 120) input_->Press(game::ScriptedTruckInput::Request::GearUp);
        const Vector3 p = truck_.transform()->position();
        for (int hops = 0; hops < 8 && (!target_ || Flat(target_->transform()->position(), p) < 12.0f);
             ++hops)
            target_ = Next(target_, p);
        if (!target_) {
            input_->held.throttleInput = 0;
            input_->held.brakeInput = 1;
            return;
        }
        Vector3 to = target_->transform()->position() - p;
        Vector3 forward = truck_.transform()->forward();
        const float angle =
            std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z);
        input_->held.steerInput = std::clamp(-angle / (25.0f * kPi / 180.0f), -1.0f, 1.0f);
        const float wanted = std::fabs(angle) > 0.35f ? 25.0f : 50.0f;
        const float speed = truck_.kmhRigidbody;
        input_->held.throttleInput =
            frame < 120 ? 0.0f : std::clamp(0.2f + 0.1f * (wanted - speed), 0.0f, 1.0f);
        input_->held.brakeInput = std::clamp(0.06f * (speed - wanted - 4.0f), 0.0f, 0.8f);
    }

    std::string State() const {
        char text[160];
        const Vector3 t = target_ ? target_->transform()->position() : Vector3::zero();
        std::snprintf(text, sizeof text, "target %s (%.0f, %.0f) throttle %.2f brake %.2f steer %.2f",
                      target_ ? "yes" : "no", t.x, t.z, input_->held.throttleInput, input_->held.brakeInput,
                      input_->held.steerInput);
        return text;
    }

  private:
    game::WaypointGame* Next(game::WaypointGame* from, const Vector3& p) {
        if (from) {
            visited_.insert(from);
            for (const auto& next : from->connectedWaypoints)
                if (next && !visited_.contains(next.get())) return next.get();
        }
        // The nearest node ahead of the truck, within 60 m, that leads on; at the start the nearest
        // one anywhere (the drive from home to the road).
        const Vector3 forward = truck_.transform()->forward();
        const bool first = visited_.empty();
        game::WaypointGame* best = nullptr;
        float bestDistance = first ? 400.0f : 60.0f;
        for (const auto& node : game::GameMapManager::Instance()->waypoints) {
            if (!node || node->connectedWaypoints.empty() || visited_.contains(node.get())) continue;
            const Vector3 to = node->transform()->position() - p;
            const float d = Flat(node->transform()->position(), p);
            if (d < 12.0f || d > bestDistance || (!first && (to.x * forward.x + to.z * forward.z) < 0.5f * d))
                continue;
            best = node.get();
            bestDistance = d;
        }
        return best;
    }

    game::Vehicle& truck_;
    std::shared_ptr<game::ScriptedTruckInput> input_;
    game::WaypointGame* target_ = nullptr;
    std::set<const game::WaypointGame*> visited_;
};

struct Run {
    double loadSeconds = 0;
    int loadFrames = 0;
    double driveSeconds = 0;
    double driveThreadSeconds = 0;  // of the main thread's processor time
    int steps = 0;
    std::vector<double> frameSeconds;
    float distance = 0;
    int recentres = 0;
    int partsSwitched = 0;
    uint64_t hash = 1469598103934665603ull;
    float renderScale = 0;  // of the window's pixels, during the drive
    bool shadows = false;
    bool ok = false;
};

void Mix(uint64_t& h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= uint64_t(v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
}

// One start and drive with the prefs, profile and saves in `saves`: a new folder is a first start,
// so no drive begins with the rig as an earlier one left it. With `window` each frame is shown
// and timed.
// The traffic amount of a run: -1 keeps what the settings hold.
int gTraffic = -1;

Run Level(bool window, const std::filesystem::path& saves) {
    Run run;
    std::filesystem::create_directories(saves / "data");
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open((saves / "prefs.sqlite").string());
    engine::Application::SetPersistentDataPath((saves / "data").string());
    engine::Application::SetDocumentsPath((saves / "documents").string());
    engine::Runtime::Reset();
    engine::Random::InitState(kSeed);
    engine::AppOptions options;
    options.scene = "Level";
    game::StartGame(options);
    const auto start = Clock::now();
    game::LevelManager* level = nullptr;
    int loadFrames = 0;
    for (int i = 0; i < 6000; ++i, ++loadFrames) {
        if (game::Settings* settings = game::Settings::Existing(); settings && gTraffic >= 0)
            settings->gameplay.maxTraffic = gTraffic;
        engine::PlayerLoop::RunFrame(kDt);
        if (window) engine::Graphics::Present();
        level = game::LevelManager::Existing();
        if (level && level->readyToPlay) break;
    }
    run.loadSeconds = Seconds(start, Clock::now());
    run.loadFrames = loadFrames;
    if (!level || !level->readyToPlay || !level->currentVehicle) return run;
    game::Vehicle& truck = *level->currentVehicle;
    if (std::getenv("HV_LEVEL_TRACE")) {
        const game::DayCycle* day = game::DayCycle::Existing();
        const game::WeatherManager* weather = game::WeatherManager::Existing();
        std::printf("ready after %d frames: %.2f h, rain %.2f\n", run.loadFrames,
                    day ? day->currentTime : -1.0f, weather ? weather->rainAmount : -1.0f);
    }
    LaneDriver driver(truck);
    driver.PutOnHighway();
    engine::EventHandle recentred = game::RecenterWorldManager::onRecenterEnd +=
        [&run](const std::string&) { ++run.recentres; };
    std::vector<bool> active;
    for (const auto& part : game::MapPartStatusScheduler::All) active.push_back(part && part->isActive);
    Vector3 last = truck.transform()->position();
    const int frames = int(kDriveSeconds / kDt);
    const auto driveStart = Clock::now();
    const double driveThreadStart = ThreadSeconds();
    for (int frame = 0; frame < frames; ++frame) {
        driver.Step(frame);
        const auto t0 = Clock::now();
        engine::PlayerLoop::RunFrame(kDt);
        if (window) {
            engine::Graphics::Present();
#ifdef HV_LEVEL_WINDOW
            glFinish();
#endif
        }
        if (frame >= 50) run.frameSeconds.push_back(Seconds(t0, Clock::now()));
        if (std::getenv("HV_LEVEL_TRACE") && Seconds(t0, Clock::now()) > 0.06)
            std::printf("slow frame %d: %.1f ms at (%.0f, %.0f), clock %.6f s\n", frame,
                        1e3 * Seconds(t0, Clock::now()), truck.transform()->position().x,
                        truck.transform()->position().z, Seconds(Clock::time_point(), t0));
        if (std::getenv("HV_LEVEL_TRACE") && frame % 250 == 0)
            std::printf("t %5.1f  at (%.0f, %.0f)  %.1f km/h  engine %s %d rpm  %s; %zu renderers, %d in traffic\n",
                        frame * kDt,
                        truck.transform()->position().x, truck.transform()->position().z, truck.kmhRigidbody,
                        truck.engine.isOn ? "on" : "off", truck.engine.engineRPM, driver.State().c_str(),
                        engine::Renderer::all().size(),
                        game::TrafficManager2::Existing() ? game::TrafficManager2::Existing()->runningCount() : -1);
        const Vector3 now = truck.transform()->position();
        // A recentre moves the truck by the shift: not driven.
        if (Flat(now, last) < 5.0f) run.distance += Flat(now, last);
        last = now;
    }
    run.driveSeconds = Seconds(driveStart, Clock::now());
    run.driveThreadSeconds = ThreadSeconds() - driveThreadStart;
    run.renderScale = engine::QualitySettings::renderScale();
    run.shadows = engine::QualitySettings::shadows() != engine::ShadowQuality::Disable;
    run.steps = frames;
    for (std::size_t i = 0; i < game::MapPartStatusScheduler::All.size() && i < active.size(); ++i) {
        const auto& part = game::MapPartStatusScheduler::All[i];
        run.partsSwitched += (part && part->isActive) != active[i] ? 1 : 0;
    }
    game::RecenterWorldManager::onRecenterEnd -= recentred;
    const Vector3 map = game::RecenterWorldManager::Instance()->TruckMapPosition();
    Mix(run.hash, std::lround(map.x * 10));
    Mix(run.hash, std::lround(map.z * 10));
    Mix(run.hash, run.recentres);
    Mix(run.hash, run.partsSwitched);
    run.ok = run.distance >= kLeastRoute;
    if (!run.ok)
        std::printf("the drive got stuck after %.0f m at (%.0f, %.0f): %s\n", run.distance,
                    truck.transform()->position().x, truck.transform()->position().z, driver.State().c_str());
    game::StopGame();
    engine::RegisterModules();
    return run;
}

double FramesPerSecond(const Run& r) {
    double sum = 0;
    for (double s : r.frameSeconds) sum += s;
    return sum > 0 ? double(r.frameSeconds.size()) / sum : 0;
}

double SlowestFrame(const Run& r) {
    double worst = 0;
    for (double s : r.frameSeconds) worst = std::max(worst, s);
    return worst;
}

// The frame rate and slowest frame of a window drive beside its baseline's; false when either
// drive did not finish.
bool WindowFigures(const char* name, const Run& run, const Run& baseline) {
    if (!run.ok || run.frameSeconds.empty() || !baseline.ok || baseline.frameSeconds.empty()) return false;
    std::printf("figure %s_fps %.1f\n", name, FramesPerSecond(run));
    std::printf("figure %s_max_frame_ms %.1f\n", name, 1e3 * SlowestFrame(run));
    std::printf("figure %s_fps_baseline %.1f\n", name, FramesPerSecond(baseline));
    std::printf("figure %s_max_frame_ms_baseline %.1f\n", name, 1e3 * SlowestFrame(baseline));
    return true;
}

void Report(const char* what, const Run& r) {
    const double fps = FramesPerSecond(r);
    std::printf(
        "%-9s load %.2f s, %d steps in %.2f s (main thread %.2f s), %.0f m driven, %d recentres, %d parts "
        "switched, mean frame %.2f ms, slowest %.2f ms; render scale %.2f, shadows %s\n",
        what, r.loadSeconds, r.steps, r.driveSeconds, r.driveThreadSeconds, r.distance, r.recentres,
        r.partsSwitched, fps > 0 ? 1e3 / fps : 0.0, 1e3 * SlowestFrame(r), r.renderScale,
        r.shadows ? "on" : "off");
}

}  // namespace

int main(int argc, char** argv) {
    // "headless" as the first argument leaves the window runs out, for a quick look; "window" runs
    // the window's start and drive alone, for tracing a frame (no figures).
    const std::string only = argc > 1 ? argv[1] : "";
    const bool windowRun = only != "headless";
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hv-bench-level-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::RegisterModules();

    const Run headless = only == "window" ? Run() : Level(false, dir / "headless");
    if (only != "window") Report("headless", headless);
    const Run again = only == "window" ? Run() : Level(false, dir / "again");
    if (only != "window") Report("again", again);
    // The same drive with the largest traffic amount, beside the run without it.
    gTraffic = game::GameplaySettings::kMaxTraffic;
    const Run traffic = only == "window" ? Run() : Level(false, dir / "traffic");
    gTraffic = -1;
    if (only != "window") Report("traffic", traffic);
    int status = 0;
    if (only != "window" && traffic.ok)
        std::printf("figure traffic_level_steps_per_s %.0f\n", traffic.steps / traffic.driveSeconds);
    if (only != "window") {
        if (headless.ok) {
            std::printf("figure level_load_s %.3f\n", headless.loadSeconds);
            std::printf("figure level_steps_per_s %.0f\n", headless.steps / headless.driveSeconds);
            std::printf("figure level_rss_mb %.0f\n", PeakRssMb());
        }
        // Two drives that did not both finish, or that ended apart, have no hash to show.
        if (!headless.ok || !again.ok) {
            std::printf("level run failed: a headless drive did not finish the route\n");
            status = 1;
        } else if (headless.hash != again.hash) {
            std::printf("level run failed: the two headless drives ended apart (%llu, %llu)\n",
                        static_cast<unsigned long long>(headless.hash % 1000000007ull),
                        static_cast<unsigned long long>(again.hash % 1000000007ull));
            status = 1;
        } else {
            std::printf("figure level_hash %llu\n",
                        static_cast<unsigned long long>(headless.hash % 1000000007ull));
        }
    }
#ifdef HV_LEVEL_WINDOW
    engine::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    std::string error;
    if (!windowRun) {
    } else if (engine::Graphics::OpenWindow(window, &error)) {
        engine::Screen::SetResolution(1280, 720, engine::FullScreenMode::Windowed);
        // The headless starts stored the preset picked without a window; a player's first start
        // picks one with the window open, which sees the renderer. That start is the figure; the
        // headless start's preset drives the same route as the baseline.
        const Run shown = Level(true, dir / "window");
        Report("window", shown);
        if (only == "window") {
            engine::Graphics::Shutdown();
            engine::PlayerPrefs::Close();
            std::filesystem::remove_all(dir);
            return shown.ok ? 0 : 1;
        }
        engine::PlayerPrefs::Close();
        std::filesystem::create_directories(dir / "baseline");
        std::filesystem::copy_file(dir / "headless" / "prefs.sqlite", dir / "baseline" / "prefs.sqlite");
        const Run baseline = Level(true, dir / "baseline");
        Report("baseline", baseline);
        // The same first start and drive among the largest traffic amount, beside it without traffic.
        gTraffic = game::GameplaySettings::kMaxTraffic;
        const Run busy = Level(true, dir / "window-traffic");
        Report("w-traffic", busy);
        gTraffic = 0;
        const Run quiet = Level(true, dir / "window-quiet");
        Report("w-quiet", quiet);
        gTraffic = -1;
        if (!WindowFigures("level", shown, baseline)) {
            std::printf("level run failed: a window drive did not finish the route\n");
            status = 1;
        }
        if (!WindowFigures("traffic_level", busy, quiet)) {
            std::printf("level run failed: a window drive with or without traffic did not finish the route\n");
            status = 1;
        }
        engine::Graphics::Shutdown();
    } else {
        std::printf("no window: %s\n", error.c_str());
    }
#endif
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return status;
}
