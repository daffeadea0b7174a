#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace game {

// Keeps a panel inside the screen's safe area (clear of notches and rounded corners), with optional
// padding and, in landscape, equal side insets, while chosen children keep covering the whole screen.
// All fitters share one check before the canvases are drawn, which does nothing while the safe area,
// the resolution and the orientation stay the same.
class SafeAreaFitter : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> target;
    engine::Vector2 extraPadding;  // pixels: x on both sides, y top and bottom
    bool symmetricLandscapePadding = false;
    std::vector<engine::Ref<engine::RectTransform>> fullScreenExclusions;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    static void ForceRefreshAll();
    // The check of every frame; public for tests that give the screen's values.
    static void RenderPass(int width, int height, engine::Rect safe, bool landscape);
    void ApplyFit(int width, int height, const engine::Rect& safe, bool landscape);

  private:
    static void OnWillRender();
};

}  // namespace game
