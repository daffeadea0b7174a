// Per-frame cost of the behaviour loop against a plain loop of virtual calls over the same objects,
// and the cost of resuming a routine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// The counter gives Update the least work, so the loop around it dominates the time.
struct Empty : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// The routine never finishes: it waits for the next frame after each count, so every started one
// stays due on each frame.
struct Looper : Behaviour {
    long long resumes = 0;
    Routine Loop() {
        while (true) {
            ++resumes;
            co_await NextFrame();
        }
    }
};

// Keeps the fastest round, since interruptions by other work can only lengthen one. State that `f`
// changes carries over from round to round.
template <typename F>
double BestSeconds(int rounds, F&& f) {
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main() {
    constexpr int kBehaviours = 10000;
    constexpr int kFrames = 200;
    Runtime::Reset();
    std::vector<Behaviour*> objects;
    // The raw pointers are used by the plain loop below, so that loop has to run before the next
    // Runtime::Reset.
    for (int i = 0; i < kBehaviours; ++i) objects.push_back(GameObject::Create("B")->AddComponent<Empty>());
    PlayerLoop::RunFrame(0.0f);  // Start

    // timeScale 0: no fixed steps, so a frame is the loop's own work plus the Updates.
    Time::SetTimeScale(0);
    double engineLoop = BestSeconds(5, [] {
        for (int f = 0; f < kFrames; ++f) PlayerLoop::RunFrame(0.0f);
    });
    double plainLoop = BestSeconds(5, [&] {
        for (int f = 0; f < kFrames; ++f) {
            for (Behaviour* b : objects) b->Update();
        }
    });
    // Seconds for 200 frames become microseconds for one: 0.01 s gives 50 us.
    double perFrameEngine = engineLoop / kFrames * 1e6;
    double perFramePlain = plainLoop / kFrames * 1e6;
    std::printf("behaviour loop: %d behaviours, %.1f us/frame (plain virtual loop %.1f us/frame)\n",
                kBehaviours, perFrameEngine, perFramePlain);

    Runtime::Reset();
    constexpr int kRoutines = 10000;
    auto* host = GameObject::Create("Host")->AddComponent<Looper>();
    // All routines share one host, so the behaviour loop has a single object to visit.
    for (int i = 0; i < kRoutines; ++i) host->StartCoroutine(host->Loop());
    double routines = BestSeconds(5, [] {
        for (int f = 0; f < 50; ++f) PlayerLoop::RunFrame(0.02f);
    });
    Runtime::Reset();
    // The same host without routines, run for the same frames: its time is the part of a frame
    // that is not resuming.
    auto* idle = GameObject::Create("Idle")->AddComponent<Looper>();
    (void)idle;
    double emptyFrames = BestSeconds(5, [] {
        for (int f = 0; f < 50; ++f) PlayerLoop::RunFrame(0.02f);
    });
    // 50 frames of 10,000 routines are 500,000 resumes, so a difference of 5 ms gives 10 ns each.
    double resumeNs = (routines - emptyFrames) / (50.0 * kRoutines) * 1e9;
    std::printf("routines: %d resumed per frame, %.1f ns per resume\n", kRoutines, resumeNs);

    std::printf("figure behaviour_overhead_ratio %.3f\n", perFrameEngine / perFramePlain);
    std::printf("figure routine_resume_ns %.1f\n", resumeNs);
    Runtime::Reset();
    return 0;
}
