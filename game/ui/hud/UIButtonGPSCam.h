#pragma once

#include "engine/core/Core.h"

namespace engine {
class Button;
}

namespace game {

class Vehicle;

// The button that toggles the truck's camera between the GPS view and the cockpit: it takes the truck
// among its parents (or the one it is given) and the button on its own object.
class UIButtonGPSCam : public engine::Behaviour {
  public:
    engine::Ref<Vehicle> v;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void Start() override;
    void OnClick();
};

}  // namespace game
