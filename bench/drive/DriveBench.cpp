// The truck drives the test ground's oval for 60 s of game time in the 1280 x 720 window, as the
// executable shows it (chase camera, sky, shadows as the preset says), once with the preset the
// auto-detection picks for this machine and once with the highest one; then the auto-detected
// drive again with the window switching between 1280 x 720 and 640 x 360 every second, for the
// frame time's dependence on the pixel count. Alongside, in the same run and the same window, a raw OpenGL
// loop fills the window with one textured, trilinear quad per frame: the fill-rate floor of the
// machine. Every frame ends with glFinish, so a frame's time is all of its work.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/WindowDrive.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "game/data/DataCatalogue.h"

using bench::DriveResult;
using bench::Preset;

namespace {

void Report(const char* what, const DriveResult& d) {
    std::printf("%-28s %6.1f fps  mean %6.2f ms  slowest %7.2f ms  %6.0f m driven, top %4.1f km/h\n", what,
                1.0 / d.meanFrame(), 1e3 * d.meanFrame(), 1e3 * d.maxFrame(), d.distance, d.topSpeed);
}

}  // namespace

int main(int argc, char** argv) {
    float driveSeconds = 60.0f;  // a shorter drive from the command line, for a quick look
    if (argc > 1) driveSeconds = std::clamp(static_cast<float>(std::atof(argv[1])), 6.0f, 600.0f);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::RegisterModules();
    bench::RawQuadLoop raw;
    if (!bench::OpenBenchWindow(raw)) return 1;

    // A second argument runs one drive only ("auto", "small" or "highest"), for a profiler.
    const std::string only = argc > 2 ? argv[2] : "";
    const auto drive = [&](const char* name, Preset preset, int w, int h) {
        if (!only.empty() && only != name) return DriveResult{};
        return bench::Drive(preset, w, h, raw, driveSeconds);
    };
    engine::Screen::SetResolution(1280, 720, engine::FullScreenMode::Windowed);
    raw.Run(30);  // warm
    const DriveResult autoDrive = drive("auto", Preset::AutoDetected, 1280, 720);
    const float autoScale = engine::QualitySettings::renderScale();
    const bool autoShadows = engine::QualitySettings::shadows() != engine::ShadowQuality::Disable;
    // The same drive switching between 1280 x 720 and 640 x 360 every second.
    const DriveResult smallDrive = [&] {
        if (!only.empty() && only != "small") return DriveResult{};
        return bench::Drive(Preset::AutoDetected, 1280, 720, raw, driveSeconds, true);
    }();
    const DriveResult highDrive = drive("highest", Preset::Highest, 1280, 720);
    if (!only.empty()) {
        for (const DriveResult* d : {&autoDrive, &smallDrive, &highDrive}) {
            if (!d->frameSeconds.empty()) Report(only.c_str(), *d);
        }
        const double rawFrame =
            std::max({autoDrive.meanRawFrame(), smallDrive.meanRawFrame(), highDrive.meanRawFrame()});
        if (rawFrame > 0) std::printf("raw textured quad at the same size %.1f fps\n", 1.0 / rawFrame);
        if (!smallDrive.halfFrameSeconds.empty()) {
            std::printf("half size over full size %.3f\n",
                        DriveResult::Mean(smallDrive.halfFrameSeconds) / smallDrive.meanFrame());
        }
        engine::Runtime::Reset();
        raw.Close();
        engine::UnregisterModules();
        engine::Graphics::Shutdown();
        return 0;
    }
    for (const DriveResult* d : {&autoDrive, &smallDrive, &highDrive}) {
        if (d->frameSeconds.empty() || (d == &smallDrive && d->halfFrameSeconds.empty())) {
            std::printf("no truck was driven\n");
            return 1;
        }
    }
    engine::Runtime::Reset();
    raw.Close();

    Report("auto-detected, 1280 x 720", autoDrive);
    std::printf("%-28s %6.1f fps  mean %6.2f ms at 640 x 360, %6.2f ms at 1280 x 720\n",
                "auto-detected, switching", 1.0 / DriveResult::Mean(smallDrive.halfFrameSeconds),
                1e3 * DriveResult::Mean(smallDrive.halfFrameSeconds), 1e3 * smallDrive.meanFrame());
    Report("highest, 1280 x 720", highDrive);
    std::printf("raw textured quad, 1280 x 720 %6.1f fps (during the highest drive %.1f)\n",
                1.0 / autoDrive.meanRawFrame(), 1.0 / highDrive.meanRawFrame());
    std::printf("auto-detected preset: render scale %.2f, sun shadows %s\n", autoScale,
                autoShadows ? "on" : "off");
    std::printf("figure drive_fps %.1f\n", 1.0 / autoDrive.meanFrame());
    std::printf("figure drive_max_frame_ms %.1f\n", 1e3 * autoDrive.maxFrame());
    std::printf("figure drive_fps_ratio %.3f\n", autoDrive.meanRawFrame() / autoDrive.meanFrame());
    std::printf("figure drive_res_ratio %.3f\n",
                DriveResult::Mean(smallDrive.halfFrameSeconds) / smallDrive.meanFrame());
    std::printf("figure drive_fps_highest %.1f\n", 1.0 / highDrive.meanFrame());
    std::printf("figure drive_fps_ratio_highest %.3f\n", highDrive.meanRawFrame() / highDrive.meanFrame());
    std::printf("figure drive_max_frame_ms_highest %.1f\n", 1e3 * highDrive.maxFrame());
    engine::UnregisterModules();
    engine::Graphics::Shutdown();
    return 0;
}
