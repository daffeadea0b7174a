/*
 * Holds the one render back end and swaps it between null and OpenGL, keeping Screen and
 * QualitySettings in step with it. The loop hook calls RenderFrame, which steps particles, draws
 * the scene and then the 2D lists through whichever back end is in place. Present is a separate
 * call that must follow it. Captures read the pixels back from the same back end.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/render/Batch2D.h"
#include "engine/render/GpuResource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/null/NullBackend.h"
#if HV_RENDER_GL
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlWindow.h"
#endif

namespace engine {

namespace {

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>();
    LoopHook hook;
    int frames = 0;
};

// Never destroyed: resources released during static destruction still find a back end.
State& S() {
    static State* s = new State();
    return *s;
}

// On failure a back end that was already open goes too, because UseNull replaces it.
bool Open(const WindowSettings& settings, std::string* error) {
#if HV_RENDER_GL
    std::string reason;
    auto gl = GlBackend::Create(settings, reason);
    if (!gl) {
        Log::Warningf("[Graphics] No OpenGL: {}; drawing nothing", reason);
        if (error) *error = reason;
        Graphics::UseNull(settings.width, settings.height);
        return false;
    }
    S().backend.reset();
    S().backend = std::move(gl);
    auto* backend = static_cast<GlBackend*>(S().backend.get());
    // The drawable size can differ from the size asked for, so Screen is told what the window
    // really has.
    int w = 0, h = 0;
    backend->window().DrawableSize(w, h);
    Screen::OnResized(w, h);
    Screen::SetDevice(&backend->window());
    Screen::OnFullScreenChanged(settings.fullScreen ? FullScreenMode::FullScreenWindow
                                                    : FullScreenMode::Windowed);
    QualitySettings::SetDeviceMaxAntiAliasing(backend->maxAntiAliasing());
    Log::Infof("[Graphics] OpenGL on {}, {} x {}", backend->deviceName(), w, h);
    return true;
#else
    if (error) *error = "this build has no window back end (HV_WINDOW is off)";
    Graphics::UseNull(settings.width, settings.height);
    return false;
#endif
}

}  // namespace

// Slot 0 means nothing was uploaded, so there is nothing to release. The generation goes along
// because a resource can outlive the back end that gave it the slot.
GpuResource::~GpuResource() {
    if (gpuSlot_) S().backend->ReleaseSlot(gpuGeneration_, gpuSlot_);
}

bool Graphics::OpenWindow(const WindowSettings& settings, std::string* error) {
    return Open(settings, error);
}

bool Graphics::OpenOffscreen(int width, int height, std::string* error) {
    WindowSettings s;
    s.width = width;
    s.height = height;
    s.hidden = true;
    s.resizable = false;
    return Open(s, error);
}

void Graphics::UseNull(int width, int height) {
    // Screen was handed a pointer to a window the old back end owns, so it must let go before the
    // reset below.
    Screen::SetDevice(nullptr);
    RenderTexture::SetActive(nullptr);
    // Runs before the reset, so that slots released here still reach the back end that was
    // drawing.
    RenderTexture::ClearTemporaryPool();
    S().backend.reset();
    S().backend = std::make_unique<NullBackend>();
    Screen::OnResized(width, height);
}

// State is never destroyed, so leaving the process does not run the back end's destructor; this
// call does, and keeps the screen size.
void Graphics::Shutdown() {
    UseNull(Screen::width(), Screen::height());
}

RenderBackend& Graphics::backend() {
    return *S().backend;
}

void* Graphics::nativeWindow() {
#if HV_RENDER_GL
    if (auto* gl = dynamic_cast<GlBackend*>(S().backend.get())) return gl->window().window();
#endif
    return nullptr;
}

void Graphics::RegisterLoopHooks() {
    // A second hook would draw every frame twice.
    if (S().hook) return;
    // Late in the render phase, so that other modules' render hooks (UI layout) come first.
    S().hook = PlayerLoop::AddHook(
        LoopPhase::Render, [] { RenderFrame(); }, 1000);
}

void Graphics::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(S().hook);
    // The emptied handle lets RegisterLoopHooks add the hook again.
    S().hook = {};
}

int Graphics::framesRendered() {
    return S().frames;
}

void Graphics::RenderFrame() {
    // Particles step once per frame, before any camera draws, however many cameras there are.
    ParticleSystem::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
    RenderBackend& b = backend();
    const int w = Screen::width(), h = Screen::height();
    b.BeginFrame(w, h, QualitySettings::renderScale(), QualitySettings::antiAliasing());
    SceneRenderer::RenderFrame();
    b.EndScene();
    // The 2D lists come after EndScene and get the plain screen size, without the render scale.
    b.DrawScreenLists(Batch2D::ScreenLists(), w, h);
    // Frames count under the null back end too.
    ++S().frames;
}

void Graphics::Present() {
    backend().Present();
}

std::shared_ptr<Texture2D> Graphics::CaptureScreen() {
    const int w = Screen::width(), h = Screen::height();
    std::vector<uint8_t> rgba;
    // The null target stands for the screen. In the buffer, alpha is every fourth byte: a 2 x 1
    // screen gives 8 bytes, with alpha at 3 and 7.
    if (!backend().ReadPixels(nullptr, 0, 0, w, h, rgba)) return nullptr;
    auto tex = Texture2D::Create(w, h, TextureFormat::RGBA32, false, "Screenshot");
    // The window's alpha holds whatever blending left; a picture of the screen is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    tex->mutablePixels() = std::move(rgba);
    tex->Apply(false);
    return tex;
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto tex = CaptureScreen();
    if (!tex) {
        Log::Errorf("[Graphics] No screenshot '{}': nothing is drawn without a GPU", path);
        return false;
    }
    const std::string dir = Files::GetDirectoryName(path);
    // A path without a directory part skips the creation step.
    if (!dir.empty() && !Files::CreateDirectory(dir)) return false;
    if (!Files::WriteAllBytes(path, tex->EncodeToPNG())) return false;
    Log::Infof("[Graphics] Screenshot written to {}", path);
    return true;
}

}  // namespace engine
