/*
 * Connects the presentation to the rest of the game by subscribing handlers to its events, so that
 * truck, trailer and level code need not call the presentation directly. A built truck receives
 * its looks, sound, cab and lamp components, a loaded trailer is dressed, cruise-control news goes
 * to the telemetry panel, and trip-computer data is written into the truck's save record.
 * RegisterPresentation stores a handle for each subscription made here, and UnregisterPresentation
 * uses the handles to remove them.
 */
#include "game/presentation/PresentationRegistration.h"

#include "game/presentation/Cockpit.h"
#include "game/presentation/CuentaKilometros.h"
#include "game/presentation/GpsScreen.h"
#include "game/presentation/LampRigBuilder.h"
#include "game/presentation/LooksWriteBack.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/SoundRegistration.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleLooksBuilder.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/TruckHud.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// One handle per subscription. truckBuiltHandle also serves as the mark that registration has been
// done, so both functions test it first.
engine::EventHandle truckBuiltHandle;
engine::EventHandle cruisePageHandle;
engine::EventHandle cruiseTimerHandle;
engine::EventHandle writeBackHandle;
engine::EventHandle trailerLoadedHandle;

}  // namespace

void RegisterPresentation() {
    if (truckBuiltHandle) return;
    RegisterSoundComponents();
    LooksWriteBack::Register();
    // Trucks built before this subscription get none of these parts, so registration has to come
    // before the first truck is built.
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle& vehicle, const TruckSpecs&) {
            // The component is added first and handed to the builder by reference, which fills it
            // in; the lamps below work the same way.
            VehicleLooksBuilder::BuildTruck(root, vehicle, *root.AddComponent<VehicleVisuals>());
            root.AddComponent<VehicleSound>();
            root.AddComponent<Cockpit>();
            root.AddComponent<OnboardComputer>();
            root.AddComponent<CuentaKilometros>();
            GpsScreen::Build(root);
            root.AddComponent<GpsScreen>();
            LampRigBuilder::BuildTruck(root, *root.AddComponent<VehicleLights>());
        };
    trailerLoadedHandle = VehicleLoader::OnTrailerLoadedForGame +=
        [](const TrailerSaveData&, Trailer& trailer) { TrailerVisuals::Dress(trailer); };
    // The panel is looked up when the event fires, not at registration. The vehicle argument is
    // ignored, so news from any truck reaches the one panel.
    cruisePageHandle = TruckHud::onCruisePageShown +=
        [](const Vehicle&, bool on) { VehicleTelemetry::Instance()->SwitchToCruiseControl(on); };
    cruiseTimerHandle = TruckHud::onCruiseTimerReset +=
        [](const Vehicle&) { VehicleTelemetry::Instance()->ResetCruiseTimer(); };
    writeBackHandle = LevelManager::onWriteBackTruck += [](const Vehicle& truck, TruckSaveData& record) {
        // A truck without a trip computer, or a record without a place for its data, is passed
        // over and the record stays as it was.
        const auto* computer = truck.gameObject()->GetComponent<OnboardComputer>();
        if (computer && record.oCData) computer->WriteSaveData(*record.oCData);
    };
}

// Does nothing unless registration was done. Each event gets back the handle it issued, so a
// subscription added to RegisterPresentation needs its own removal here.
void UnregisterPresentation() {
    if (!truckBuiltHandle) return;
    UnregisterSoundComponents();
    LooksWriteBack::Unregister();
    TruckTemplates::onTruckBuilt -= truckBuiltHandle;
    TruckHud::onCruisePageShown -= cruisePageHandle;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoadedHandle;
    TruckHud::onCruiseTimerReset -= cruiseTimerHandle;
    LevelManager::onWriteBackTruck -= writeBackHandle;
}

}  // namespace game
