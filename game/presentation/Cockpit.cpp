#include "game/presentation/Cockpit.h"

#include "game/core/StandIn.h"
#include "game/truck/Vehicle.h"

namespace game {

void Cockpit::NotBuilt() {
    StandIn::NotBuiltYet("Cockpit", "the cab's instruments show nothing");
}

void Cockpit::Awake() {
    vehicle_ = GetComponent<Vehicle>();
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle) return;
    contactOn_ = vehicle->ContactTurnedOn += [this] { OnContactOn(); };
    contactOff_ = vehicle->ContactTurnedOff += [this] { TurnStereoOn(false); };
}

void Cockpit::OnDestroy() {
    if (Vehicle* vehicle = vehicle_.get()) {
        vehicle->ContactTurnedOn -= contactOn_;
        vehicle->ContactTurnedOff -= contactOff_;
    }
}

void Cockpit::TurnOnOC() {
    NotBuilt();
    isOCOn = true;
}

void Cockpit::TurnStereoOn(bool on) {
    dashboard.isStereoOn = on;
    if (Vehicle* vehicle = vehicle_.get())
        vehicle->CabLoads().stereoOn = dashboard.isStereoOn && !dashboard.isStereoApagadoManual;
}

void Cockpit::OnContactOn() {
    TurnOnOC();
    if (dashboard.digitalData.firstSreenIsLogo) {
        StartCoroutine(BootDisplay());
    } else {
        dashboard.digitalData.isBootFinish = true;
    }
}

engine::Routine Cockpit::BootDisplay() {
    co_await engine::WaitForSeconds(kLogoSeconds);
    dashboard.digitalData.isBootFinish = true;
    OCNextScreen();
}

}  // namespace game
