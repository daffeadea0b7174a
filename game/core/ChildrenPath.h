#pragma once

#include "engine/core/Core.h"

namespace game {

// A check of the JSON writer placed in a test scene: logs a small record before and after a change.
class ChildrenPath : public engine::Behaviour {
  public:
    void Start() override;
};

}  // namespace game
