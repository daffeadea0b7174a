#include "game/presentation/VehicleLights.h"

#include <cmath>

#include "game/core/StandIn.h"
#include "game/truck/Vehicle.h"

namespace game {

void VehicleLights::NotBuilt() {
    StandIn::NotBuiltYet("VehicleLights", "no lamp of the truck lights up");
}

void VehicleLights::Awake() {
    vehicle_ = GetComponent<Vehicle>();
}

void VehicleLights::Start() {
    DelayedSetup();
    GetChannelsSettingsCopy();
}

void VehicleLights::DelayedSetup() {
    NotBuilt();
    realTimeLightsSetUp = true;
}

void VehicleLights::SetMainStatus(LightStatus status) {
    mainStatus = status;
    ReportLoads();
}

void VehicleLights::SetFogFrontStatus(LightStatus status) {
    fogFrontStatus = status;
    ReportLoads();
}

void VehicleLights::SetFogRearStatus(LightStatus status) {
    fogRearStatus = status;
    ReportLoads();
}

void VehicleLights::SetMainChannels(LightStatus ls) {
    channels[0].isOn = ls == LightStatus::Reglamentary || ls == LightStatus::Lo || ls == LightStatus::Hi;
    channels[1].isOn = ls == LightStatus::Lo;
    channels[2].isOn = ls == LightStatus::Hi;
}

void VehicleLights::MainLightsSwitch() {
    switch (mainStatus) {
        case LightStatus::Off:
            SetMainStatus(LightStatus::Reglamentary);
            break;
        case LightStatus::Reglamentary:
            SetMainStatus(LightStatus::Lo);
            break;
        case LightStatus::Lo:
            SetMainStatus(LightStatus::Hi);
            break;
        case LightStatus::Hi:
            SetMainStatus(LightStatus::Off);
            break;
        default:
            return;
    }
    SetMainChannels(mainStatus);
}

void VehicleLights::SliderLightSwitch(LightStatus ls) {
    if (ls != LightStatus::Off && ls != LightStatus::Reglamentary && ls != LightStatus::Lo &&
        ls != LightStatus::Hi)
        return;
    SetMainStatus(ls);
    SetMainChannels(ls);
}

void VehicleLights::ResetMainLights() {
    SetMainChannels(mainStatus);
}

void VehicleLights::TurnLightChangeState(LightStatus ls) {
    if (ls != LightStatus::TurnLeft && ls != LightStatus::TurnRight && ls != LightStatus::Beacon) return;
    if (ls == LightStatus::Beacon) {
        beaconStatus = beaconStatus == LightStatus::Beacon ? LightStatus::Off : LightStatus::Beacon;
    } else if (beaconStatus == LightStatus::Beacon) {
        // An indicator press during the hazard lights keeps them.
    } else {
        beaconStatus = beaconStatus == ls ? LightStatus::Off : ls;
    }
}

void VehicleLights::FogLightSwitch(int value) {
    if (value != 0) return;
    Vehicle* vehicle = vehicle_.get();
    if (fogFrontStatus != LightStatus::Off) {
        SetFogFrontStatus(LightStatus::Off);
        channels[5].isOn = false;
    } else {
        SetFogFrontStatus(LightStatus::On);
        if (vehicle && vehicle->engine.isContactOn) channels[5].isOn = true;
    }
}

void VehicleLights::CabinInternalLightSwitch() {
    cabinInternalStatus = cabinInternalStatus == LightStatus::Off ? LightStatus::On : LightStatus::Off;
    channels[9].isOn = cabinInternalStatus == LightStatus::On;
}

bool VehicleLights::BlinkPhaseOn() const {
    const double phase = std::fmod(engine::Time::fixedTimeAsDouble(), 2.0 * kBlinkHalfPeriod);
    return phase < kBlinkHalfPeriod;
}

void VehicleLights::FixedUpdate() {
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle) return;
    const bool contact = vehicle->engine.isContactOn;
    const bool powered = vehicle->battery.tension > kBlinkMinTension;
    const bool on = BlinkPhaseOn();
    Channel& left = channels[kLeftIndicators];
    Channel& right = channels[kRightIndicators];
    if (beaconStatus == LightStatus::Beacon && powered) {
        left.isOn = right.isOn = on;
    } else if (beaconStatus == LightStatus::TurnRight && contact && powered) {
        right.isOn = on;
        left.isOn = false;
    } else if (beaconStatus == LightStatus::TurnLeft && contact && powered) {
        left.isOn = on;
        right.isOn = false;
    } else {
        left.isOn = right.isOn = false;
    }
    // The front fog lamps need the contact.
    if (contact && fogFrontStatus == LightStatus::On) channels[5].isOn = true;
    if (!contact) channels[5].isOn = false;
}

void VehicleLights::ReportLoads() {
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle) return;
    ElectricLoads& loads = vehicle->CabLoads();
    switch (mainStatus) {
        case LightStatus::Reglamentary:
            loads.mainLamps = ElectricLoads::MainLamps::Reglamentary;
            break;
        case LightStatus::Lo:
            loads.mainLamps = ElectricLoads::MainLamps::Lo;
            break;
        case LightStatus::Hi:
            loads.mainLamps = ElectricLoads::MainLamps::Hi;
            break;
        default:
            loads.mainLamps = ElectricLoads::MainLamps::Off;
            break;
    }
    loads.frontFogOn = fogFrontStatus != LightStatus::Off;
    loads.rearFogOn = fogRearStatus != LightStatus::Off;
}

}  // namespace game
