#include "game/presentation/VehicleTelemetry.h"

namespace game {

void VehicleTelemetry::SwitchToCruiseControl(bool on) {
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Info("[VehicleTelemetry] not built yet: the telemetry panel is not drawn");
    }
    showsCruisePage = on;
}

}  // namespace game
