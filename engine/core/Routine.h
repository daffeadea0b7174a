#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;
struct RoutineState;

// A step sequence that waits between steps: a C++20 coroutine started on a behaviour.
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
// Awaiting another Routine runs it as a nested step and resumes when it ends.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    struct NestedAwaiter {
        Handle child;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    NestedAwaiter operator co_await() && noexcept {
        Handle h = handle_;
        handle_ = nullptr;
        return NestedAwaiter{h};
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    Frames,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;   // seconds for timed waits
    int64_t frame = 0;  // frame count the wait began (NextFrame) or ends (Frames)
    std::function<bool()> predicate;
};

namespace detail {
// Installs a wait on the routine being suspended.
void SetWait(Routine::Handle h, WaitState wait);
}  // namespace detail

// Base of the waits: each sets its condition on the routine and suspends it.
template <typename Derived>
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h, static_cast<const Derived*>(this)->MakeWait());
    }
    void await_resume() const noexcept {}
};

// Scaled game time: honours Time.timeScale (and never ends while it is 0).
struct WaitForSeconds : WaitBase<WaitForSeconds> {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    WaitState MakeWait() const;
};
struct WaitForSecondsRealtime : WaitBase<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    WaitState MakeWait() const;
};
// Resumes in the next frame, after Update.
struct NextFrame : WaitBase<NextFrame> {
    WaitState MakeWait() const;
};
// Resumes after `count` frames (1 is the same as NextFrame).
struct WaitFrames : WaitBase<WaitFrames> {
    explicit WaitFrames(int n) : count(n) {}
    int count;
    WaitState MakeWait() const;
};
// Resumes after the frame is drawn.
struct WaitForEndOfFrame : WaitBase<WaitForEndOfFrame> {
    WaitState MakeWait() const;
};
// Resumes after the next physics step.
struct WaitForFixedUpdate : WaitBase<WaitForFixedUpdate> {
    WaitState MakeWait() const;
};
// Checked once a frame after Update.
struct WaitUntil : WaitBase<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    WaitState MakeWait() const;
};
struct WaitWhile : WaitBase<WaitWhile> {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    WaitState MakeWait() const;
};

// The handle of a started routine; awaiting it waits until that routine ends.
struct Coroutine : WaitBase<Coroutine> {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool isRunning() const;
    WaitState MakeWait() const;
};

// Runs every routine of every behaviour, phase by phase of the frame.
class RoutineScheduler {
  public:
    static Coroutine Start(Behaviour* owner, Routine routine, std::string name);
    static void Stop(uint64_t id);
    static void StopNamed(const Behaviour* owner, std::string_view name);
    static void StopAll(const Behaviour* owner);
    static void StopPrefix(const Behaviour* owner, std::string_view prefix);
    static bool IsRunning(uint64_t id);
    static bool HasNamed(const Behaviour* owner, std::string_view prefix);
    static bool HasPrefix(const Behaviour* owner, std::string_view prefix);

    // After Update: frame, time, real-time and predicate waits.
    static void ResumeFrame();
    // After each physics step.
    static void ResumeFixed();
    // After the frame is drawn.
    static void ResumeEndOfFrame();

    static size_t runningCount();
    static void Clear();
};

}  // namespace engine
