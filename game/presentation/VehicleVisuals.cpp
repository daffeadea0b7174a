#include "game/presentation/VehicleVisuals.h"
#include "game/core/StandIn.h"

namespace game {

void VehicleVisuals::Bare() {
    StandIn::NotBuiltYet("VehicleVisuals", "the truck keeps its bare model, no skins or effects");
}

}  // namespace game
