#pragma once

#include <memory>

#include "engine/core/Core.h"

namespace game {

// The shaders to compile ahead of time. The renderer compiles whole programs, so warming up
// compiles every shader it knows.
class ShaderVariantCollection {
  public:
    void WarmUp();
    int warmUpCount() const { return warmUps_; }

  private:
    int warmUps_ = 0;
};

// Compiles the shaders before they are first needed, so that the first frames of a level do not
// stall: once when created, and again before each level fades in. One instance lives for the
// whole run; a copy in a later scene removes its own object.
class PrewarmManager : public engine::Behaviour {
  public:
    static inline engine::Ref<PrewarmManager> Instance;

    explicit PrewarmManager(std::shared_ptr<ShaderVariantCollection> collection = nullptr)
        : svc(std::move(collection)) {}

    std::shared_ptr<ShaderVariantCollection> svc;

    void Awake() override;

    // Finishes in its first step: compiles when forced, or when no warm-up on request has run yet.
    engine::Routine EnsureWarmedUp(bool forceRewarm);

    // Draws every renderer of the loaded scenes once off screen, switched-off ones too, and every
    // texture of the canvases (hidden ones too) as the screen draws it, so that a renderer that
    // builds its pipeline state at draw time does it behind the loading screen and not on a
    // material's or a panel's first sight while driving. Finishes once drawn (or after a few frames
    // without a camera to draw with).
    static engine::Routine WarmUpRenderers();

    // The same drawing asked for at the renderer's next frame, for a scene built in one go (the
    // drive test): its first frame, before any is shown, takes the cost.
    static void RequestRendererWarmUp();

  private:
    static inline bool _doneOnce = false;
};

}  // namespace game
