#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"

namespace game {

class MapPartStatus;

// Visits the registered map parts in turn at the end of each frame, at most `budgetPerFrame` a
// frame, so that thousands of parts cost a few distance checks a frame. The visit reads each part's
// due time from one packed list and touches only the parts whose turn has come. A part far from its
// switching distance waits until the truck could have reached it; when the traffic's range (the
// road parts' distance) changes, those waits end.
class MapPartStatusScheduler : public engine::Behaviour {
  public:
    static inline engine::Ref<MapPartStatusScheduler> Instance;
    static inline std::vector<engine::Ref<MapPartStatus>> All;

    int budgetPerFrame = 256;
    int nextIndex = 0;

    static void Register(MapPartStatus* m);
    static void Unregister(MapPartStatus* m);
    // A part's next measure moved to `at` (s of game time).
    static void Rescheduled(const MapPartStatus* m, float at);
    static void Pause();
    static void Resume();
    bool ProcessingEnabled() const { return processingEnabled_; }

    // Measures every part against the truck at once, so that a truck put somewhere new (a teleport,
    // a tow, a reset) finds the ground there switched on before it drops onto it.
    static void MeasureAllNow();

    // The parts a frame the start's warm-up ticks: a large map is ticked in a few frames.
    static int WarmupChunk(int least);
    // Ticks every part once, `chunk` a frame, then switches ticking on when `autoResume`.
    engine::Routine WarmupInitialState(int chunk, bool autoResume);

    void Awake() override;
    void OnDestroy() override;

  private:
    // Each part's next measure, s of game time, in the order of `All`.
    static inline std::vector<float> dueAt_;
    // Lists the due times again when `All` was changed behind the scheduler's back.
    static void SyncDueTimes();

    engine::Routine MainLoop();
    // Measures every part at once when the truck has jumped since the last frame (a placement that
    // raised no teleport).
    void MeasureAfterAJump();
    // Ends the waits beyond each part's interval: its switching distance changed.
    void EndTheWaits(float now);
    bool processingEnabled_ = false;
    float trafficRange_ = -1;  // m, the traffic's range at the last frame; -1 without traffic
    engine::EventHandle truckTeleported_;
    engine::Vector3 lastTruckAt_;  // m, world, at the end of the last frame
    bool truckSeen_ = false;
};

}  // namespace game
