#pragma once

#include "engine/core/Core.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIPartSpecs;

// A catalogue card: the part's figures, a money price button and a premium price button,
// each with its label and the mark the window shows when a discount applies.
class UICardSpecsHorizontal : public engine::Behaviour {
  public:
    engine::Ref<UIPartSpecs> specs;
    engine::Ref<engine::Button> button, buttonPremium;
    engine::Ref<engine::Text> buttonText, buttonTextPremium;
    engine::Ref<engine::GameObject> bonusImage, bonusImagePremium;
};

}  // namespace game
