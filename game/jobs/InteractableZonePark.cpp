/*
 * Measures how far a rig is parked by counting its markers inside a trigger box, and calls Handle
 * when the truck has stopped with its engine off. Awake reads the job first, because Start derives
 * the load distribution from the trailer found there and CountedMarker uses that trailer to choose
 * which markers count. A counted marker lights its post and moves parkingPercent, which drives the
 * partial and full flags, and CheckingForTruckStop runs while either flag is set.
 */
#include "game/jobs/InteractableZonePark.h"

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlayerManager.h"
#include "game/jobs/CurrentJob.h"
#include "game/jobs/ParkZoneHost.h"
#include "game/jobs/ParkingMarkers.h"
#include "game/jobs/ZoneLooks.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/LevelManager.h"

namespace game {

void InteractableZonePark::Awake() {
    trigger = GetComponent<engine::BoxCollider>();
    // Kept as the rest position that HideZone lifts the box from and puts it back to.
    if (const engine::BoxCollider* box = trigger.get()) initTriggerHeight = box->center();
    TakeJob();
}

void InteractableZonePark::TakeJob() {
    currentJob = CurrentJob::Record();
    currentTruck = currentJob && currentJob->HasTruckSelected() ? currentJob->truck : nullptr;
    // Null here makes the class treat the job as truck only, both for the load distribution and
    // for the markers that count.
    currentTrailer = currentJob && currentJob->HasTrailerSelected() ? currentJob->trailer : nullptr;
}

void InteractableZonePark::Start() {
    SetLoadDistribution();
    RefreshLoadStatus();
    isLiveMessegesOn = !CurrentJob::IsTutorial();
}

void InteractableZonePark::OnEnable() {
    Listen(true);
}

void InteractableZonePark::OnDisable() {
    Listen(false);
}

void InteractableZonePark::SetLoadDistribution() {
    const CurrentJobSaveData* job = currentJob.get();
    if (!job) return;
    if (currentTrailer) {
        // A trailer load of 8000 gives OnlyTrailer with a truck load of 0 and TruckTrailer with
        // one of 3000. A trailer without load leaves the value as it was.
        if (job->trailerLoadWeight > 0)
            loadDistribution =
                job->truckLoadWeight <= 0 ? LoadDistribution::OnlyTrailer : LoadDistribution::TruckTrailer;
    } else {
        loadDistribution = LoadDistribution::OnlyTruck;
    }
}

// Gives -1 for a collider to ignore, a post's index for a marker that has one, and kMarkers for a
// marker without; LightPost skips that last value while the percentage still moves.
int InteractableZonePark::CountedMarker(const engine::Collider& other) const {
    if (!Carries<SecureTriggerDestino>(&other)) return -1;
    // With a trailer only the trailer's markers count.
    if (currentTrailer && !other.gameObject()->GetComponentInParent<Trailer>()) return -1;
    const int index = ParkingMarkers::IndexOf(*other.gameObject());
    // A marker without a post of its own still counts.
    return index < 0 ? kMarkers : index;
}

void InteractableZonePark::LightPost(int index, int delta) {
    if (index >= kMarkers) return;
    // A count and not a flag: with two markers inside for one post, the first to leave brings it
    // from 2 to 1 and the lamp stays lit. It is held at zero or above.
    int& inside = markersInside_[static_cast<size_t>(index)];
    inside = std::max(0, inside + delta);
    if (engine::MeshRenderer* lamp = postLamps[static_cast<size_t>(index)].get())
        ZoneLooks::SetLamp(*lamp, inside > 0);
}

void InteractableZonePark::OnTriggerEnter(engine::Collider& other) {
    // Counted even while hidden: the raised trigger is out of the rig's reach then.
    const int marker = CountedMarker(other);
    if (marker < 0) return;
    LightPost(marker, +1);
    parkingPercent += kPercentPerMarker;
    // Full parking is an exact match, so kPercentPerMarker has to divide 100 evenly: a step of 25
    // would get there with the fourth marker, a step of 30 would jump from 90 to 120.
    if (parkingPercent == 100) {
        isParcialParked = false;
        isFullParked = true;
        if (engine::GameObject* helper = parkHelper.get()) helper->SetActive(false);
        ShowArrow(false);
        if (isLiveMessegesOn) ParkZoneHost::ShowParkMessage(StopTextId(), true);
    } else {
        isParcialParked = true;
        isFullParked = false;
        if (isLiveMessegesOn) ParkZoneHost::ShowParkMessage(StopTextId(), false);
    }
    if (!CurrentJob::IsTutorial()) StartCoroutine(CheckingForTruckStop());
}

void InteractableZonePark::OnTriggerExit(engine::Collider& other) {
    if (isDisableTrigger) return;
    const int marker = CountedMarker(other);
    if (marker < 0) return;
    LightPost(marker, -1);
    parkingPercent -= kPercentPerMarker;
    if (parkingPercent != 100) {
        isFullParked = false;
        if (engine::GameObject* helper = parkHelper.get()) helper->SetActive(true);
        ShowArrow(true);
        // No counted marker is left, so the message closes; with both flags clear,
        // CheckingForTruckStop also ends at its next check.
        if (parkingPercent <= 0) {
            isParcialParked = false;
            if (isLiveMessegesOn) ParkZoneHost::CloseMessage();
            return;
        }
    }
    isParcialParked = true;
    if (isLiveMessegesOn) ParkZoneHost::ShowParkMessage(StopTextId(), false);
}

// Partial parking is enough for Handle to be called. `fired` limits that to one call per run,
// after which the loop only waits for both flags to clear. The truck is looked up again at each
// check, so a level without a vehicle just means another wait.
engine::Routine InteractableZonePark::CheckingForTruckStop() {
    bool fired = false;
    while (isParcialParked || isFullParked) {
        const LevelManager* level = LevelManager::Existing();
        const Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
        if (truck && truck->kmhRigidbody < kStoppedKmh && !fired && !truck->engine.isOn) {
            fired = true;
            Handle();
        }
        co_await engine::WaitForSeconds(kStopCheckSeconds);
    }
}

void InteractableZonePark::HideZone(bool hide) {
    engine::BoxCollider* box = trigger.get();
    if (hide) {
        // Set before the box moves, so that exits caused by the lift are ignored and leave the
        // counts alone. On the way back it is cleared only after the box is down again.
        isDisableTrigger = true;
        if (box) box->SetCenter(initTriggerHeight + engine::Vector3(0, kHiddenRise, 0));
    } else {
        if (box) box->SetCenter(initTriggerHeight);
        isDisableTrigger = false;
    }
    if (engine::GameObject* helper = parkHelper.get()) helper->SetActive(!hide);
    ShowArrow(!hide);
}

void InteractableZonePark::ShowArrow(bool show) {
    if (engine::Transform* a = arrow.get()) a->gameObject()->SetActive(show);
}

void InteractableZonePark::FixedUpdate() {
    engine::Transform* a = arrow.get();
    if (!a) return;
    engine::Vector3 local = a->localPosition();
    const float y = local.y;
    const float limit = isGoingUp ? topLimit : bottomLimit;
    // Covers a share of the remaining distance in each physics step: from 1.0 towards 2.0 at speed
    // 0.1 it goes to 1.1, then 1.19. At a speed below 1 the limit is approached but not reached,
    // so the turn needs the 0.02 margin.
    targetHeight = y + (limit - y) * std::clamp(speed, 0.0f, 1.0f);
    if (isGoingUp && y > topLimit - 0.02f)
        isGoingUp = false;
    else if (!isGoingUp && y < bottomLimit + 0.02f)
        isGoingUp = true;
    local.y = targetHeight;
    a->SetLocalPosition(local);
}

void InteractableZonePark::SaveProfile() {
    if (PlayerManager* player = PlayerManager::Existing()) player->SaveProfile();
}

}  // namespace game
