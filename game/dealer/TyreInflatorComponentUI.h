#pragma once

#include <string>

#include "engine/core/Core.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MenuSound;
class TrailerConcessionary;
class VehicleConcessionary;
class Wheel;

// The stage's tyre stepper under the diagnosis: for the chosen tyre of the vehicle on show, a
// pressure to aim at in steps of ten PSI and a button that has that vehicle let the air in or out.
// While the air moves the reading blinks and the buttons rest; it beeps at each step and at the end.
class TyreInflatorComponentUI : public engine::Behaviour {
  public:
    static constexpr int kStepPsi = 10;
    static constexpr int kMostPsi = 170;
    static constexpr float kBlinkSeconds = 1.0f;        // "--" and blank while the air moves
    static constexpr float kFinishBlinkSeconds = 0.5f;  // the reached value, once
    static constexpr int kNoTyreMessageSeconds = 3;

    engine::Ref<MenuSound> menuSound;
    engine::Ref<engine::Text> txtPsiViewer;
    engine::Ref<engine::Button> upPSI, downPSI, setPSI;
    int currentPsi = 0;       // PSI on show
    Wheel* wheel = nullptr;   // a wheel of the vehicle on the stage, which may leave it
    bool isInflating = false;

    // Builds the stepper under `parent`, hidden until a tyre is chosen.
    static TyreInflatorComponentUI* Create(engine::Transform* parent);

    // Shows the stepper for `wheel` (null hides it); the reading is its pressure cut to whole PSI.
    void Setup(Wheel* wheel);
    void OnClickUp();
    void OnClickDown();
    // Has the stage's vehicle bring the tyre to the aimed pressure.
    void OnClickSet();
    void UpdatePsiViewer(int psi);
    void UpdatePsiViewer(const std::string& text);
    void EnableButtons(bool value);
    // Rest while the vehicle's tyre inflation lasts, the reading blinking, then show the aim.
    engine::Routine InflateTyreVehicle(VehicleConcessionary* vehicle);
    engine::Routine InflateTyreTrailer(TrailerConcessionary* trailer);

    void OnDisable() override;

  private:
    template <class Menu>
    engine::Routine InflateTyre(engine::Ref<Menu> vehicle);
};

}  // namespace game
