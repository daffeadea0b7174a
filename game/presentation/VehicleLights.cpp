#include "game/presentation/VehicleLights.h"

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
