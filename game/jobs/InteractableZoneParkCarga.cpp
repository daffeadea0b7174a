/*
 * Puts the cargo aboard once a stopped rig is handed over, and decides from the job record whether
 * the zone shows. A delivery or an accepted end-of-job screen makes it re-read the job, while the
 * driving-school event goes straight to loading. Loading raises one vehicle's cargo flag, saves,
 * refreshes this zone and then announces it, which the unloading zone hears.
 */
#include "game/jobs/InteractableZoneParkCarga.h"

#include "game/jobs/JobEvents.h"
#include "game/jobs/ParkZoneHost.h"

namespace game {

void InteractableZoneParkCarga::Listen(bool on) {
    if (on) {
        // Each handle is kept for the else branch, which needs it to take the handler off again.
        delivered_ = JobEvents::onLoadDelivered += [this] { RefreshLoadStatus(); };
        accepted_ = JobEvents::onJobFinishAccept += [this] { RefreshLoadStatus(); };
        lesson_ = JobEvents::onTutorial6StoppedForLoad += [this] { HandleLoadByTutorial(); };
    } else {
        JobEvents::onLoadDelivered -= delivered_;
        JobEvents::onJobFinishAccept -= accepted_;
        JobEvents::onTutorial6StoppedForLoad -= lesson_;
    }
}

void InteractableZoneParkCarga::HandleLoad() {
    ParkZoneHost::CloseMessage();
    ParkZoneHost::ReleaseTouchPedals();
    // Read before the flags are cleared below, or a full park would go unrecorded.
    if (isFullParked && currentJob) currentJob->hasPerfectParkLoad = true;
    if (currentTrailer) {
        engine::Log::Info("currentTrailer != null");
        if (currentTrailer->isLoaded) {
            engine::Log::Info("El trailer ya esta con carga.");
            return;
        }
        engine::Log::Info("onTrailerLoaded?.Invoke()");
        isParcialParked = isFullParked = false;
        ParkZoneHost::StartLoadSequence(LoadDistribution::OnlyTrailer);
        // Raised before the event goes out: the unloading zone's refresh reads this flag to decide
        // whether to show.
        currentTrailer->isLoaded = true;
        SaveProfile();
        RefreshLoadStatus();
        JobEvents::onTrailerLoaded.Invoke();
        return;
    }
    if (!currentTruck || currentTruck->isLoaded) {
        engine::Log::Info("El camion ya esta con carga.");
        return;
    }
    engine::Log::Info("onTruckLoaded?.Invoke()");
    isParcialParked = isFullParked = false;
    ParkZoneHost::StartLoadSequence(LoadDistribution::OnlyTruck);
    currentTruck->isLoaded = true;
    SaveProfile();
    RefreshLoadStatus();
    JobEvents::onTruckLoaded.Invoke();
}

void InteractableZoneParkCarga::HandleLoadByTutorial() {
    engine::Log::Info("HandleLoadByTutorial()");
    HandleLoad();
}

void InteractableZoneParkCarga::RefreshLoadStatus() {
    TakeJob();
    const CurrentJobSaveData* job = currentJob.get();
    // Without an accepted job the zone stays hidden, whatever the vehicles carry.
    if (!job || !job->acceptedJob) {
        HideZone(true);
        return;
    }
    const bool truckLoaded = currentTruck && currentTruck->isLoaded;
    const bool trailerLoaded = currentTrailer && currentTrailer->isLoaded;
    bool hide = false;
    switch (loadDistribution) {
        case LoadDistribution::OnlyTruck:
            hide = truckLoaded;
            engine::Log::Info(gameObject()->name() + (hide ? " - HideZoneTrue" : " - HideZoneFalse"));
            break;
        case LoadDistribution::TruckTrailer:
            // Either flag is enough, since one call of HandleLoad raises just one of the two.
            hide = truckLoaded || trailerLoaded;
            break;
        case LoadDistribution::OnlyTrailer:
            hide = trailerLoaded;
            break;
    }
    HideZone(hide);
}

}  // namespace game
