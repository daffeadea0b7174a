#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"

namespace game {

class MapPartStatus;

// Visits the registered map parts in turn at the end of each frame, at most `budgetPerFrame` a
// frame, so that thousands of parts cost a few distance checks a frame.
class MapPartStatusScheduler : public engine::Behaviour {
  public:
    static inline engine::Ref<MapPartStatusScheduler> Instance;
    static inline std::vector<engine::Ref<MapPartStatus>> All;

    int budgetPerFrame = 256;
    int nextIndex = 0;

    static void Register(MapPartStatus* m);
    static void Unregister(MapPartStatus* m);
    static void Pause();
    static void Resume();
    bool ProcessingEnabled() const { return processingEnabled_; }

    // The parts a frame the start's warm-up ticks: a large map is ticked in a few frames.
    static int WarmupChunk(int least);
    // Ticks every part once, `chunk` a frame, then switches ticking on when `autoResume`.
    engine::Routine WarmupInitialState(int chunk, bool autoResume);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine MainLoop();
    bool processingEnabled_ = false;
};

}  // namespace game
