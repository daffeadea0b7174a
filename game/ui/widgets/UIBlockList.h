#pragma once

#include "engine/core/Core.h"

namespace game {

// A layout container of blocks made into it at run time; Clear removes them all. The vertical and
// horizontal lists and the truck's part figures area are this with their own layout.
class UIBlockList : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> container;  // where the blocks go; the object itself when unset
    void Clear();
    engine::Transform* Content();
};

}  // namespace game
