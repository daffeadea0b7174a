#include "game/presentation/VehicleTelemetry.h"
#include "game/core/StandIn.h"

namespace game {

void VehicleTelemetry::SwitchToCruiseControl(bool on) {
    StandIn::NotBuiltYet("VehicleTelemetry", "the telemetry panel is not drawn");
    showsCruisePage = on;
}

}  // namespace game
