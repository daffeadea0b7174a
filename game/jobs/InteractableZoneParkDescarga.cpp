/*
 * Takes the cargo off a parked rig and shows the zone only while there is cargo to deliver. The
 * loading events and the accepted end-of-job screen trigger a refresh, and the driving-school
 * event unloads directly. Unloading lowers one cargo flag, refreshes this zone and then raises the
 * delivery event, which the loading zone hears too.
 */
#include "game/jobs/InteractableZoneParkDescarga.h"

#include "game/jobs/JobEvents.h"
#include "game/jobs/ParkZoneHost.h"

namespace game {

void InteractableZoneParkDescarga::Listen(bool on) {
    if (on) {
        truckLoaded_ = JobEvents::onTruckLoaded += [this] { RefreshLoadStatus(); };
        trailerLoaded_ = JobEvents::onTrailerLoaded += [this] { RefreshLoadStatus(); };
        accepted_ = JobEvents::onJobFinishAccept += [this] { RefreshLoadStatus(); };
        lesson_ = JobEvents::onTutorial6LoadDelivered += [this] { HandleUnloadByTutorial(); };
    } else {
        JobEvents::onTruckLoaded -= truckLoaded_;
        JobEvents::onTrailerLoaded -= trailerLoaded_;
        JobEvents::onJobFinishAccept -= accepted_;
        JobEvents::onTutorial6LoadDelivered -= lesson_;
    }
}

void InteractableZoneParkDescarga::HandleUnload() {
    ParkZoneHost::CloseMessage();
    // Has to come before the park flags are cleared further down.
    if (isFullParked && currentJob) currentJob->hasPerfectParkUnload = true;
    LoadDistribution distribution = LoadDistribution::OnlyTruck;
    // Points at the cargo flag of the vehicle to unload, so that trailer and truck share the steps
    // at the end. The paths that leave it null return before it is written.
    bool* loaded = nullptr;
    if (currentTrailer) {
        engine::Log::Info("Hay trailer");
        if (!currentTrailer->isLoaded) {
            engine::Log::Info("El trailer no tiene ninguna carga para entregar.");
            return;
        }
        distribution = LoadDistribution::OnlyTrailer;
        loaded = &currentTrailer->isLoaded;
    } else {
        engine::Log::Info("No hay trailer.");
        if (!currentTruck || !currentTruck->isLoaded) {
            engine::Log::Info("El camion no tiene ninguna carga para entregar.");
            return;
        }
        engine::Log::Info("El camion esta cargado.");
        loaded = &currentTruck->isLoaded;
    }
    isParcialParked = isFullParked = false;
    ParkZoneHost::StartUnloadSequence(distribution);
    *loaded = false;
    // Runs once the flag is down, so the refresh hides this zone when no other cargo is aboard.
    RefreshLoadStatus();
    // The end-of-job screen saves the profile.
    JobEvents::onLoadDelivered.Invoke();
}

void InteractableZoneParkDescarga::HandleUnloadByTutorial() {
    engine::Log::Info("HandleUnloadByTutorial()");
    HandleUnload();
}

void InteractableZoneParkDescarga::RefreshLoadStatus() {
    TakeJob();
    // A missing vehicle counts as one without cargo.
    const bool truckLoaded = currentTruck && currentTruck->isLoaded;
    const bool trailerLoaded = currentTrailer && currentTrailer->isLoaded;
    bool show = false;
    switch (loadDistribution) {
        case LoadDistribution::OnlyTruck:
            show = truckLoaded;
            break;
        case LoadDistribution::OnlyTrailer:
            show = trailerLoaded;
            break;
        case LoadDistribution::TruckTrailer:
            show = truckLoaded || trailerLoaded;
            break;
    }
    // Visibility follows the cargo flags alone; there is no test for an accepted job here.
    HideZone(!show);
}

}  // namespace game
