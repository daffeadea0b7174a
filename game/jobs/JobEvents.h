#pragma once

#include "engine/core/Event.h"

namespace game {

// The news of a job's two ends, raised by the zones and the end-of-job screen and heard by the
// level, the GPS, the map and the instruments. Declared here, under the screens, so that the
// simulation can listen to the screen's accept without knowing the screen.
struct JobEvents {
    // The cargo was put on the truck (at the loading zone).
    static inline engine::Event<> onTruckLoaded;
    // The cargo was put on the trailer.
    static inline engine::Event<> onTrailerLoaded;
    // The cargo was taken off at the unloading zone.
    static inline engine::Event<> onLoadDelivered;
    // The player accepted the end-of-job screen.
    static inline engine::Event<> onJobFinishAccept;
    // The driving school's first job: the truck stands fully parked in the loading zone with its
    // engine off (the zone then loads), and the same in the unloading zone (the zone unloads).
    static inline engine::Event<> onTutorial6StoppedForLoad;
    static inline engine::Event<> onTutorial6LoadDelivered;
};

}  // namespace game
