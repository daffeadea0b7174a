// The truck drives the test ground's oval for 60 s of game time in the 1280 x 720 window, as the
// executable shows it (chase camera, sky, shadows as the preset says), once with the preset the
// auto-detection picks for this machine and once with the highest one; then the auto-detected
// drive again with the window switching between 1280 x 720 and 640 x 360 every second, for the
// frame time's dependence on the pixel count. Alongside, in the same run and the same window, a raw OpenGL
// loop fills the window with one textured, trilinear quad per frame: the fill-rate floor of the
// machine. Every frame ends with glFinish, so a frame's time is all of its work.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/LapDrive.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "game/app/DriveTestScene.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/Vehicle.h"

using Clock = std::chrono::steady_clock;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 30.0f;  // s of game time per frame, fixed so every drive is the same
float driveSeconds = 60.0f;          // a shorter drive from the command line, for a quick look
constexpr float kPi = 3.1415927f;
constexpr int kStarter = 60;     // frames
constexpr int kFirstGear = 150;  // frames

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The point `ahead` metres further along the oval from the point nearest to p (clockwise: up the
// x = 0 straight, round the top, down the x = width straight, round the bottom).
Vector3 LapPointAhead(const Vector3& p, float ahead) {
    const float r = game::TestGround::kLapWidth * 0.5f;
    const float straight = game::TestGround::kLapStraight;
    const float curve = kPi * r;
    const float lap = 2.0f * straight + 2.0f * curve;
    float s;  // distance along the lap of the nearest point
    if (p.z >= straight) {
        s = straight + curve * std::clamp(std::atan2(p.z - straight, r - p.x) / kPi, 0.0f, 1.0f);
    } else if (p.z <= 0.0f) {
        s = 2.0f * straight + curve + curve * std::clamp(std::atan2(-p.z, p.x - r) / kPi, 0.0f, 1.0f);
    } else if (p.x < r) {
        s = p.z;
    } else {
        s = straight + curve + (straight - p.z);
    }
    s = std::fmod(s + ahead, lap);
    if (s < straight) return {0.0f, 0.0f, s};
    s -= straight;
    if (s < curve) {
        const float a = s / r;
        return {r - r * std::cos(a), 0.0f, straight + r * std::sin(a)};
    }
    s -= curve;
    if (s < straight) return {2.0f * r, 0.0f, straight - s};
    s -= straight;
    const float a = s / r;
    return {r + r * std::cos(a), 0.0f, -r * std::sin(a)};
}

const char* kQuadVertex = R"(#version 330 core
out vec2 v_Uv;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    v_Uv = corner * vec2(16.0, 9.0);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kQuadFragment = R"(#version 330 core
uniform sampler2D u_Texture;
in vec2 v_Uv;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Texture, v_Uv);
}
)";

// The floor: a context of its own on the same window, so the renderer's state is never touched.
class RawQuadLoop {
  public:
    bool Open() {
        window_ = static_cast<SDL_Window*>(engine::Graphics::nativeWindow());
        engineContext_ = SDL_GL_GetCurrentContext();
        if (!window_ || !engineContext_) return false;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return false;
        SDL_GL_SetSwapInterval(0);
        program_ = glCreateProgram();
        glAttachShader(program_, Compile(GL_VERTEX_SHADER, kQuadVertex));
        glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, kQuadFragment));
        glLinkProgram(program_);
        glGenVertexArrays(1, &vao_);
        const int n = 256;
        std::vector<unsigned char> pixels(static_cast<size_t>(n * n * 4));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                unsigned char* p = &pixels[static_cast<size_t>((y * n + x) * 4)];
                const unsigned char v = static_cast<unsigned char>(((x ^ y) * 37) & 0xFF);
                p[0] = v;
                p[1] = static_cast<unsigned char>(255 - v);
                p[2] = static_cast<unsigned char>(x);
                p[3] = 255;
            }
        }
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        SDL_GL_MakeCurrent(window_, engineContext_);
        return true;
    }

    void Close() {
        if (!context_) return;
        SDL_GL_MakeCurrent(window_, context_);
        glDeleteTextures(1, &texture_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
        SDL_GL_MakeCurrent(window_, engineContext_);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }

    // Mean seconds per frame over `frames` frames at the window's size.
    double Run(int frames) {
        SDL_GL_MakeCurrent(window_, context_);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        double total = 0;
        for (int i = 0; i < frames + 2; ++i) {
            const auto start = Clock::now();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, w, h);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(program_);
            glBindVertexArray(vao_);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            SDL_GL_SwapWindow(window_);
            glFinish();
            if (i >= 2) total += Seconds(start, Clock::now());
        }
        SDL_GL_MakeCurrent(window_, engineContext_);
        return total / frames;
    }

  private:
    static GLuint Compile(GLenum stage, const char* source) {
        GLuint s = glCreateShader(stage);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext engineContext_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint program_ = 0, vao_ = 0, texture_ = 0;
};

struct DriveResult {
    std::vector<double> frameSeconds;      // after the first second of game time
    std::vector<double> halfFrameSeconds;  // the same, in the blocks at half the width and height
    double rawSeconds = 0;                 // the floor's frames between the drive's, at the same size
    int rawFrames = 0;
    float distance = 0.0f;
    float topSpeed = 0.0f;
    double meanFrame() const { return Mean(frameSeconds); }
    static double Mean(const std::vector<double>& v) {
        double sum = 0;
        for (double f : v) sum += f;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    }
    double meanRawFrame() const { return rawFrames > 0 ? rawSeconds / rawFrames : 0.0; }
    double maxFrame() const {
        return frameSeconds.empty() ? 0.0 : *std::max_element(frameSeconds.begin(), frameSeconds.end());
    }
};

