// Mixing cost of many playing sources through OpenAL Soft's loopback device: how many seconds of
// audio are mixed per second of wall time, for 64 sources and, as the baseline, for one; and the
// engine's frame (its update and the mix) against the same sources, gains and low-passes set up
// straight through OpenAL and EFX, in interleaved rounds of the same run.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bench/BenchTiming.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;  // frames mixed per engine update, about one game frame

// Engine-like harmonic stacks and noise beds, one to two seconds long.
std::vector<float> MakeSamples(int index) {
    const int frames = kRate + (index % 8) * kRate / 8;
    std::vector<float> s(static_cast<size_t>(frames));
    uint32_t x = 12345u + static_cast<uint32_t>(index);
    const float f0 = 40.0f + 13.0f * static_cast<float>(index % 11);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (int k = 1; k <= 6; ++k) v += std::sin(2 * std::numbers::pi_v<float> * f0 * k * t) / k;
        x = x * 1664525u + 1013904223u;
        v += (static_cast<float>(x >> 8) / static_cast<float>(1 << 24) - 0.5f) * (index % 2 ? 0.6f : 0.1f);
        s[static_cast<size_t>(i)] = 0.2f * v;
    }
    return s;
}

std::shared_ptr<AudioClip> MakeClip(int index) {
    return AudioClip::FromSamples("bench", MakeSamples(index), 1, kRate);
}

// The scene's layout, shared by the engine's scene and the direct one.
constexpr float kVolume = 0.3f;
constexpr float kMinDistance = 2.0f;
constexpr float kOutsideCutoffHz = 5000.0f;
bool IsSpatial(int i) {
    return i % 4 != 0;
}
bool IsOutside(int i) {
    return i % 4 == 1;
}
float PitchOf(int i) {
    return 0.5f + 1.5f * static_cast<float>(i % 7) / 6.0f;
}
Vector3 PositionOf(size_t i, int frame) {
    const float a = static_cast<float>(i) * 0.7f + static_cast<float>(frame) * 0.01f;
    return {6.0f * std::cos(a), 0.5f, 6.0f * std::sin(a)};
}

// A truck's worth of sources around the listener: most positioned, some through a low-passed group.
struct Scene {
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>("Bench");
    std::vector<AudioSource*> sources;

    explicit Scene(int count) {
        Runtime::Reset();
        AudioEngine::Configure({AudioOutput::Loopback, kRate, false});
        GameObject::Create("Listener")->AddComponent<AudioListener>();
        auto outside = mixer->AddGroup("OutsideCabine");
        outside->SetCutoffHz(kOutsideCutoffHz);
        auto inside = mixer->AddGroup("InsideCabine");
        for (int i = 0; i < count; ++i) {
            auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
            s->SetPlayOnAwake(false);
            s->SetClip(MakeClip(i));
            s->SetLoop(true);
            s->SetPitch(PitchOf(i));
            s->SetVolume(kVolume);
            s->SetSpatialBlend(IsSpatial(i) ? 1.0f : 0.0f);
            s->SetMinDistance(kMinDistance);
            s->SetMaxDistance(90.0f);
            s->transform()->SetPosition(PositionOf(static_cast<size_t>(i), 0));
            s->SetOutputAudioMixerGroup(IsOutside(i) ? outside : inside);
            s->Play();
            sources.push_back(s);
        }
        context = alcGetCurrentContext();
    }
    ~Scene() {
        Runtime::Reset();
        AudioEngine::Shutdown();
    }
    // The engine's part of a game frame: some sources move, all follow their objects.
    void Update(int frame) {
        for (size_t i = 0; i < sources.size(); i += 8)
            sources[i]->transform()->SetPosition(PositionOf(i, frame));
        AudioEngine::Update();
    }
    // A whole frame: the update, then a frame's worth of audio mixed.
    void Step(int frame) {
        Update(frame);
        benchmark::DoNotOptimize(AudioEngine::RenderLoopback(kBlock));
    }

    ALCcontext* context = nullptr;  // the engine's, current while the engine runs
};

// Makes a context current for a scope and puts the previous one back.
class CurrentContext {
  public:
    explicit CurrentContext(ALCcontext* context) : previous_(alcGetCurrentContext()) {
        alcMakeContextCurrent(context);
    }
    ~CurrentContext() { alcMakeContextCurrent(previous_); }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

  private:
    ALCcontext* previous_;
};

