#pragma once

#include "engine/core/Core.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace game {

// The privacy and disclaimer panel of the menu: two choices, both off until the player turns them
// on, and an accept button. Shown at every start until this version of the terms is accepted.
class PrivacyPanel : public engine::Behaviour {
  public:
    static PrivacyPanel* Create();
    // The panel's start: shown when the terms are not accepted yet, else the consent is announced.
    void Begin();
    void Open();
    void OnAcceptClicked();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Toggle> adsToggle, analyticsToggle;
    engine::Ref<engine::Button> acceptButton;
};

}  // namespace game
