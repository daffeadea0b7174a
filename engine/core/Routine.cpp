/*
 * Runs coroutines as cooperative routines: Start takes over a frame and runs it to its first wait,
 * and the three Resume passes continue the routines whose wait is met. Awaiting a wait stores a
 * WaitState in the routine's state, which nested routines share with their parent. Ended routines
 * are flagged first and erased by Sweep once no walk over the list is active, because routine code
 * and destructors may start or stop routines during one. The state is global and has no lock, so
 * calls belong on one thread.
 */
#include "engine/core/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// One started routine: the outermost coroutine, the innermost one now running, and its wait.
struct RoutineState {
    uint64_t id = 0;
    std::string name;
    // Serves as map key and for comparison, since it still identifies the owner after ownerRef
    // reads null.
    const Behaviour* owner = nullptr;
    Ref<Behaviour> ownerRef;
    // The frame this state owns, destroyed through it together with its nested frames; null once
    // that is done.
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitState wait;
    // True while inside resume(), when the frame must not be destroyed.
    bool running = false;
    bool finished = false;
};

namespace {

struct SchedulerState {
    std::vector<std::unique_ptr<RoutineState>> routines;
    // Live routines per owner, and finished ones not yet swept: stopping the routines of a
    // behaviour that has none, or sweeping when none ended, costs nothing however many run (a large
    // map's thousands of parts are destroyed one by one).
    std::unordered_map<const Behaviour*, int> liveByOwner;
    size_t finishedUnswept = 0;
    uint64_t nextId = 0;
    // Depth of active walks, a count because a resumed routine can start or stop others and so
    // nest them.
    int walking = 0;
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

void MarkFinished(RoutineState& r) {
    // Keeps the counters right when a routine is ended twice, for example stopped by its own code
    // and then seen by ResumeOne.
    if (r.finished) return;
    r.finished = true;
    SchedulerState& s = S();
    ++s.finishedUnswept;
    // The entry goes with the last live routine, so HasLiveRoutines only needs to look for the
    // key.
    if (auto it = s.liveByOwner.find(r.owner); it != s.liveByOwner.end() && --it->second <= 0)
        s.liveByOwner.erase(it);
}

bool HasLiveRoutines(const Behaviour* owner) {
    return S().liveByOwner.contains(owner);
}

void Kill(RoutineState& r) {
    if (r.finished) return;
    MarkFinished(r);
    // A routine that stops itself runs on until it next suspends; ResumeOne then destroys the
    // frame.
    if (!r.running && r.root) {
        Routine::Handle h = r.root;
        r.root = nullptr;
        h.destroy();  // destroys nested frames through their awaiters
    }
}

void ResumeOne(RoutineState& r) {
    // Cleared before resuming, because the resumed code stores its next wait here.
    r.wait = WaitState{};
    r.running = true;
    r.current.resume();
    r.running = false;
    // An exception in a nested routine sets `finished` while the root is still suspended, so
    // done() alone would miss it.
    if (r.finished || r.root.done()) {
        MarkFinished(r);
        if (r.root) {
            Routine::Handle h = r.root;
            r.root = nullptr;
            h.destroy();
        }
    }
}

void Sweep() {
    SchedulerState& s = S();
    if (s.walking || s.finishedUnswept == 0) return;
    std::erase_if(s.routines, [](const std::unique_ptr<RoutineState>& r) { return r->finished; });
    s.finishedUnswept = 0;
}

bool Ready(RoutineState& r) {
    const WaitState& w = r.wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            // A wait begun in frame 10 is ready from frame 11, so a routine started during Update
            // is not resumed again in the same frame.
            return Time::frameCount() > w.frame;
        case WaitKind::Frames:
            // The target was computed up front: a count of 3 begun in frame 10 stores 13.
            return Time::frameCount() >= w.frame;
        case WaitKind::Seconds:
            return Time::timeAsDouble() >= w.until;
        case WaitKind::SecondsRealtime:
            return Time::realtimeSinceStartupAsDouble() >= w.until;
        case WaitKind::Until:
            // An empty predicate never ends an Until, but ends a While at its first check.
            return w.predicate && w.predicate();
        case WaitKind::While:
            return !w.predicate || !w.predicate();
        case WaitKind::EndOfFrame:
        case WaitKind::FixedUpdate:
            // Left to ResumeEndOfFrame and ResumeFixed, which test the kind themselves.
            return false;
    }
    return false;
}

template <typename Pred>
void Pass(Pred ready) {
    SchedulerState& s = S();
    ++s.walking;
    // Fixed up front: routines started during this pass have already run to their first wait and
    // are first checked in the next pass.
    const size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& r = *s.routines[i];
        if (r.finished) continue;
        // Ends routines whose owner was destroyed, and also those started with a null owner.
        if (!r.ownerRef) {
            Kill(r);
            continue;
        }
        bool go = false;
        // Predicates are user code; one that throws ends its own routine and the pass goes on.
        try {
            go = ready(r);
        } catch (...) {
            ReportException(r.owner, "routine wait condition");
            Kill(r);
            continue;
        }
        if (go) ResumeOne(r);
    }
    --s.walking;
    Sweep();
}

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

void Routine::promise_type::unhandled_exception() {
    ReportException(state ? state->owner : nullptr, "routine");
    // Marking it here, before the final suspend, is what tells FinalAwaiter not to resume the
    // parent.
    if (state) MarkFinished(*state);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Must be set before the parent runs, or its next wait would later resume the finished
        // child.
        if (p.state) p.state->current = p.continuation;
        // A routine ended by an exception takes its parents with it.
        if (p.state && p.state->finished) return std::noop_coroutine();
        return p.continuation;
    }
    // The outermost routine has no parent, so control returns to ResumeOne, which sees done() and
    // frees the frame.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    // Later resumes go straight to the innermost frame. Returning the child starts it at once, so
    // nesting costs no frame of delay.
    if (cp.state) cp.state->current = child;
    return child;
}

