#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Renderer;
}

namespace game {

// Switches the player's trailer off for rendering and behaviour updates while it is far from the game
// camera, and back on when the camera comes near, checking every 1.9 s once started.
class TrailerVisibilityManager : public engine::Behaviour {
  public:
    static constexpr float kCheckSeconds = 1.9f;

    struct BehaviourState {
        engine::Ref<engine::Behaviour> comp;
        bool wasEnabled = false;
    };
    struct RendererState {
        engine::Ref<engine::Renderer> comp;
        bool wasEnabled = false;
    };

    float distanceToCull = 150.0f;  // m from the camera
    std::vector<engine::Behaviour*> behaviourExclusions;

    TrailerVisibilityManager();

    // Starts the checks; the level calls it once, only when the job has a trailer.
    void Init();
    void CheckDistance();
    void CullTrailer(engine::GameObject* trailerRoot);
    void RestoreTrailer(engine::GameObject* trailerRoot);
    bool isCulled() const { return _isCulled; }

  private:
    engine::Routine Checks();
    std::vector<BehaviourState> _behaviourCache;
    std::vector<RendererState> _rendererCache;
    bool _isCulled = false;
    bool started_ = false;
};

}  // namespace game
