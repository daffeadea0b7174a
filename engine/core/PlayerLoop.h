#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Where a module hooks into the frame. Order per frame:
//   FrameStart (input, async loads) -> fixed steps [FixedUpdate, Physics, routines on fixed step]
//   -> Update -> routines -> LateUpdate -> Render -> end-of-frame routines -> destroys -> FrameEnd
enum class LoopPhase : uint8_t { FrameStart, Physics, PreUpdate, PreLateUpdate, Render, FrameEnd };

struct LoopHook {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class PlayerLoop {
  public:
    // Runs one frame of `unscaledDelta` seconds (clamped to maximumDeltaTime for the game clocks).
    static void RunFrame(float unscaledDelta);
    // Runs frames at a fixed frame time until `frames` frames have run or `stop` says so.
    static void RunFrames(int frames, float frameTime, const std::function<bool()>& stop = {});

    // Hooks of a phase run by `order`, then oldest first. A hook may add or remove hooks, itself
    // included: one added runs from the next time its phase comes, one removed is not called again.
    static LoopHook AddHook(LoopPhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(LoopHook hook);

    static bool inFrame() { return inFrame_; }
    // The wall clock drives realtimeSinceStartup in a window; the headless loop sums frame times.
    static void UseWallClock(bool wallClock) { wallClock_ = wallClock; }

    // Pieces of a frame, for tests that step one phase.
    static void RunFixedStep();
    static void Reset();

  private:
    static inline bool inFrame_ = false;
    static inline bool wallClock_ = false;
};

}  // namespace engine
