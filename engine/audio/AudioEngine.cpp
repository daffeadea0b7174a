/*
 * Keeps the one sound output and the lists of live sources and listeners, in a single shared state
 * reached through E(). The output opens lazily: isAvailable opens it on the first request, and
 * later calls just report whether the device is open. Update notices a lost device, mixes loopback
 * audio for the elapsed time, then takes the listener's pose and hands it to the sources. Closing
 * goes through CloseOutput, so sources give up their voices before the device goes.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct EngineState {
    AudioSettings settings;
    bool configured = false;
    bool tried = false;  // the output was opened (or failed) since the last configuration
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> updating;  // the sources of the update under way
    std::vector<AudioListener*> listeners;
    double pendingFrames = 0;  // loopback frames owed to the game clock
    std::vector<float> scratch;
};

// Allocated once and never deleted, so a component destroyed during static destruction can still
// unregister.
EngineState& E() {
    static EngineState* state = new EngineState();
    return *state;
}

LoopHook loopHook;

AudioSettings FromEnvironment() {
    AudioSettings s;
    const char* value = std::getenv("HV_AUDIO_OUTPUT");
    const std::string_view v = value ? value : "";
    if (v == "loopback") s.output = AudioOutput::Loopback;
    if (v == "silent") s.output = AudioOutput::Silent;
    return s;
}

// Every source lets go of its voices, then the device closes.
void CloseOutput() {
    // DropVoices reads playback offsets from OpenAL, so it needs the context still open; closing
    // first would lose the positions from which sources carry on in silence.
    for (AudioSource* s : E().sources) s->DropVoices();
    AudioDevice::Get().Close();
}

void OpenOutput() {
    EngineState& e = E();
    // Set before the outcome is known: a failed or silent output also counts as tried, so
    // isAvailable does not attempt it, and warn, again on every call.
    e.tried = true;
    if (!e.configured) e.settings = FromEnvironment();
    if (e.settings.output == AudioOutput::Silent) return;
    const auto kind =
        e.settings.output == AudioOutput::Loopback ? AudioDevice::Kind::Loopback : AudioDevice::Kind::Default;
    std::string error;
    if (!AudioDevice::Get().Open(kind, e.settings.frequency, error)) {
        Log::Warningf("[Audio] Sound is off: {}", error);
        return;
    }
    if (!AudioDevice::Get().hasEfx())
        Log::Warning("[Audio] OpenAL has no EFX: low-pass cutoffs are not applied");
}

}  // namespace

void AudioEngine::Configure(const AudioSettings& settings) {
    EngineState& e = E();
    CloseOutput();
    e.settings = settings;
    e.configured = true;
    e.tried = false;
    e.pendingFrames = 0;
}

const AudioSettings& AudioEngine::settings() {
    EngineState& e = E();
    // Until the output is tried, the environment is read afresh on each call; afterwards the
    // settings it was opened with stay.
    if (!e.configured && !e.tried) e.settings = FromEnvironment();
    return e.settings;
}

bool AudioEngine::isAvailable() {
    if (!E().tried) OpenOutput();
    return AudioDevice::Get().isOpen();
}

bool AudioEngine::lowPassSupported() {
    return isAvailable() && AudioDevice::Get().hasEfx();
}

int AudioEngine::outputFrequency() {
    return isAvailable() ? AudioDevice::Get().frequency() : 0;
}

int AudioEngine::activeVoices() {
    return AudioDevice::Get().voicesInUse();
}

std::vector<float> AudioEngine::RenderLoopback(int frames) {
    AudioDevice& device = AudioDevice::Get();
    if (!isAvailable() || !device.isLoopback() || frames <= 0) return {};
    std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(device.channels()));
    device.Render(out.data(), frames);
    return out;
}

void AudioEngine::Update() {
    EngineState& e = E();
    AudioDevice& device = AudioDevice::Get();
    if (device.isOpen() && !device.connected()) {
        Log::Warning("[Audio] The audio device went away; sound is off");
        // tried stays true here, so the output is not reopened until Configure, Shutdown or Reset
        // clears it.
        CloseOutput();
    }
    const float dt = Time::unscaledDeltaTime();
    // Mixed before the sources are looked at, so that a sound that ended in this stretch is seen
    // as ended now.
    if (device.isOpen() && device.isLoopback() && e.settings.renderEachFrame) {
        e.pendingFrames += static_cast<double>(dt) * device.frequency();
        const int frames = static_cast<int>(std::floor(e.pendingFrames));
        if (frames > 0) {
            // The fraction is carried over so that rounding does not add up to drift: at 48000 Hz
            // a frame of 0.0101 s owes 484.8 frames, mixes 484 and leaves 0.8, and the next such
            // frame mixes 485.
            e.pendingFrames -= frames;
            e.scratch.resize(static_cast<size_t>(frames) * static_cast<size_t>(device.channels()));
            device.Render(e.scratch.data(), frames);
        }
    }
    const ListenerPose pose = listenerPose();
    // A source may stop, disable or destroy others while updated: the ones of the start that are
    // still there, from a list kept between frames.
    e.updating.assign(e.sources.begin(), e.sources.end());
    for (AudioSource* s : e.updating) {
        // Compares pointers without following them, so a source destroyed earlier in this loop is
        // skipped; one registered meanwhile waits for the next update.
        if (std::find(e.sources.begin(), e.sources.end(), s) != e.sources.end()) s->UpdatePlayback(pose, dt);
    }
    e.updating.clear();
}

void AudioEngine::RegisterLoopHooks() {
    if (loopHook) return;
    // After LateUpdate, so that sounds follow where cameras and vehicles ended the frame.
    loopHook = PlayerLoop::AddHook(
        LoopPhase::Render, [] { AudioEngine::Update(); }, 100);
}

void AudioEngine::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(loopHook);
    loopHook = {};
}

void AudioEngine::Shutdown() {
    CloseOutput();
    // configured is left alone, so settings given to Configure survive and the next use reopens
    // with them.
    E().tried = false;
}

void AudioEngine::Reset() {
    Shutdown();
    EngineState& e = E();
    e.settings = {};
    e.configured = false;
    e.pendingFrames = 0;
}

AudioEngine::ListenerPose AudioEngine::listenerPose() {
    const auto& listeners = E().listeners;
    if (listeners.empty()) return {};
    const Transform* t = listeners.back()->transform();
    return {t->position(), Quaternion::Inverse(t->rotation())};
}

void AudioEngine::Register(AudioSource* source) {
    auto& v = E().sources;
    if (std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void AudioEngine::Unregister(AudioSource* source) {
    std::erase(E().sources, source);
}

void AudioEngine::Register(AudioListener* listener) {
    auto& v = E().listeners;
    // Erased first so that enabling again moves a listener to the back, where listenerPose looks;
    // when that one unregisters, the one enabled before it takes over.
    std::erase(v, listener);
    v.push_back(listener);
}

void AudioEngine::Unregister(AudioListener* listener) {
    std::erase(E().listeners, listener);
}

}  // namespace engine
