#include "game/presentation/PresentationRegistration.h"

#include "game/presentation/Cockpit.h"
#include "game/presentation/CuentaKilometros.h"
#include "game/presentation/GpsScreen.h"
#include "game/presentation/LampRigBuilder.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/TruckHud.h"
#include "game/truck/TruckTemplates.h"

namespace game {

namespace {

engine::EventHandle truckBuiltHandle;
engine::EventHandle cruisePageHandle;
engine::EventHandle cruiseTimerHandle;

}  // namespace

void RegisterPresentation() {
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle&, const TruckSpecs&) {
            root.AddComponent<VehicleVisuals>();
            root.AddComponent<VehicleSound>();
            root.AddComponent<Cockpit>();
            root.AddComponent<OnboardComputer>();
            root.AddComponent<CuentaKilometros>();
            GpsScreen::Build(root);
            root.AddComponent<GpsScreen>();
            LampRigBuilder::BuildTruck(root, *root.AddComponent<VehicleLights>());
        };
    cruisePageHandle = TruckHud::onCruisePageShown +=
        [](const Vehicle&, bool on) { VehicleTelemetry::Instance()->SwitchToCruiseControl(on); };
    cruiseTimerHandle = TruckHud::onCruiseTimerReset +=
        [](const Vehicle&) { VehicleTelemetry::Instance()->ResetCruiseTimer(); };
}

void UnregisterPresentation() {
    if (!truckBuiltHandle) return;
    TruckTemplates::onTruckBuilt -= truckBuiltHandle;
    TruckHud::onCruisePageShown -= cruisePageHandle;
    TruckHud::onCruiseTimerReset -= cruiseTimerHandle;
}

}  // namespace game
