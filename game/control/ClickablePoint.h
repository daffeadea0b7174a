#pragma once

#include "engine/core/Core.h"

namespace game {

// What a tap on a part point reaches: the workshop's part points derive from it, so the part-point
// camera can click them without knowing the workshop.
class ClickablePoint : public engine::Behaviour {
  public:
    virtual void OnClick() = 0;
};

}  // namespace game
