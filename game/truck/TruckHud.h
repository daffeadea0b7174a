#pragma once

#include "engine/core/Event.h"

namespace game {

class Vehicle;

// What the driving HUD and the telemetry panel show of a truck: the truck raises these when a control
// has to follow a change; the HUD and the panel listen. Nothing listens on a truck alone.
class TruckHud {
  public:
    // The HUD control that shows a state of the truck which has just changed.
    enum class Control { EngineSwitch, GearboxButtons, BrakeMode, DriveMode, DiffLock };

    using Refresh = engine::Event<const Vehicle&, Control>;
    using ExternalEngineControlActive = engine::Event<const Vehicle&, bool>;
    using TripComputerNextScreen = engine::Event<const Vehicle&>;
    using CruisePageShown = engine::Event<const Vehicle&, bool>;
    using CruiseTimerReset = engine::Event<const Vehicle&>;

    static inline Refresh onRefresh;
    // The external engine control (its button, animation and touch listener) can be used or not.
    static inline ExternalEngineControlActive onExternalEngineControlActive;
    // The driver asked for the trip computer's next screen.
    static inline TripComputerNextScreen onTripComputerNextScreen;
    // The telemetry panel shows its cruise-control page (true) or its speedometer page (false).
    static inline CruisePageShown onCruisePageShown;
    static inline CruiseTimerReset onCruiseTimerReset;
};

}  // namespace game
