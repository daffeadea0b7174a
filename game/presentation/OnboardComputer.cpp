#include "game/presentation/OnboardComputer.h"

#include "game/core/StandIn.h"
#include "game/truck/Vehicle.h"

namespace game {

void OnboardComputer::Awake() {
    vehicle_ = GetComponent<Vehicle>();
    if (Vehicle* vehicle = vehicle_.get()) slowStep_ = vehicle->SlowStepped += [this] { ProcessSlow(); };
}

void OnboardComputer::OnDestroy() {
    if (Vehicle* vehicle = vehicle_.get()) vehicle->SlowStepped -= slowStep_;
}

void OnboardComputer::ProcessSlow() {
    StandIn::NotBuiltYet("OnboardComputer", "the trip computer shows nothing");
    ++slowSteps;
}

}  // namespace game
