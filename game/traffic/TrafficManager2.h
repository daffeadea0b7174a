#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <unordered_set>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Singleton.h"
#include "game/traffic/TrafficLaneIndex.h"
#include "game/world/WaypointGame.h"

namespace game {

class CrossManager;
class MergeYield;
class IAVehicle;
class ParkingControllerGame;
class PeajeController;
class SemaforoController;
class TrafficBarrier;
class WaypointGame;

// The computer-driven traffic of a driving level: a fixed pool built once, parked out of sight, and
// a cycle that takes far vehicles back and places pooled ones on free lane nodes around the camera,
// at most one a frame, up to the player's traffic limit. It can pause all traffic for the tow and
// says when a vehicle went back to the pool.
class TrafficManager2 : public Singleton<TrafficManager2> {
  public:
    static constexpr float kFirstPopulationManageRate = 0.002f;  // s between passes before the fade ends
    static constexpr int kMaxTrafficLimit = 30;                  // vehicles, the settings' largest
    static constexpr int kPlayerClearance = 40;                  // m around the player's rig with no spawn
    static constexpr int kMaxRealTimeSpotlights = 2;             // vehicles whose head lamps really light at night
    static constexpr float kSpotlightInterval = 0.5f;            // s between two choices of them
    static constexpr float kSpotlightSeenRange = 150.0f;         // m from the camera for one in view
    static constexpr float kSpotlightUnseenRange = 50.0f;        // m for one out of view

    // A vehicle went back to the pool, with its pool index.
    static inline engine::Event<int> onIACarRespawn;
    // A pooled vehicle was placed on a node, with its pool index.
    static inline engine::Event<int> onIACarSpawn;
    // Two traffic vehicles touched, with their pool indices (lower first), once a contact.
    static inline engine::Event<int, int> onAICollision;

    // A part of the player's rig, for the traffic's look-ahead: its length along its own forward
    // axis, measured from its colliders.
    struct PlayerPiece {
        engine::Ref<engine::Transform> transform;
        float front = 4;  // m, origin to its front end
        float rear = 4;   // m, origin to its rear end
        engine::Ref<engine::Rigidbody> body;  // its motion

        // A piece measured by the solid boxes that move with its body (fallbacks without any).
        static PlayerPiece Of(engine::Transform* transform, engine::Rigidbody* body, float front, float rear);
        // Points every 2 m along its middle line, front end to rear end (both ends included).
        template <class F>
        void ForEachPoint(F&& f) const {
            const engine::Vector3 at = transform->position(), along = transform->forward();
            const float length = front + rear;
            const int n = std::max(1, int(std::ceil(length / 2.0f)));
            for (int i = 0; i <= n; ++i) f(at + along * (front - length * float(i) / float(n)));
        }
    };

    bool trafficPaused = false;
    int maxTraffic = 0;            // vehicles at once
    int spawnMinDistance = 25;     // m from the camera
    int spawnMaxDistance = 525;    // m
    int outOfRangeDistance = 535;  // m from the player's truck
    int obstacleDistance = 12;     // m kept free around a spawn point
    float additionalHeight = 0.4f; // m above the node
    float manageRate = 1.0f;       // s between two passes
    float timeToChange = 20.0f;    // s, green period of a traffic light
    float yellowLightDuration = 3.0f;  // s
    int poolSize = 0;              // vehicles built; 0 means the traffic limit
    std::vector<engine::Ref<IAVehicle>> allVehicles;

    bool IsTrafficPaused() const { return trafficPaused; }
    // Builds the pool and starts the cycle; nothing in the driving school or with a limit of 0.
    void Init();
    void FirstIAMapPopulationOver();
    // Returns a routine the tow waits on until every vehicle is back in the pool; an empty routine
    // when traffic is paused already.
    engine::Routine PauseAllTraffic();
    void ResumeAllTraffic();
    void StartCorDisableVehicle(IAVehicle* vehicle);
    // The night's budget of real head-lamp lights: chosen every half second from dusk to dawn when
    // the graphics settings allow them.
    void StartSpotlightUpdates();
    void StopSpotlightUpdates();
    void UpdateSpotlights();

    engine::Transform* runningContainer() const { return running_.get(); }
    engine::Transform* disabledContainer() const { return disabled_.get(); }
    engine::Transform* cameraTransform() const { return camera_.get(); }
    const std::vector<IAVehicle*>& runningVehicles() const { return runningList_; }
    // The running vehicle with that pool index, or null.
    IAVehicle* Running(int id) const;
    const std::vector<PlayerPiece>& playerPieces() const { return player_; }
    // Whether the player's rig rolls (above a walking crawl).
    bool playerMoving() const;
    // The rig the look-ahead watches; the cycle takes it from the level.
    void SetPlayer(std::vector<PlayerPiece> pieces) { player_ = std::move(pieces); }
    // The turn signal the player's truck shows, as the cycle last read it from the level.
    OpcionDeGiro playerSignal() const { return playerSignal_; }
    void SetPlayerSignal(OpcionDeGiro signal) { playerSignal_ = signal; }
    // The camera vehicles measure their distance to; the start takes the level's game camera.
    void SetCamera(engine::Transform* camera) { camera_ = camera; }
    const std::vector<TrafficBarrier*>& barriers() const { return barriers_; }
    const TrafficLaneIndex& laneIndex() const { return index_; }
    const std::vector<engine::Ref<SemaforoController>>& trafficLights() const { return lights_; }
    const std::vector<engine::Ref<CrossManager>>& crossings() const { return crossings_; }
    const std::vector<engine::Ref<MergeYield>>& merges() const { return merges_; }
    const std::vector<engine::Ref<ParkingControllerGame>>& parkingAreas() const { return parkingAreas_; }
    const std::vector<engine::Ref<PeajeController>>& tollBooths() const { return tollBooths_; }
    int runningCount() const;
    // Lanes inside a logistics yard or the player's home: the player's bays and the place the rig
    // stands between jobs are kept free of traffic.
    bool IsYard(const WaypointGame* node) const { return yardNodes_.count(node) != 0; }
    // A station's forecourt is too tight for a bus or a rig with its trailer: they keep out of its
    // lanes and of every lane that leads only there, and out of the crossings' turns into their side
    // roads. Every vehicle keeps out of the yards and of the
    // lanes that lead only into one.
    bool KeepsOut(const IAVehicle& v, const WaypointGame* node) const;
    static constexpr const char* kStation = "estacion_servicio";  // the stations' map parts
    static bool AtPlayersHome(const WaypointGame& node);
    static constexpr const char* kPlayersHome = "casa_jugador";  // the home's map part
    static constexpr float kSameCrashSeconds = 10.0f;  // s: a pair touching again within it is the same crash
    void MarkYards(const std::vector<engine::Ref<WaypointGame>>& nodes);
    // Buses and rigs keep out of the crossing's turns into its side road.
    void KeepLongOut(const CrossManager& crossing);
    // The lanes from which a bus or a rig has no way on but into what it keeps out of.
    void MarkLongDeadEnds(const std::vector<engine::Ref<WaypointGame>>& nodes);

