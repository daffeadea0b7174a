#include "game/presentation/VehicleVisuals.h"

namespace game {

void VehicleVisuals::Bare() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    engine::Log::Info("[VehicleVisuals] not built yet: the truck keeps its bare model, no skins or effects");
}

}  // namespace game
