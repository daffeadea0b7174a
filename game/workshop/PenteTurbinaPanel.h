#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Vehicle;

// The workshop's turbo-sound panel: one button that fits or removes the turbo's blow-off sound part
// for a money price with the workshop discount, after a yes/no question.
class PenteTurbinaPanel : public Singleton<PenteTurbinaPanel> {
  public:
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> box;
    engine::Ref<Vehicle> vehicle;
    int price = 0;  // whole money units

    static PenteTurbinaPanel* Ensure();

    void Open();
    void Close();
    bool IsOpen() const;
    void UpdatePanel();
    void OnClickButton();
    void Install();
    void Uninstall();
    void ConfirmInstall();
    void ConfirmUninstall();

  private:
    void Ask(const char* textId, void (PenteTurbinaPanel::*yes)());
    void Switch(bool fitted);
    bool discounted_ = false;  // the price shown has the workshop discount off
};

}  // namespace game
