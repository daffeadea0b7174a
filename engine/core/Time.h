/*
 * Holds the clocks in static fields shared by the whole process. Code reads them through the
 * accessors, while friends can write the fields directly: SceneManager, for one, stores the load
 * time when it switches scenes. Running times are kept as doubles and narrowed to float when read.
 */
#pragma once

#include <cstdint>

namespace engine {

// The game's clocks. Inside a fixed step, deltaTime reads the fixed step.
class Time {
  public:
    // Follows the fixed clock inside a fixed step, so that it agrees with deltaTime().
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static double fixedTimeAsDouble() { return fixedTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    static int64_t frameCount() { return frameCount_; }
    // Wall clock in a window; the sum of frame times in the headless loop, so runs repeat.
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    // Uses time_ even inside a fixed step, because levelLoadTime_ was taken from that clock.
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static bool inFixedTimeStep() { return inFixedStep_; }

  private:
    friend class PlayerLoop;
    friend class SceneManager;
    friend class Runtime;
    static void Reset();

    // At 100000 seconds neighbouring floats lie about 0.008 apart, over a third of a 0.02 step; a
    // double keeps such steps.
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline double realtime_ = 0;
    static inline double levelLoadTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    // Reset() repeats the defaults of these three settings, so change both places together.
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
