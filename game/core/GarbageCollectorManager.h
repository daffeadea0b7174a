#pragma once

#include "game/core/Singleton.h"

namespace game {

// Takes the freeing of unused assets out of the moment-to-moment flow: it runs one full sweep at a
// fixed interval of real time, so that its pause comes at a known rhythm (pauses and slow motion do
// not stretch the interval). There is no runtime collector to switch off in this engine; the
// sweep frees the loaded assets that nothing holds any more.
class GarbageCollectorManager : public Singleton<GarbageCollectorManager> {
  public:
    // Seconds of real time between two collections; the developer settings set 10.
    int maxTimeBetweenGarbageCollections = 60;

    void SetTime(int time);

    void Update() override;

    // Collections run since the start of the run (for diagnostics and tests).
    static int collectionCount() { return collections_; }

  private:
    void CollectGarbage();

    float _timeSinceLastGarbageCollection = 0;
    static inline int collections_ = 0;
};

}  // namespace game
