#include "game/presentation/VehicleSound.h"

namespace game {

void VehicleSound::Silent() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    engine::Log::Info("[VehicleSound] not built yet: engine sounds are silent");
}

}  // namespace game
