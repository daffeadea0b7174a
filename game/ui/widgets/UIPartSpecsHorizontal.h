#pragma once

#include "engine/core/Core.h"

namespace engine {
class Button;
}

namespace game {

class UIPartIcon;
class UIVerticalList;

// A part's icon beside the list of its figures, with a button.
class UIPartSpecsHorizontal : public engine::Behaviour {
  public:
    engine::Ref<UIPartIcon> icon;
    engine::Ref<UIVerticalList> specsList;
    engine::Ref<engine::Button> button;
};

}  // namespace game
