#include "game/presentation/Cockpit.h"

#include "game/core/StandIn.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/Vehicle.h"

namespace game {

void Cockpit::NotBuilt() {
    StandIn::NotBuiltYet("Cockpit", "the onboard-computer display shows nothing");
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

void Cockpit::Start() {
    if (Vehicle* vehicle = vehicle_.get())
        if (engine::Transform* cab = vehicle->transform()->FindDeep("Cockpit")) instruments.Build(*cab);
}

void Cockpit::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    ProcessBlinker(dt);
    if (Vehicle* vehicle = vehicle_.get()) {
        instruments.Process(*vehicle, vehicle->GetComponent<VehicleLights>(), blinkOn, dt);
        ProcessStereoPower(*vehicle);
    }
}

void Cockpit::ProcessStereoPower(const Vehicle& vehicle) {
    // The stereo plays with the key unless switched off by hand, and never below 14 V.
    if (vehicle.engine.systemTension < kStereoMinTension) {
        if (dashboard.isStereoOn) TurnStereoOn(false);
    } else if (vehicle.engine.isContactOn && !dashboard.isStereoApagadoManual && !dashboard.isStereoOn) {
        TurnStereoOn(true);
    }
}

void Cockpit::ProcessBlinker(float dt) {
    // A rhythm starts in its on phase; each phase lasts 1 / speed seconds.
    blinkSumFloat_ += blinkSpeed * dt;
    blinkOn = static_cast<long>(blinkSumFloat_) % 2 == 0;
    blink2SumFloat_ += blink2Speed * dt;
    blink2On = static_cast<long>(blink2SumFloat_) % 2 == 0;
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
