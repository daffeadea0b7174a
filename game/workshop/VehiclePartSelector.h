#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the workshop is built: the truck's clickable part markers, shown or hidden. It
// says once that no marker is drawn.
class VehiclePartSelector : public engine::Behaviour {
  public:
    bool pointsShown = false;
    void HidePoints(bool) {
        LogNotBuilt();
        pointsShown = false;
    }
    void ShowPoints(int) {
        LogNotBuilt();
        pointsShown = true;
    }

  private:
    static void LogNotBuilt() {
        StandIn::NotBuiltYet("VehiclePartSelector", "the truck shows no part markers");
    }
};

}  // namespace game
