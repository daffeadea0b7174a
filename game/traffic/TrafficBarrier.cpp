#include "game/traffic/TrafficBarrier.h"

#include "game/traffic/TrafficManager2.h"

namespace game {

void TrafficBarrier::OnEnable() {
    if (TrafficManager2* manager = TrafficManager2::Existing()) manager->Register(this);
}

void TrafficBarrier::OnDisable() {
    if (TrafficManager2* manager = TrafficManager2::Existing()) manager->Unregister(this);
}

}  // namespace game
