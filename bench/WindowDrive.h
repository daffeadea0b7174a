#pragma once

// Frames in the 1280 x 720 window, for the benchmarks that show the game: the truck driving the
// test ground's oval as the executable shows it (chase camera, sky, shadows as the preset says),
// and the machine's fill-rate floor, a raw OpenGL loop filling the window with one textured,
// trilinear quad a frame. Every frame ends with glFinish, so a frame's time is all of its work.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/LapDrive.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "game/app/DriveTestScene.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/Vehicle.h"

namespace bench {

using engine::Vector3;

constexpr float kWindowDt = 1.0f / 30.0f;  // s of game time per frame, fixed so every drive is the same
inline constexpr int kStarter = 60;     // frames
inline constexpr int kFirstGear = 150;  // frames

inline double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The point `ahead` metres further along the oval from the point nearest to p (clockwise: up the
// x = 0 straight, round the top, down the x = width straight, round the bottom).
inline Vector3 LapPointAhead(const Vector3& p, float ahead) {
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

inline const char* kQuadVertex = R"(#version 330 core
out vec2 v_Uv;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    v_Uv = corner * vec2(16.0, 9.0);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline const char* kQuadFragment = R"(#version 330 core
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

enum class Preset { AutoDetected, High, Highest };

// A frame as the window loop runs it: the player loop, then the picture shown.
inline void Frame(float dt = kWindowDt) {
    engine::PlayerLoop::RunFrame(dt);
    engine::Graphics::Present();
    glFinish();
}

// With `alternate` the window switches between the size and half of it every second, so both
// sizes see the same stretch of road and the same load from the rest of the machine.
inline DriveResult Drive(Preset preset, int width, int height, RawQuadLoop& raw, float driveSeconds,
                         bool alternate = false) {
    DriveResult result;
    engine::Runtime::Reset();
    game::DriveTestScene::Register();
    engine::Screen::SetResolution(width, height, engine::FullScreenMode::Windowed);
    // The settings record the scene would load, with the preset asked for, applied as the game does.
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    settings->graphics = game::GraphicSettings{};
    // The controls a first start gives this machine, as the game's settings load them: a desktop
    // without a touch screen shows no touch controls over the road.
    settings->controls.controllerMode = game::ControlsSettings::DefaultModeForThisMachine();
    if (preset == Preset::Highest) {
        settings->graphics.UseExtremeSettings();
    } else if (preset == Preset::High) {
        settings->graphics.UseHighSettings();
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
    const int frames = static_cast<int>(driveSeconds / kWindowDt);
    const int firstTimed = static_cast<int>(1.0f / kWindowDt);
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
        const double took = Seconds(start, Clock::now());
        if (timed) (half ? result.halfFrameSeconds : result.frameSeconds).push_back(took);
        // For a profiler's timeline: the monotonic clock of each slow frame's start.
        if (std::getenv("HV_DRIVE_TRACE") && took > 0.06)
            std::printf("slow frame %d: %.1f ms, clock %.6f s\n", frame, 1e3 * took,
                        Seconds(Clock::time_point(), start));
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
    // The last frame as a picture, to look at: HV_DRIVE_SHOT=drive.png.
    if (const char* shot = std::getenv("HV_DRIVE_SHOT"); shot && !alternate) {
        if (auto picture = engine::Graphics::CaptureScreen())
            engine::Files::WriteAllBytes(shot, picture->EncodeToPNG());
    }
    return result;
}

// The catalogue, the 1280 x 720 window and the raw loop's context beside it, as every window bench
// starts; false, with the reason printed, when one of them cannot be had.
inline bool OpenBenchWindow(RawQuadLoop& raw) {
    if (!game::DataCatalogue::Load()) {
        std::fprintf(stderr, "the catalogue did not load\n");
        return false;
    }
    engine::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    window.resizable = true;
    std::string error;
    if (!engine::Graphics::OpenWindow(window, &error)) {
        std::printf("no window: %s\n", error.c_str());
        return false;
    }
    std::printf("device: %s%s\n", engine::Graphics::backend().deviceName().c_str(),
                engine::Graphics::backend().isSoftware() ? " (software)" : "");
    if (!raw.Open()) {
        std::printf("no second GL context: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace bench
