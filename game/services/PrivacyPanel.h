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
    // The last one made (the menu's), or null.
    static PrivacyPanel* Existing() { return current_.get(); }
    // The panel's start: shown when the terms are not accepted yet, else the consent is announced.
    void Begin();
    // Shown again (from the settings) with the stored choices, to change them.
    void Open();
    bool IsOpen() const;
    // Hidden without a change, once the terms were accepted (Back); false while they still must be.
    bool Close();
    void OnAcceptClicked();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Toggle> adsToggle, analyticsToggle;
    engine::Ref<engine::Button> acceptButton;

  private:
    void SyncToggles();
    static inline engine::Ref<PrivacyPanel> current_;
};

}  // namespace game
