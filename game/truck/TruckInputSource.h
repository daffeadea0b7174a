#pragma once

#include "game/truck/DriverInputs.h"

namespace game {

// Where the truck's driver controls come from, once per frame before the truck's input step: the
// level's input channels, the keyboard of the test ground, or a script in tests. The one seam
// between input and truck.
class TruckInputSource {
  public:
    virtual ~TruckInputSource() = default;
    // Writes this frame's controls; one-shot requests are true in one frame only.
    virtual void Read(DriverInputs& inputs) = 0;
};

}  // namespace game
