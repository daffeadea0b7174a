#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"

namespace game {

// Tells when the renderer on its object comes into any camera's view or leaves every view.
class Visible : public engine::Behaviour {
  public:
    engine::Event<bool> OnVisibilityChanged;

    bool isVisible() const {
        const auto* r = GetComponent<engine::Renderer>();
        return r && r->isVisible();
    }
    // Reports the visibility as it is now.
    void CheckVisibility() { OnVisibilityChanged.Invoke(isVisible()); }

    void OnBecameVisible() override { OnVisibilityChanged.Invoke(true); }
    void OnBecameInvisible() override { OnVisibilityChanged.Invoke(false); }
};

}  // namespace game
