#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

// A roofed volume of the world: under it no rain falls. The trigger collider on its object is the
// volume. The roofs in play keep a list of themselves, so that the truck's roof sensor asks the
// physics only when one is near.
class TriggerCheckUnderRoof : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The enabled roofs, in the order they were enabled.
    static const std::vector<TriggerCheckUnderRoof*>& Enabled();

  private:
    void Leave();
};

}  // namespace game
