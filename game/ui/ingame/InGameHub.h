#pragma once

namespace game {

// The driving level's interface hub in its scene: the hub object, the loading screen it fades with,
// and the hub's initialisation at its place in the level's start (before the world is loaded).
class InGameHub {
  public:
    static void Build();
};

}  // namespace game
