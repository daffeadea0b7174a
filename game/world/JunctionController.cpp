/*
 * On start, passes the controller itself to the one event all instances share.
 */
#include "game/world/JunctionController.h"

namespace game {

void JunctionController::Start() {
    onJunctionStart.Invoke(*this);
}

}  // namespace game
