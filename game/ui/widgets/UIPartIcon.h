#pragma once

#include "engine/core/Core.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

// A part's picture with a button, on one of two interchangeable backgrounds (a circle or a shadow).
class UIPartIcon : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> bgCircle, bgShadow;

    // Shows `sprite` in the slot: a shipped picture fills the circle, a drawn symbol sits inset in
    // it, as each is drawn with its own margin.
    void SetPicture(std::shared_ptr<engine::Sprite> sprite);
    // Fractions of the slot left free on each side.
    static constexpr float kPictureInset = 0.05f;
    static constexpr float kSymbolInset = 0.18f;
    static float InsetOf(const engine::Sprite* sprite);

    void SetBackgroundCircle();
    void SetBackgroundShadow();
};

}  // namespace game
