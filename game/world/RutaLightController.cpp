#include "game/world/RutaLightController.h"

#include "game/truck/Axle.h"

namespace game {

void RutaLightController::TakeInTruck(Axle& axle, engine::Collider& ground) {
    RutaLightController* found = ground.GetComponentInParent<RutaLightController>();
    if (!found || found == axle.currentRutaGame.get()) return;
    axle.previusRutaGame = axle.currentRutaGame;
    axle.currentRutaGame = found;
    if (auto* previous = dynamic_cast<RutaLightController*>(axle.previusRutaGame.get()))
        previous->SetLayerForIgnorePlayer();
    found->SetLayerForAffectPlayer();
}

}  // namespace game
