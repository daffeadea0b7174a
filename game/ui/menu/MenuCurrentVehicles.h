#pragma once

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// The names of the truck and trailer the next drive takes, following every change of the
// selection ("-" for none).
class MenuCurrentVehicles : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> truckLabel, trailerLabel;

    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventHandle handles_[8];
};

}  // namespace game
