#pragma once

#include "engine/core/Core.h"

namespace game {

// A layout container of blocks made into it; Clear removes them all.
class UIVerticalList : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> container;
    void Clear();
};

}  // namespace game
