#include "game/traffic/VisibleToCam.h"

#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"

namespace game {

void VisibleToCam::Awake() {
    // The nearest of its own object and its parents: a trailer's renderer answers for the trailer.
    trailer = GetComponentInParent<IATrailer>(true);
    if (!trailer) vehicle = GetComponentInParent<IAVehicle>(true);
}

void VisibleToCam::OnBecameVisible() { Set(true); }
void VisibleToCam::OnBecameInvisible() { Set(false); }

void VisibleToCam::Set(bool visible) {
    isVisible = visible;
    if (IATrailer* t = trailer.get()) {
        t->isVisible = visible;
        if (IAVehicle* truck = t->iAVehicle.get()) truck->trailerIsVisible = visible;
    } else if (IAVehicle* v = vehicle.get()) {
        v->isVisible = visible;
    }
}

}  // namespace game
