#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class ParkingControllerGame;
class WaypointConnectorGame;

// The turn a lane makes at a node; traffic signals and picks its lane by it.
enum class OpcionDeGiro { None = 0, Left = 1, Right = 2 };

// The centre of the arc a curved lane segment runs around, a child of the node.
class WaypointCurveCenter : public engine::Behaviour {
  public:
    float radius = 0;    // m, the arc's radius
    float angle = 0;     // degrees, template value
    float distance = 0;  // m, template value
};

// A node of the traffic lane graph, placed in the map-part templates at the lane positions. Its
// successors are found once the world is built, by its connector's short sweep into the next
// node's box; the graph stays fixed afterwards.
class WaypointGame : public engine::Behaviour {
  public:
    static constexpr const char* kName = "Waypoint";  // object name and layer
    static constexpr const char* kTag = "waypoint";   // the box a connector must meet
    static constexpr float kRayStartHeight = 200.0f;  // m above the node for the height ray
    static constexpr float kColliderSize = 2.0f;      // m, side of the node's box after Init

    int velocidad = 0;         // km/h, target speed of traffic on this node
    float direction = 0;       // template value
    float curveAmplitude = 0;  // template value
    OpcionDeGiro direccionDeGiro = OpcionDeGiro::None;
    float height = 0;             // m, world height of the road surface found under the node
    bool hasBakedHeight = false;  // the template height is right; no snapping
    bool cancelSpawn = false;     // traffic never spawns a vehicle here
    bool onlyForCars = false;
    bool onlyForTrucks = false;
    bool ignoreIncomingTraffic = false;    // template value
    bool chargeFuel = false;               // a vehicle reaching the node stops to refuel
    engine::Vector2 minMaxChargeFuelTime;  // s, x shortest and y longest fuel stop
    bool isParking = false;                // a parking slot
    bool excludeFromParkingSystem = false;
    bool isParkingAccess = false;  // leads into a parking lot; set by the lot
    engine::Ref<ParkingControllerGame> parkingController;
    bool isOccupied = false;                          // a vehicle holds the node; kept by traffic
    int occupiedByID = 0;                             // that vehicle
    engine::Ref<engine::Transform> wpConnector;       // end of the straight segment, origin of the search
    engine::Ref<engine::Transform> wpCurveDirection;  // template value
    engine::Ref<engine::Transform> wpCurveCenter;     // centre of the arc of a curved segment
    std::vector<engine::Ref<WaypointGame>> connectedWaypoints;  // successors, in discovery order
    bool isCurve = false;   // the segment from here is an arc around wpCurveCenter
    float curveRadius = 0;  // m, copied from the node's WaypointCurveCenter
    engine::Ref<WaypointConnectorGame> wpConnectorGame;

    // Names, layers and sizes the node, and snaps it onto its own road unless its height is baked.
    void Init();
    // Puts the node on the first road or city surface below it that belongs to its own part.
    void SetHeight();
    // Appends `wp` unless it is already a successor.
    void AgregarConexionWaypoint(WaypointGame* wp);
    void DesconectarWaypoints();
    // The node reached by following the first successor `number` times; null for 0 or less, the
    // last node reached where the chain ends early.
    WaypointGame* JumpAndGetWaypointNumber(int number);
};

// The child of a node at the end of its segment, facing along the lane: its short sweep finds the
// next nodes. It goes once the world exists, so the graph cannot change afterwards.
class WaypointConnectorGame : public engine::Behaviour {
  public:
    static constexpr float kHalfExtent = 0.5f;     // m, half side of the swept box
    static constexpr float kSweepDistance = 0.1f;  // m

    void OnEnable() override;
    void OnDisable() override;
    // Adds every node whose box the sweep meets to the owning node's successors.
    void ConectarWaypoint();
    void Desconectar();
    void DestroyMe();

  private:
    engine::EventHandle worldCreated_;
};

}  // namespace game
