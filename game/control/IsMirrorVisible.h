#pragma once

#include "engine/core/Core.h"

namespace game {

// On the renderer that marks a mirror's place: whether any camera sees it.
class IsMirrorVisible : public engine::Behaviour {
  public:
    bool IsVisible() const { return isVisible_; }
    void OnBecameVisible() override { isVisible_ = true; }
    void OnBecameInvisible() override { isVisible_ = false; }

  private:
    bool isVisible_ = false;
};

}  // namespace game