enum class Preset { AutoDetected, Highest };

// A frame as the window loop runs it: the player loop, then the picture shown.
void Frame() {
    engine::PlayerLoop::RunFrame(kDt);
    engine::Graphics::Present();
    glFinish();
}

// With `alternate` the window switches between the size and half of it every second, so both
// sizes see the same stretch of road and the same load from the rest of the machine.
DriveResult Drive(Preset preset, int width, int height, RawQuadLoop& raw, bool alternate = false) {
    DriveResult result;
    engine::Runtime::Reset();
    game::DriveTestScene::Register();
    engine::Screen::SetResolution(width, height, engine::FullScreenMode::Windowed);
    // The settings record the scene would load, with the preset asked for, applied as the game does.
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    settings->graphics = game::GraphicSettings{};
    if (preset == Preset::Highest) {
        settings->graphics.UseExtremeSettings();
    } else {
        settings->graphics.AutoDetectBestSettingsForDevice();
    }
    settings->graphics.Apply();
    engine::SceneManager::LoadScene(game::DriveTestScene::kName);
    game::Vehicle* truck = nullptr;
    for (game::Vehicle* v : engine::FindObjectsOfType<game::Vehicle>()) truck = v;
    if (!truck) return result;
    const auto driver = bench::ScriptedDriver(*truck);

    int frame = 0;
    const int frames = static_cast<int>(driveSeconds / kDt);
    const int firstTimed = static_cast<int>(1.0f / kDt);
    Vector3 last = truck->transform()->position();
    for (; frame < frames; ++frame) {
        // Settled at 2 s, ignition and starter, first gear at 5 s, then the lap under a simple driver.
        if (frame == kStarter || frame == kStarter + 30)
            driver->Press(game::ScriptedTruckInput::Request::StartEngine);
        if (frame == kFirstGear) driver->Press(game::ScriptedTruckInput::Request::GearUp);
        const Vector3 p = truck->transform()->position();
        driver->held.steerInput = bench::SteerTowards(*truck->transform(), LapPointAhead(p, 30.0f));
        const bool curve = p.z > game::TestGround::kLapStraight - 40.0f || p.z < 40.0f;
        const float wanted = curve ? 32.0f : 55.0f;
        const float speed = truck->kmhRigidbody;
        driver->held.throttleInput = frame < kFirstGear ? 0.0f : bench::ThrottleFor(speed, wanted);
        driver->held.brakeInput = bench::BrakeFor(speed, wanted);
        constexpr int kBlock = 30;  // frames
        const bool half = alternate && (frame / kBlock) % 2 == 1;
        if (alternate && frame % kBlock == 0) {
            engine::Screen::SetResolution(half ? width / 2 : width, half ? height / 2 : height,
                                          engine::FullScreenMode::Windowed);
        }
        // The first frames after a switch make the new buffers: not timed.
        const bool timed = frame >= firstTimed && (!alternate || frame % kBlock >= 2);
        const auto start = Clock::now();
        Frame();
        if (timed)
            (half ? result.halfFrameSeconds : result.frameSeconds).push_back(Seconds(start, Clock::now()));
        // A few frames of the floor every 2 s: the pair sees the same load from the rest of the
        // machine.
        if (!alternate && frame >= firstTimed && frame % 60 == 0) {
            constexpr int kRawFrames = 6;
            result.rawSeconds += raw.Run(kRawFrames) * kRawFrames;
            result.rawFrames += kRawFrames;
        }
        const Vector3 now = truck->transform()->position();
        result.distance += (now - last).magnitude();
        last = now;
        result.topSpeed = std::max(result.topSpeed, truck->kmhRigidbody);
    }
    return result;
}

void Report(const char* what, const DriveResult& d) {
    std::printf("%-28s %6.1f fps  mean %6.2f ms  slowest %7.2f ms  %6.0f m driven, top %4.1f km/h\n", what,
                1.0 / d.meanFrame(), 1e3 * d.meanFrame(), 1e3 * d.maxFrame(), d.distance, d.topSpeed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) driveSeconds = std::clamp(static_cast<float>(std::atof(argv[1])), 6.0f, 600.0f);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::RegisterModules();
    if (!game::DataCatalogue::Load()) {
        std::fprintf(stderr, "the catalogue did not load\n");
        return 1;
    }
    engine::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    window.resizable = true;
    std::string error;
    if (!engine::Graphics::OpenWindow(window, &error)) {
        std::printf("no window: %s\n", error.c_str());
        return 1;
    }
    std::printf("device: %s%s\n", engine::Graphics::backend().deviceName().c_str(),
                engine::Graphics::backend().isSoftware() ? " (software)" : "");
    RawQuadLoop raw;
    if (!raw.Open()) {
        std::printf("no second GL context: %s\n", SDL_GetError());
        return 1;
    }

    // A second argument runs one drive only ("auto", "small" or "highest"), for a profiler.
    const std::string only = argc > 2 ? argv[2] : "";
    const auto drive = [&](const char* name, Preset preset, int w, int h) {
        if (!only.empty() && only != name) return DriveResult{};
        return Drive(preset, w, h, raw);
    };
    engine::Screen::SetResolution(1280, 720, engine::FullScreenMode::Windowed);
    raw.Run(30);  // warm
    const DriveResult autoDrive = drive("auto", Preset::AutoDetected, 1280, 720);
    const float autoScale = engine::QualitySettings::renderScale();
    const bool autoShadows = engine::QualitySettings::shadows() != engine::ShadowQuality::Disable;
    // The same drive switching between 1280 x 720 and 640 x 360 every second.
    const DriveResult smallDrive = [&] {
        if (!only.empty() && only != "small") return DriveResult{};
        return Drive(Preset::AutoDetected, 1280, 720, raw, true);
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
