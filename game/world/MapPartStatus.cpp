/*
 * Compares a part's distance to the truck with a threshold chosen by its type and switches its
 * children when the answer changes. Init gathers those children and sizes the part. In the
 * scheduler's round, IsDue, TickDistanceOnce and WaitForTheTruck run in that order, since the wait
 * is worked out from the distance just measured. Due times are set through ScheduleAt, which keeps
 * the scheduler's packed copy in step with _nextTickAt.
 */
#include "game/world/MapPartStatus.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/core/Settings.h"
#include "game/truck/Vehicle.h"
#include "game/world/MapPartStatusScheduler.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

void MapPartStatus::OnEnable() {
    // A newly loaded truck replaces the target and makes the part due at once, ending any wait
    // worked out from the former distance.
    truckLoaded_ = VehicleLoader::OnTruckLoadedForGame += [this](const TruckSaveData&, Vehicle& truck) {
        target = truck.transform();
        ScheduleAt(0);
    };
    MapPartStatusScheduler::Register(this);
    if (_intervalSec <= 0) _intervalSec = GetDelayForType(type);
    ScheduleAt(0);
}

void MapPartStatus::OnDisable() {
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded_;
    MapPartStatusScheduler::Unregister(this);
}

bool MapPartStatus::UsesNoTrafficDistance(MapPartType t) {
    return t == MapPartType::Tree || t == MapPartType::Terrains || t == MapPartType::Cartel ||
           t == MapPartType::Prop;
}

float MapPartStatus::GetDelayForType(MapPartType t) {
    // Tree (2) gets 2.1 s and Prop (8) 2.7 s; Undefined and Road stay at 2.0 s.
    const int i = static_cast<int>(t);
    return i >= 2 && i <= 8 ? 2.0f + 0.1f * float(i - 1) : 2.0f;
}

float MapPartStatus::GetLargestMeshDimension(engine::GameObject* parent) {
    float largest = 0;
    if (!parent) return largest;
    for (engine::MeshRenderer* renderer : parent->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Vector3 size = renderer->bounds().size();
        largest = std::max({largest, size.x, size.y, size.z});
    }
    return largest;
}

void MapPartStatus::Init(MapPartType t, int maxDim) {
    type = t;
    _intervalSec = GetDelayForType(t);
    ScheduleAt(0);
    // Counts the children as on, so the first measure of a far part sees a change and switches
    // them off.
    isActive = true;
    engine::Transform* root = transform();
    if (engine::Transform* found = root->Find("contenedor/gps")) {
        found->SetParent(root, true);
        gps = found;
    }
    if (engine::Transform* found = root->Find("contenedor/mapa")) {
        found->SetParent(root, true);
        mapa = found;
    }
    hijos.clear();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child != gps.get() && child != mapa.get()) hijos.emplace_back(child);
    }
    if (maxDim != 0) {
        maxDimension = float(maxDim);
    } else {
        engine::Transform* container = root->Find("contenedor");
        maxDimension = GetLargestMeshDimension(container ? container->gameObject() : gameObject());
    }
    const Settings* settings = Settings::Existing();
    const float view = settings ? float(settings->graphics.maxViewDistance) : kDefaultViewDistance;
    // A 60 m part with the default view switches at 1500 + 30 + 100 = 1630 m. The view setting is
    // read only here, so a later change has no effect until Init runs again.
    distanceToCheckNoTrafficParts = view + 0.5f * maxDimension + 100.0f;
}

void MapPartStatus::EnsureThresholdsComputed() {
    // Road-like parts are judged by the traffic range as it is now: it grows once the first
    // population is over, and a road kept to the first range went off under vehicles still
    // driving it, which fell through the world. Without traffic they take its first value.
    if (trafficRange) {
        distanceToCheckTrafficParts = 0.5f * maxDimension + trafficRange();
        return;
    }
    if (distanceToCheckTrafficParts != 0) return;
    distanceToCheckTrafficParts = 0.5f * maxDimension + kTrafficOutOfRange;
}

void MapPartStatus::TickDistanceOnce() {
    EnsureThresholdsComputed();
    if (!target) {
        RecenterWorldManager* recenter = RecenterWorldManager::Existing();
        if (recenter) target = recenter->t_truck;
        if (!target) return;
    }
    ProcessDistance();
}

float MapPartStatus::Threshold() const {
    return UsesNoTrafficDistance(type) ? distanceToCheckNoTrafficParts : distanceToCheckTrafficParts;
}

void MapPartStatus::ProcessDistance() {
    _distanceToTarget = engine::Vector3::Distance(transform()->position(), target->position());
    const bool shouldBeOn = _distanceToTarget <= Threshold();
    if (shouldBeOn != isActive) ActivarHijos(shouldBeOn);
}

void MapPartStatus::WaitForTheTruck(float now) {
    if (!target) return;
    // With a threshold of 1630 m, a truck at 2630 m gives 1000 / 100 = 10 s; from 3000 m beyond
    // the threshold the 30 s cap holds.
    const float wait = std::min(std::fabs(_distanceToTarget - Threshold()) / kFastestTarget, kLongestWait);
    // IsDue has already booked the normal interval, so a shorter wait leaves that booking alone.
    if (now + wait > _nextTickAt) ScheduleAt(now + wait);
}

bool MapPartStatus::IsDue(float now) {
    if (_intervalSec <= 0) _intervalSec = 2.0f;
    if (now < _nextTickAt) return false;
    // Asking books the next turn, so a second call at the same time returns false.
    ScheduleAt(now + _intervalSec);
    return true;
}

void MapPartStatus::ScheduleAt(float at) {
    _nextTickAt = at;
    MapPartStatusScheduler::Rescheduled(this, at);
}

void MapPartStatus::ActivarHijos(bool value) {
    if (value && buildWhenInRange) {
        // Taken out and cleared before the call, so a nested switch-on during the build cannot
        // start it again, while the local copy keeps the callable alive until it returns.
        const std::function<void()> build = std::move(buildWhenInRange);
        buildWhenInRange = nullptr;
        build();
    }
    for (const auto& child : hijos)
        if (child) child->gameObject()->SetActive(value);
    isActive = value;
}

}  // namespace game
