// Mixing cost of many playing sources through OpenAL Soft's loopback device: how many seconds of
// audio are mixed per second of wall time, for 64 sources and, as the baseline, for one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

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

std::shared_ptr<AudioClip> MakeClip(int index) {
    // Engine-like harmonic stacks and noise beds, one to two seconds long.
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
    return AudioClip::FromSamples("bench", s, 1, kRate);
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
        outside->SetCutoffHz(5000);
        auto inside = mixer->AddGroup("InsideCabine");
        for (int i = 0; i < count; ++i) {
            auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
            s->SetPlayOnAwake(false);
            s->SetClip(MakeClip(i));
            s->SetLoop(true);
            s->SetPitch(0.5f + 1.5f * static_cast<float>(i % 7) / 6.0f);
            s->SetVolume(0.3f);
            s->SetSpatialBlend(i % 4 == 0 ? 0.0f : 1.0f);
            s->SetMinDistance(2.0f);
            s->SetMaxDistance(90.0f);
            const float a = static_cast<float>(i) * 0.7f;
            s->transform()->SetPosition({6.0f * std::cos(a), 0.5f, 6.0f * std::sin(a)});
            s->SetOutputAudioMixerGroup(i % 4 == 1 ? outside : inside);
            s->Play();
            sources.push_back(s);
        }
    }
    ~Scene() {
        Runtime::Reset();
        AudioEngine::Shutdown();
    }
    // The engine's part of a game frame: some sources move, all follow their objects.
    void Update(int frame) {
        for (size_t i = 0; i < sources.size(); i += 8) {
            const float a = static_cast<float>(i) * 0.7f + static_cast<float>(frame) * 0.01f;
            sources[i]->transform()->SetPosition({6.0f * std::cos(a), 0.5f, 6.0f * std::sin(a)});
        }
        AudioEngine::Update();
    }
    // A whole frame: the update, then a frame's worth of audio mixed.
    void Step(int frame) {
        Update(frame);
        benchmark::DoNotOptimize(AudioEngine::RenderLoopback(kBlock));
    }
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double baseline = RealtimeFactor(1);
    const double mixed = RealtimeFactor(64);
    std::printf("figure audio_mix_realtime_x_1_source %.1f\n", baseline);
    std::printf("figure audio_mix_realtime_x %.1f\n", mixed);
    return 0;
}
