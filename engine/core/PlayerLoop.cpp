#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/BehaviourRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Hook {
    uint64_t id;  // 0 once removed
    LoopPhase phase;
    int order;
    std::function<void()> fn;
};

bool RunsBefore(const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
}

struct LoopState {
    std::vector<Hook> hooks;  // by phase, then order, then age
    // While hooks run, the list stays as it is: hooks added wait here, removed ones are only
    // marked, so that a hook may add or remove hooks (itself included) without a copy of the list.
    std::vector<Hook> added;
    int running = 0;
    bool removed = false;
    uint64_t nextId = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LoopState& L() {
    static LoopState s;
    return s;
}

void Insert(LoopState& s, Hook h) {
    auto pos = std::upper_bound(s.hooks.begin(), s.hooks.end(), h, RunsBefore);
    s.hooks.insert(pos, std::move(h));
}

// Applies what hooks asked for while they ran.
void SettleHooks(LoopState& s) {
    if (s.removed) {
        std::erase_if(s.hooks, [](const Hook& h) { return h.id == 0; });
        s.removed = false;
    }
    for (Hook& h : s.added) Insert(s, std::move(h));
    s.added.clear();
}

void RunHooks(LoopPhase phase) {
    LoopState& s = L();
    ++s.running;
    for (size_t i = 0; i < s.hooks.size(); ++i) {
        Hook& h = s.hooks[i];
        if (h.phase == phase && h.id != 0) SafeInvoke(nullptr, "loop hook", h.fn);
    }
    if (--s.running == 0) SettleHooks(s);
}

}  // namespace

LoopHook PlayerLoop::AddHook(LoopPhase phase, std::function<void()> hook, int order) {
    LoopState& s = L();
    Hook h{++s.nextId, phase, order, std::move(hook)};
    // Added while hooks run: it runs from the next time its phase comes.
    if (s.running > 0) {
        s.added.push_back(std::move(h));
    } else {
        Insert(s, std::move(h));
    }
    return {s.nextId};
}

void PlayerLoop::RemoveHook(LoopHook hook) {
    if (hook.id == 0) return;
    LoopState& s = L();
    std::erase_if(s.added, [&](const Hook& h) { return h.id == hook.id; });
    for (Hook& h : s.hooks) {
        if (h.id == hook.id) {
            h.id = 0;
            s.removed = true;
        }
    }
    if (s.running == 0) SettleHooks(s);
}

void PlayerLoop::RunFixedStep() {
    Time::inFixedStep_ = true;
    Time::fixedTime_ += Time::fixedDeltaTime_;
    BehaviourRegistry::RunStarts();
    BehaviourRegistry::RunFixedUpdate();
    RunHooks(LoopPhase::Physics);
    RoutineScheduler::ResumeFixed();
    Time::inFixedStep_ = false;
}

void PlayerLoop::RunFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    inFrame_ = true;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaledDelta;
    Time::unscaledTime_ += unscaledDelta;
    if (wallClock_) {
        Time::realtime_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - L().start).count();
    } else {
        Time::realtime_ += unscaledDelta;
    }
    const float clamped = std::min(unscaledDelta, Time::maximumDeltaTime_);
    Time::deltaTime_ = clamped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    RunHooks(LoopPhase::FrameStart);
    SceneManager::TickAsyncLoads();
    BehaviourRegistry::RunStarts();

    // Fixed steps catch the fixed clock up with the game clock; a tiny tolerance keeps 0.02 s frames
    // from skipping a step through rounding.
    while (Time::timeScale_ > 0 && Time::fixedTime_ + Time::fixedDeltaTime_ <= Time::time_ + 1e-6) {
        RunFixedStep();
    }

    RunHooks(LoopPhase::PreUpdate);
    BehaviourRegistry::RunStarts();
    BehaviourRegistry::RunUpdate();
    RoutineScheduler::ResumeFrame();
    RunHooks(LoopPhase::PreLateUpdate);
    BehaviourRegistry::RunLateUpdate();
    RunHooks(LoopPhase::Render);
    RoutineScheduler::ResumeEndOfFrame();
    DestroyQueue::Flush();
    SceneManager::ApplyPendingLoad();
    BehaviourRegistry::Compact();
    RunHooks(LoopPhase::FrameEnd);
    inFrame_ = false;
}

void PlayerLoop::RunFrames(int frames, float frameTime, const std::function<bool()>& stop) {
    for (int i = 0; i < frames && !(stop && stop()); ++i) RunFrame(frameTime);
}

void PlayerLoop::Reset() {
    inFrame_ = false;
    L().start = std::chrono::steady_clock::now();
}

}  // namespace engine
