#include "game/presentation/VehicleSound.h"
#include "game/core/StandIn.h"

namespace game {

void VehicleSound::Silent() {
    StandIn::NotBuiltYet("VehicleSound", "engine sounds are silent");
}

}  // namespace game
