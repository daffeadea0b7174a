#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the workshop is built: the truck's clickable part markers; the truck only
// stores the component.
class VehiclePartSelector : public engine::Behaviour {
  public:
    bool pointsShown = false;
    void HidePoints(bool) { pointsShown = false; }
    void ShowPoints(int) { pointsShown = true; }
};

}  // namespace game
