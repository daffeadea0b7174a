#include "game/world/JunctionController.h"

namespace game {

void JunctionController::Start() {
    if (announced) return;
    announced = true;
    engine::Log::Info("[JunctionController] Stand-in: no traffic takes its turns at " + kind +
                      " or any other junction yet.");
}

}  // namespace game