namespace detail {
void SetWait(Routine::Handle h, WaitState wait) {
    if (h.promise().state) h.promise().state->wait = std::move(wait);
}
}  // namespace detail

WaitState WaitForSeconds::MakeWait() const {
    // At game time 10.0, a wait of 0.5 stores 10.5 and ends in the first frame pass at or past
    // that time.
    return {WaitKind::Seconds, Time::timeAsDouble() + seconds, Time::frameCount(), {}};
}
WaitState WaitForSecondsRealtime::MakeWait() const {
    return {
        WaitKind::SecondsRealtime, Time::realtimeSinceStartupAsDouble() + seconds, Time::frameCount(), {}};
}
WaitState NextFrame::MakeWait() const {
    return {WaitKind::NextFrame, 0, Time::frameCount(), {}};
}
WaitState WaitFrames::MakeWait() const {
    return {WaitKind::Frames, 0, Time::frameCount() + count, {}};
}
WaitState WaitForEndOfFrame::MakeWait() const {
    return {WaitKind::EndOfFrame, 0, Time::frameCount(), {}};
}
WaitState WaitForFixedUpdate::MakeWait() const {
    return {WaitKind::FixedUpdate, 0, Time::frameCount(), {}};
}
WaitState WaitUntil::MakeWait() const {
    return {WaitKind::Until, 0, Time::frameCount(), predicate};
}
WaitState WaitWhile::MakeWait() const {
    return {WaitKind::While, 0, Time::frameCount(), predicate};
}
WaitState Coroutine::MakeWait() const {
    // Captures the id rather than the handle object, which may be gone by the time of the check.
    // An id that is 0 or already swept counts as ended.
    uint64_t waited = id;
    return {WaitKind::Until, 0, Time::frameCount(),
            [waited] { return !RoutineScheduler::IsRunning(waited); }};
}
bool Coroutine::isRunning() const {
    return RoutineScheduler::IsRunning(id);
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    SchedulerState& s = S();
    auto state = std::make_unique<RoutineState>();
    RoutineState& r = *state;
    r.id = ++s.nextId;
    r.name = std::move(name);
    r.owner = owner;
    r.ownerRef = owner;
    r.root = h;
    r.current = h;
    // Needed before the first resume, since waits and nested routines reach the state through the
    // promise.
    h.promise().state = &r;
    s.routines.push_back(std::move(state));
    // Counted before running, because the routine may finish inside ResumeOne and be subtracted
    // there.
    ++s.liveByOwner[owner];
    // Copied out because Sweep may free `r` if the routine has already ended.
    const uint64_t id = r.id;
    // Runs at once up to the first wait. `r` stays valid: states are heap objects.
    ++s.walking;
    ResumeOne(r);
    --s.walking;
    Sweep();
    return Coroutine{{}, id};
}

namespace {
// Kills the matching routines. Killing runs destructors of routine locals, which may stop or start
// routines themselves: the list is walked by index and swept afterwards.
template <typename Match>
void KillWhere(Match match) {
    SchedulerState& s = S();
    ++s.walking;
    // The size is read afresh each round, so a matching routine started by a destructor during the
    // walk is killed too.
    for (size_t i = 0; i < s.routines.size(); ++i) {
        RoutineState& r = *s.routines[i];
        if (!r.finished && match(r)) Kill(r);
    }
    --s.walking;
    Sweep();
}
}  // namespace

void RoutineScheduler::Stop(uint64_t id) {
    if (id == 0) return;
    KillWhere([id](const RoutineState& r) { return r.id == id; });
}

void RoutineScheduler::StopNamed(const Behaviour* owner, std::string_view name) {
    if (!HasLiveRoutines(owner)) return;
    KillWhere([&](const RoutineState& r) { return r.owner == owner && r.name == name; });
}

void RoutineScheduler::StopPrefix(const Behaviour* owner, std::string_view prefix) {
    if (!HasLiveRoutines(owner)) return;
    KillWhere([&](const RoutineState& r) { return r.owner == owner && r.name.starts_with(prefix); });
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!HasLiveRoutines(owner)) return;
    KillWhere([owner](const RoutineState& r) { return r.owner == owner; });
}

bool RoutineScheduler::IsRunning(uint64_t id) {
    for (auto& r : S().routines) {
        // Finished routines can still be listed until the next sweep, hence the flag test.
        if (r->id == id) return !r->finished;
    }
    return false;
}

bool RoutineScheduler::HasNamed(const Behaviour* owner, std::string_view name) {
    for (auto& r : S().routines) {
        if (r->owner == owner && !r->finished && r->name == name) return true;
    }
    return false;
}

bool RoutineScheduler::HasPrefix(const Behaviour* owner, std::string_view prefix) {
    for (auto& r : S().routines) {
        if (r->owner == owner && !r->finished && r->name.starts_with(prefix)) return true;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    Pass([](RoutineState& r) { return Ready(r); });
}

void RoutineScheduler::ResumeFixed() {
    Pass([](RoutineState& r) { return r.wait.kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    Pass([](RoutineState& r) { return r.wait.kind == WaitKind::EndOfFrame; });
}

size_t RoutineScheduler::runningCount() {
    size_t n = 0;
    for (auto& r : S().routines) n += !r->finished;
    return n;
}

// The id counter is not reset, so an old Coroutine handle does not match a routine started later.
void RoutineScheduler::Clear() {
    KillWhere([](const RoutineState&) { return true; });
    S().routines.clear();
    S().liveByOwner.clear();
    S().finishedUnswept = 0;
}

}  // namespace engine
