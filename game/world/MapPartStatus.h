#pragma once

#include <functional>
#include <vector>

#include "engine/core/Core.h"

namespace game {

enum class MapPartType : int32_t {
    Undefined = 0,
    Road = 1,
    Tree = 2,
    City = 3,
    Logistic = 4,
    Edificio = 5,
    Terrains = 6,
    Cartel = 7,
    Prop = 8
};

// Switches a built map part's children on when the truck is near and off when it is far. The
// scheduler visits the parts in turn; each measures only when its own interval has passed.
class MapPartStatus : public engine::Behaviour {
  public:
    // The traffic range the road-like parts are judged by while no traffic runs, m (what the
    // traffic manager sets up).
    static constexpr float kTrafficOutOfRange = 535.0f;
    // View distance when there are no graphics settings, m.
    static constexpr float kDefaultViewDistance = 1500.0f;
    // The fastest the truck goes, m/s (360 km/h): a part waits as long as the truck needs at that
    // speed to reach its switching distance; a faster placement is a jump the scheduler measures.
    static constexpr float kFastestTarget = 100.0f;
    static constexpr float kLongestWait = 30.0f;  // s a part waits at most

    MapPartType type = MapPartType::Undefined;
    engine::Ref<engine::Transform> gps;                 // "contenedor/gps", moved directly under the part
    engine::Ref<engine::Transform> mapa;                // "contenedor/mapa", moved directly under the part
    std::vector<engine::Ref<engine::Transform>> hijos;  // the children switched on and off
    bool isActive = false;
    float maxDimension = 0;                   // m
    float distanceToCheckTrafficParts = 0;    // m, 0 until computed
    float distanceToCheckNoTrafficParts = 0;  // m
    float _distanceToTarget = 0;              // m, the last measure
    engine::Ref<engine::Transform> target;    // the truck
    float _intervalSec = -1;                  // s
    float _nextTickAt = 0;                    // s of game time; set by ScheduleAt
    int schedulerIndex = -1;                  // place in the scheduler's list; -1 while not in it
    // For a part kept as its record until it comes into range: builds it (the built part streams
    // on its own from then on). Called once, the first time this part is switched on.
    std::function<void()> buildWhenInRange;

    // The traffic manager's out-of-range distance, m, once traffic runs; empty while no traffic
    // runs.
    static inline std::function<float()> trafficRange;

    void OnEnable() override;
    void OnDisable() override;

    void Init(MapPartType t, int maxDim);
    void TickDistanceOnce();
    bool IsDue(float now);
    // The next measure at `at`, s of game time (the scheduler keeps its own copy).
    void ScheduleAt(float at);
    void ActivarHijos(bool value);
    void ForceActivate() { ActivarHijos(true); }

    static bool UsesNoTrafficDistance(MapPartType t);
    static float GetDelayForType(MapPartType t);
    // The largest world-space bounding-box edge of any mesh renderer below `parent`, m.
    static float GetLargestMeshDimension(engine::GameObject* parent);
    float GetCDistanceToTarget() const { return _distanceToTarget; }
    void EnsureThresholdsComputed();
    void ProcessDistance();
    // The distance at which the part switches, m.
    float Threshold() const;
    // After a measure at `now`: the next one no sooner than the truck could reach the switching
    // distance, and no sooner than the interval.
    void WaitForTheTruck(float now);

  private:
    engine::EventHandle truckLoaded_;
};

}  // namespace game
