#pragma once

#include "game/truck/TruckInputSource.h"

namespace game {

// Driver controls from a script (tests, benchmarks, demos): held values stay until changed, one-shot
// requests are given in the next frame only.
class ScriptedTruckInput : public TruckInputSource {
  public:
    enum class Request {
        GearUp,
        GearDown,
        GearN,
        GearsHiLo,
        StartEngine,
        ThrottleDoubleClick,
        BrakeDoubleClick
    };

    // Pedals, steering, modes and stick positions, as held.
    DriverInputs held;

    void Press(Request request);
    void Read(DriverInputs& inputs) override;

  private:
    DriverInputs pending_;
};

}  // namespace game
