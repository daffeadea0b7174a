#pragma once

#include "engine/core/Core.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// A part's picture with a button, on one of two interchangeable backgrounds (a circle or a shadow).
class UIPartIcon : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> bgCircle, bgShadow;

    void SetBackgroundCircle();
    void SetBackgroundShadow();
};

}  // namespace game
