#pragma once

#include "engine/core/Core.h"

namespace game {

class UIPartIcon;
class UIVerticalList;

// A part's icon above the list of its figures.
class UIPartSpecs : public engine::Behaviour {
  public:
    engine::Ref<UIPartIcon> icon;
    engine::Ref<UIVerticalList> verticalList;
};

}  // namespace game
