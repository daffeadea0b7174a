#pragma once

#include <string>

#include "engine/core/Core.h"
#include "game/dealer/MenuTyreInflation.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Wheel;

// The stage's tyre inflator under the diagnosis: for the chosen tyre of the vehicle on show, a
// pressure to aim at in steps of ten PSI and a button that lets the air in or out. While the air
// moves the reading blinks and the buttons rest; the inflator beeps at each step and at the end.
class MenuTyreInflator : public engine::Behaviour {
  public:
    static constexpr int kStepPsi = 10;
    static constexpr int kMostPsi = 170;
    static constexpr float kBlinkSeconds = 1.0f;        // "--" and blank while the air moves
    static constexpr float kFinishBlinkSeconds = 0.5f;  // the reached value, once
    static constexpr int kNoTyreMessageSeconds = 3;

    engine::Ref<engine::Text> psiViewer;
    engine::Ref<engine::Button> btnUp, btnDown, btnSet;

    // Builds the stepper under `parent`, hidden until a tyre is chosen.
    static MenuTyreInflator* Create(engine::Transform* parent);

    // Shows the stepper for `wheel` of the vehicle `owner` on the stage; null hides it. An
    // inflation under way ends first.
    void Setup(Wheel* wheel, engine::Behaviour* owner);
    void OnClickUp();
    void OnClickDown();
    void OnClickSet();
    void Stop();

    int currentPsi() const { return currentPsi_; }
    bool isInflating() const { return isInflating_; }
    const MenuTyreInflation& inflation() const { return inflation_; }
    Wheel* wheel() const { return wheel_; }

    void FixedUpdate() override;
    void OnDisable() override;

  private:
    void UpdatePsiViewer(const std::string& text);
    void EnableButtons(bool value);
    bool WheelIsThere() const { return wheel_ && owner_; }
    engine::Routine InflateTyre();

    MenuTyreInflation inflation_;
    Wheel* wheel_ = nullptr;                // a wheel of `owner_`, which may go with the stage's vehicle
    engine::Ref<engine::Behaviour> owner_;  // the vehicle on show the wheel belongs to
    int currentPsi_ = 0;
    bool isInflating_ = false;
};

}  // namespace game
