#pragma once

#include "engine/core/Core.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class UIVerticalList;

// A card: a picture, the button the whole card is, and a list of what it shows (a name, bars).
class UICardVertical : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<UIVerticalList> verticalList;
};

}  // namespace game