// The same sources on a loopback device of their own, set up straight through OpenAL and EFX:
// the same 16-bit clips, pitches and gains, positions as directions from the listener, and one
// low-pass for the outside group. What a frame must do here is only the mix: the moving sources
// are the unpositioned ones, so nothing about them changes for OpenAL.
class DirectScene {
  public:
    explicit DirectScene(int count) {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render_ =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device_ = openLoopback ? openLoopback(nullptr) : nullptr;
        if (!device_ || !render_) return;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kRate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     ALC_OUTPUT_LIMITER_SOFT,
                                     ALC_FALSE,
                                     0};
        context_ = alcCreateContext(device_, attributes);
        if (!context_) return;
        CurrentContext current(context_);
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.0f);

        auto genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        auto filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        auto filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        deleteFilters_ = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        genFilters(1, &outsideFilter_);
        filteri(outsideFilter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        // The high-shelf gain standing for a second-order low-pass, at the shelf's 10 kHz floor.
        const float ratio = 10000.0f / kOutsideCutoffHz;
        filterf(outsideFilter_, AL_LOWPASS_GAIN, 1.0f);
        filterf(outsideFilter_, AL_LOWPASS_GAINHF, 1.0f / std::sqrt(1.0f + ratio * ratio * ratio * ratio));

        buffers_.resize(static_cast<size_t>(count));
        sources_.resize(static_cast<size_t>(count));
        alGenBuffers(count, buffers_.data());
        alGenSources(count, sources_.data());
        for (int i = 0; i < count; ++i) {
            const std::vector<float> samples = MakeSamples(i);
            std::vector<int16_t> pcm(samples.size());
            for (size_t k = 0; k < samples.size(); ++k)
                pcm[k] = static_cast<int16_t>(std::lround(std::clamp(samples[k], -1.0f, 1.0f) * 32767.0f));
            const ALuint buffer = buffers_[static_cast<size_t>(i)];
            const ALuint source = sources_[static_cast<size_t>(i)];
            alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), kRate);
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            alSourcef(source, AL_PITCH, PitchOf(i));
            float gain = kVolume;
            if (IsSpatial(i)) {
                // Logarithmic roll-off beyond the minimum distance; OpenAL only pans.
                const Vector3 p = PositionOf(static_cast<size_t>(i), 0);
                const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                gain *= kMinDistance / distance;
                alSource3f(source, AL_POSITION, p.x / distance, p.y / distance, -p.z / distance);
                alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_AUTO_SOFT);
            } else {
                alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
            }
            alSourcef(source, AL_GAIN, gain);
            if (IsOutside(i)) alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(outsideFilter_));
            alSourcePlay(source);
        }
        out_.resize(static_cast<size_t>(kBlock) * 2);
        ready_ = alGetError() == AL_NO_ERROR;
    }
    ~DirectScene() {
        if (context_) {
            CurrentContext current(context_);
            alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
            alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
            if (outsideFilter_) deleteFilters_(1, &outsideFilter_);
        }
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
    }
    DirectScene(const DirectScene&) = delete;
    DirectScene& operator=(const DirectScene&) = delete;

    bool ready() const { return ready_; }
    const std::vector<float>& lastBlock() const { return out_; }
    ALCcontext* context() const { return context_; }
    void Step() {
        render_(device_, out_.data(), kBlock);
        benchmark::DoNotOptimize(out_.data());
    }

  private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    LPALDELETEFILTERS deleteFilters_ = nullptr;
    ALuint outsideFilter_ = 0;
    std::vector<ALuint> buffers_;
    std::vector<ALuint> sources_;
    std::vector<float> out_;
    bool ready_ = false;
};

// The engine's own per-frame cost, without OpenAL's mixing.
void BM_EngineUpdate(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) scene.Update(frame++);
}
BENCHMARK(BM_EngineUpdate)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_MixSources(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) scene.Step(frame++);
    state.counters["audio_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixSources)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Seconds of audio mixed per wall-clock second, over a minute of audio.
double RealtimeFactor(int sources) {
    Scene scene(sources);
    const int blocks = 60 * kRate / kBlock;
    for (int i = 0; i < 20; ++i) scene.Step(i);  // warm-up: voices and buffers made
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < blocks; ++i) scene.Step(i);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(blocks) * kBlock / kRate / wall;
}

// The engine's frames over the direct scene's, in rounds of two seconds of audio each, taking
// turns at going first so that the machine's load falls on both; the median of the rounds' ratios.
// Negative when the direct scene cannot be built or does not sound the same.
double MixRatio(int sources) {
    Scene scene(sources);
    DirectScene direct(sources);
    if (!scene.context || !direct.ready()) return -1.0;
    constexpr int kRounds = 31;
    constexpr int kBlocksPerRound = 2 * kRate / kBlock;
    int frame = 0;
    for (int i = 0; i < 20; ++i) scene.Step(frame++);  // warm-up, as for the absolute figure
    {
        CurrentContext current(direct.context());
        for (int i = 0; i < 20; ++i) direct.Step();
    }
    const auto timeEngine = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlocksPerRound; ++i) scene.Step(frame++);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto timeDirect = [&] {
        CurrentContext current(direct.context());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlocksPerRound; ++i) direct.Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Both must be mixing the same sound, or the ratio means nothing: started together, they give
    // the same samples but for rounding.
    double energy = 0;
    double difference = 0;
    for (int i = 0; i < 50; ++i) {
        const std::vector<float> mixed = AudioEngine::RenderLoopback(kBlock);
        CurrentContext current(direct.context());
        direct.Step();
        const std::vector<float>& reference = direct.lastBlock();
        if (mixed.size() != reference.size()) return -1.0;
        for (size_t k = 0; k < mixed.size(); ++k) {
            energy += static_cast<double>(reference[k]) * reference[k];
            difference += static_cast<double>(mixed[k] - reference[k]) * (mixed[k] - reference[k]);
        }
    }
    std::printf("mix over 50 blocks: energy %.3f, difference from the direct scene's %.3g\n", energy,
                difference);
    if (!(difference <= 1e-6 * energy)) return -1.0;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        double engineSeconds = 0;
        double directSeconds = 0;
        if (round % 2 == 0) {
            engineSeconds = timeEngine();
            directSeconds = timeDirect();
        } else {
            directSeconds = timeDirect();
            engineSeconds = timeEngine();
        }
        ratios.push_back(engineSeconds / directSeconds);
    }
    return bench::Median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double baseline = RealtimeFactor(1);
    const double mixed = RealtimeFactor(64);
    std::printf("figure audio_mix_realtime_x_1_source %.1f\n", baseline);
    std::printf("figure audio_mix_realtime_x %.1f\n", mixed);
    const double ratio = MixRatio(64);
    if (ratio < 0) {
        std::printf("the direct scene does not mix what the engine mixes: audio_mix_ratio not measured\n");
        return 1;
    }
    std::printf("figure audio_mix_ratio %.3f\n", ratio);
    return 0;
}
