#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Vehicle;

// The workshop's speed-limiter panel: one button that removes or refits the engine's limiter for a
// premium price (no workshop discount), after a yes/no question.
class LimiterPanel : public Singleton<LimiterPanel> {
  public:
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> box;
    engine::Ref<Vehicle> vehicle;
    int price = 0;  // premium coins

    static LimiterPanel* Ensure();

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
    void Ask(const char* textId, void (LimiterPanel::*yes)());
    void Switch(bool fitted);
};

}  // namespace game
