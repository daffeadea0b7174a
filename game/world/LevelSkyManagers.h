#pragma once

namespace game {

// The level's day cycle, weather, free-space search and reflection probe: made with the level's
// scene and started by the level in its manager order (weather first, then the day, which takes
// today's profile).
class LevelSkyManagers {
  public:
    static void Create();
};

}  // namespace game