    // Stop lines register while enabled.
    void Register(TrafficBarrier* barrier);
    void Unregister(TrafficBarrier* barrier);
    void CountAICollision(int a, int b);
    int aiCollisions() const { return aiCollisions_; }

    // Makes the running and pool containers when missing; returns the running one.
    engine::Transform* EnsureContainers();
    // Rebuilds the list of running vehicles the look-ahead reads.
    void RefreshRunningList();
    // Indexes `nodes` for the spawn search, relative to `reference` (null: world positions).
    void BuildIndex(const std::vector<engine::Ref<WaypointGame>>& nodes, engine::Transform* reference);

    // The spawn points around `centre` for the current values, in index order.
    std::vector<WaypointGame*>& GetWaypointsAvailables(const engine::Vector3& centre);
    // Whether `v` put on node `w` would meet a trailer: `w` lies under or beside a running rig's
    // trailer, or `v` tows one and a running vehicle stands along the lane its trailer would take
    // behind `w`. A trailer reaches far behind its rig's centre, beyond the distance the spawn points
    // keep from centres; the pick of such a point is refused.
    bool SpawnMeetsATrailer(const IAVehicle& v, const WaypointGame& w) const;
    bool NearATrailer(const engine::Vector3& p) const;
    // The way a vehicle put on `w` faces: along its lane, towards its first successor.
    static engine::Vector3 LaneHeading(const WaypointGame& w);

    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    // What makes the pool; the app may replace it (tests use plain boxes).
    static inline std::function<IAVehicle*(engine::Transform* parent, int index)> vehicleFactory;

  private:
    engine::Routine TryToEnableVehicles();
    engine::Routine PauseAllTrafficRoutine();
    void EnableVehicle(IAVehicle* vehicle, WaypointGame* waypoint);
    void DisableVehicle(IAVehicle* vehicle);
    void RefreshPlayer();
    void ProcessFrontLightsOnAll();

    engine::Ref<engine::Transform> running_, disabled_, camera_;
    std::vector<IAVehicle*> runningList_;
    std::vector<PlayerPiece> player_;
    OpcionDeGiro playerSignal_ = OpcionDeGiro::None;
    std::vector<TrafficBarrier*> barriers_;
    std::vector<engine::Ref<SemaforoController>> lights_;  // a junction streamed out takes its light along
    std::vector<WaypointGame*> waypoints_, query_;
    TrafficLaneIndex index_;
    std::unordered_set<const WaypointGame*> yardNodes_;
    std::unordered_set<const WaypointGame*> stationNodes_;  // a station's lanes and those leading only into them
    std::unordered_set<const WaypointGame*> yardLeads_;     // lanes leading only into a yard
    std::unordered_set<const WaypointGame*> narrowTurns_;   // turns too tight for a bus or a rig
    std::unordered_set<const WaypointGame*> longDeadEnds_;  // lanes leading a bus or a rig only into those
    // Adds to `leads` every node of `nodes` whose ways on all end in `into` or `leads`.
    static void LeadingOnlyInto(const std::vector<engine::Ref<WaypointGame>>& nodes,
                                const std::unordered_set<const WaypointGame*>& into,
                                std::unordered_set<const WaypointGame*>& leads);
    int64_t lastSpawnFrame_ = -1;
    int aiCollisions_ = 0;
    std::map<std::pair<int, int>, float> lastContact_;  // s of physics time of each pair's last contact
    bool started_ = false;
    bool worldJoined_ = false;  // the lanes are joined: junctions starting now get their lights at once
    engine::EventHandle dusk_, dawn_, junction_, world_;
    std::vector<engine::Ref<engine::Transform>> junctions_;  // city junctions waiting for the built world
    void BuildJunctionLights();
    std::vector<engine::Ref<engine::Transform>> tollPlazas_;  // toll plazas waiting for the built world
    std::vector<engine::Ref<PeajeController>> tollBooths_;
    // The toll booths, the side roads' crossings and the sites' car parks of the built world.
    void BuildRoadFixtures();
    std::vector<engine::Ref<CrossManager>> crossings_;  // the side roads' crossings, built with the world
    std::vector<engine::Ref<MergeYield>> merges_;        // the forecourts' lanes that give way, built with the world
    std::vector<engine::Ref<ParkingControllerGame>> parkingAreas_;  // the sites' car parks, likewise
};

}  // namespace game
