#pragma once

#include "engine/core/Core.h"

namespace game {

// On the renderer that marks a mirror's place: whether any camera sees it. A mark with no renderer
// of its own is seen when it lies in the game camera's view.
class IsMirrorVisible : public engine::Behaviour {
  public:
    bool IsVisible() const { return isVisible_; }
    // Inside the main camera's picture, in front of it; also headless, where nothing is drawn.
    bool InView() const;
    bool Seen() const { return isVisible_ || InView(); }
    void OnBecameVisible() override { isVisible_ = true; }
    void OnBecameInvisible() override { isVisible_ = false; }

  private:
    bool isVisible_ = false;
};

}  // namespace game
