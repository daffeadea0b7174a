// The main menu in the 1280 x 720 window with the High preset, as a player sees it at a first
// start once the news is closed: the truck turning on its lit stage behind the panels. After a
// warm-up its frames are timed; in the same run and window the truck drives the test ground's
// oval with the same preset (the baseline the menu should keep up with) and the raw textured quad
// gives the machine's fill-rate floor. Every frame ends with glFinish.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/WindowDrive.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/app/GameBoot.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/GraphicSettings.h"
#include "game/data/DataCatalogue.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/notices/ToastManager.h"

namespace {

constexpr float kMenuDt = 1.0f / 60.0f;  // s of game time a menu frame
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;
constexpr float kDriveSeconds = 30.0f;  // s of game time on the oval
std::string shotPath;                   // a picture of the settled menu instead of the timing

struct MenuResult {
    std::vector<double> frameSeconds;
    double rawSeconds = 0;  // the floor's frames between the menu's
    int rawFrames = 0;
    float renderScale = 0;
    bool shadows = false;
    bool ok = false;
    double meanFrame() const { return bench::DriveResult::Mean(frameSeconds); }
    double maxFrame() const {
        double worst = 0;
        for (double s : frameSeconds) worst = std::max(worst, s);
        return worst;
    }
};

void MenuFrame() {
    bench::Frame(kMenuDt);
}

// Shows menu frames until `done` or `limit` seconds of game time; true when done.
template <typename F>
bool Until(F&& done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kMenuDt); ++i) {
        if (done()) return true;
        MenuFrame();
    }
    return done();
}

// A start with its own prefs and saves, the High preset stored as the player's choice, by a player
// who accepted the privacy terms before: the menu is measured, not the first start's panel over it.
MenuResult Menu(const std::filesystem::path& saves, bench::RawQuadLoop& raw) {
    MenuResult result;
    std::filesystem::create_directories(saves / "data");
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open((saves / "prefs.sqlite").string());
    engine::Application::SetPersistentDataPath((saves / "data").string());
    engine::Application::SetDocumentsPath((saves / "documents").string());
    game::GraphicSettings high;
    high.UseHighSettings();
    engine::PlayerPrefs::SetString(game::GraphicSettings::kKey, engine::ToJsonString(high));
    engine::PlayerPrefs::SetInt("privacy_version_accepted", 1);
    engine::PlayerPrefs::Save();
    engine::Runtime::Reset();
    engine::Screen::SetResolution(1280, 720, engine::FullScreenMode::Windowed);
    engine::AppOptions options;
    options.scene = "Menu";
    game::StartGame(options);
    // Until the truck stands on the turntable, the cover has gone and the first toast with it.
    const bool settled = Until(
        [] {
            const game::MenuTruckViewer* viewer = game::MenuTruckViewer::Instance();
            const game::FadeInOutManager* fader = game::FadeInOutManager::Instance();
            const game::ToastManager* toasts = game::ToastManager::I();
            return viewer && viewer->isHeld() && fader && !fader->coverShown() && toasts && !toasts->isShowing();
        },
        20.0f);
    if (!settled) {
        std::printf("the menu did not settle\n");
        return result;
    }
    // The player closes what is new.
    if (auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>(); news && news->closeButton)
        news->closeButton->onClick.Invoke();
    for (int i = 0; i < kWarmUpFrames; ++i) MenuFrame();
    if (!shotPath.empty()) {
        result.ok = engine::Graphics::SaveScreenshot(shotPath);
        game::StopGame();
        engine::RegisterModules();
        return result;
    }
    for (int frame = 0; frame < kTimedFrames; ++frame) {
        const auto start = bench::Clock::now();
        MenuFrame();
        result.frameSeconds.push_back(bench::Seconds(start, bench::Clock::now()));
        // A few frames of the floor every second: the pair sees the same load from the machine.
        if (frame % 60 == 0) {
            constexpr int kRawFrames = 6;
            result.rawSeconds += raw.Run(kRawFrames) * kRawFrames;
            result.rawFrames += kRawFrames;
        }
    }
    result.renderScale = engine::QualitySettings::renderScale();
    result.shadows = engine::QualitySettings::shadows() != engine::ShadowQuality::Disable;
    result.ok = true;
    game::StopGame();
    engine::RegisterModules();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // "menu" as the first argument runs the menu alone, for a profiler (no figures); "shot FILE"
    // saves a picture of the settled menu.
    const std::string only = argc > 1 ? argv[1] : "";
    if (only == "shot") shotPath = argc > 2 ? argv[2] : "menu.png";
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hv-bench-menu-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::RegisterModules();
    bench::RawQuadLoop raw;
    if (!bench::OpenBenchWindow(raw)) return 1;
    engine::Screen::SetResolution(1280, 720, engine::FullScreenMode::Windowed);
    raw.Run(30);  // warm

    const MenuResult menu = Menu(dir / "menu", raw);
    const bench::DriveResult drive = !only.empty() ? bench::DriveResult{}
                                                    : bench::Drive(bench::Preset::High, 1280, 720, raw,
                                                                   kDriveSeconds);
    engine::Runtime::Reset();
    raw.Close();
    int status = 0;
    if (menu.ok && !menu.frameSeconds.empty()) {
        std::printf("menu, High, 1280 x 720    %6.1f fps  mean %6.2f ms  slowest %7.2f ms; render scale %.2f, "
                    "shadows %s\n",
                    1.0 / menu.meanFrame(), 1e3 * menu.meanFrame(), 1e3 * menu.maxFrame(), menu.renderScale,
                    menu.shadows ? "on" : "off");
        std::printf("raw textured quad during the menu %.1f fps\n", menu.rawSeconds > 0 ? menu.rawFrames / menu.rawSeconds : 0.0);
    }
    if (!drive.frameSeconds.empty()) {
        std::printf("drive, High, 1280 x 720   %6.1f fps  mean %6.2f ms  slowest %7.2f ms  %6.0f m driven\n",
                    1.0 / drive.meanFrame(), 1e3 * drive.meanFrame(), 1e3 * drive.maxFrame(), drive.distance);
    }
    if (only.empty()) {
        if (!menu.ok || drive.frameSeconds.empty()) {
            std::printf("menu run failed: %s\n", menu.ok ? "no truck was driven" : "the menu did not settle");
            status = 1;
        } else {
            std::printf("figure menu_fps %.1f\n", 1.0 / menu.meanFrame());
            std::printf("figure menu_max_frame_ms %.1f\n", 1e3 * menu.maxFrame());
            std::printf("figure menu_fps_drive %.1f\n", 1.0 / drive.meanFrame());
            std::printf("figure menu_fps_over_drive %.3f\n", drive.meanFrame() / menu.meanFrame());
            std::printf("figure menu_fps_ratio %.3f\n", menu.rawSeconds / menu.rawFrames / menu.meanFrame());
        }
    }
    engine::UnregisterModules();
    engine::Graphics::Shutdown();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return status;
}
