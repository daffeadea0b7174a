#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The driving level's sound: the ears on the game camera, the global mixer and its ambience, the
// cab's music player, and the HUD's say on when the trailer's legs may be heard.
class LevelSound {
  public:
    static void Build(engine::GameObject& gameCamera);
};

}  // namespace game
