#include "game/world/MapPartStatusScheduler.h"

#include <algorithm>

#include "game/truck/Vehicle.h"
#include "game/world/MapPartStatus.h"
#include "game/world/RecenterWorldManager.h"

namespace game {

void MapPartStatusScheduler::SyncDueTimes() {
    if (dueAt_.size() == All.size()) return;
    dueAt_.resize(All.size());
    for (std::size_t i = 0; i < All.size(); ++i) {
        const MapPartStatus* part = All[i].get();
        dueAt_[i] = part ? part->_nextTickAt : 0.0f;
    }
}

// Each part keeps its place in the list, so a large map's parts join and leave at a constant cost.
void MapPartStatusScheduler::Register(MapPartStatus* m) {
    if (!m) return;
    SyncDueTimes();
    const int at = m->schedulerIndex;
    if (at >= 0 && at < int(All.size()) && All[at].get() == m) return;
    m->schedulerIndex = int(All.size());
    All.emplace_back(m);
    dueAt_.push_back(m->_nextTickAt);
}

void MapPartStatusScheduler::Unregister(MapPartStatus* m) {
    if (!m) return;
    SyncDueTimes();
    const int at = m->schedulerIndex;
    m->schedulerIndex = -1;
    if (at < 0 || at >= int(All.size()) || All[at].get() != m) {
        std::erase_if(All, [m](const engine::Ref<MapPartStatus>& part) { return part.get() == m; });
        dueAt_.clear();
        SyncDueTimes();
        return;
    }
    // The last part takes the place (the round may visit it one turn later).
    All[at] = All.back();
    All.pop_back();
    dueAt_[at] = dueAt_.back();
    dueAt_.pop_back();
    if (at < int(All.size()))
        if (MapPartStatus* moved = All[at].get()) moved->schedulerIndex = at;
}

void MapPartStatusScheduler::Rescheduled(const MapPartStatus* m, float at) {
    const int i = m->schedulerIndex;
    if (i >= 0 && i < int(dueAt_.size()) && i < int(All.size()) && All[i].get() == m) dueAt_[i] = at;
}

int MapPartStatusScheduler::WarmupChunk(int least) {
    constexpr int kWarmupFrames = 8;
    return std::max(least, (int(All.size()) + kWarmupFrames - 1) / kWarmupFrames);
}

void MapPartStatusScheduler::MeasureAllNow() {
    const float now = engine::Time::time();
    for (std::size_t i = 0; i < All.size(); ++i)
        if (MapPartStatus* part = All[i].get()) {
            part->TickDistanceOnce();
            part->ScheduleAt(now + part->_intervalSec);
        }
}

void MapPartStatusScheduler::EndTheWaits(float now) {
    for (std::size_t i = 0; i < All.size(); ++i)
        if (MapPartStatus* part = All[i].get(); part && part->_nextTickAt > now + part->_intervalSec)
            part->ScheduleAt(now + part->_intervalSec);
}

void MapPartStatusScheduler::Pause() {
    if (Instance) Instance->processingEnabled_ = false;
}

void MapPartStatusScheduler::Resume() {
    if (Instance) Instance->processingEnabled_ = true;
}

void MapPartStatusScheduler::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    // The round visits a part every few seconds: far too late for a truck put down kilometres away.
    truckTeleported_ = Vehicle::onTeleported += [](engine::Transform*) { MeasureAllNow(); };
    StartCoroutine(MainLoop(), "MainLoop");
}

void MapPartStatusScheduler::OnDestroy() {
    Vehicle::onTeleported -= truckTeleported_;
    if (Instance.get() == this) Instance = nullptr;
}

void MapPartStatusScheduler::MeasureAfterAJump() {
    // Farther across the map than a truck drives in a frame at any speed; a fall is no jump: the
    // fall's reset must find the truck below the map, and the parts stand where they stood.
    constexpr float kJump = 50.0f;  // m
    const RecenterWorldManager* recenter = RecenterWorldManager::Existing();
    if (!recenter || !recenter->t_truck) {
        truckSeen_ = false;
        return;
    }
    // On the map, not in the world: a shift of the floating origin moves the truck and the parts
    // alike, and is no jump.
    const engine::Vector3 at = recenter->TruckMapPosition();
    const float dx = at.x - lastTruckAt_.x, dz = at.z - lastTruckAt_.z;
    if (truckSeen_ && dx * dx + dz * dz > kJump * kJump) MeasureAllNow();
    lastTruckAt_ = at;
    truckSeen_ = true;
}

engine::Routine MapPartStatusScheduler::MainLoop() {
    while (true) {
        if (processingEnabled_) {
            MeasureAfterAJump();
            SyncDueTimes();
            const int n = std::min<int>(budgetPerFrame, int(All.size()));
            const float now = engine::Time::time();
            const float range = MapPartStatus::trafficRange ? MapPartStatus::trafficRange() : -1.0f;
            if (range != trafficRange_) {
                trafficRange_ = range;
                EndTheWaits(now);
            }
            for (int i = 0; i < n; ++i) {
                if (All.empty()) break;
                if (nextIndex >= int(All.size())) nextIndex = 0;
                const int at = nextIndex++;
                // A part not yet due is passed by its packed due time alone.
                if (now < dueAt_[at]) continue;
                MapPartStatus* part = All[at].get();
                if (part && part->IsDue(now)) {
                    part->TickDistanceOnce();
                    part->WaitForTheTruck(now);
                }
            }
        }
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine MapPartStatusScheduler::WarmupInitialState(int chunk, bool autoResume) {
    processingEnabled_ = false;
    chunk = std::max(chunk, 1);
    for (std::size_t i = 0; i < All.size();) {
        for (int k = 0; k < chunk && i < All.size(); ++k, ++i)
            if (MapPartStatus* part = All[i].get()) part->TickDistanceOnce();
        co_await engine::NextFrame();
    }
    if (autoResume) processingEnabled_ = true;
}

}  // namespace game
