#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "game/truck/ConnectionStatus.h"
#include "game/world/AStar.h"
#include "game/world/GPSMode.h"

namespace game {

class AStarNode;
class GameMapManager;
class RoadGraph;
class Vehicle;
struct TruckSaveData;
struct TrailerSaveData;

// The navigator in the player's truck: a route over the road nodes from the node the truck met last
// to the node nearest the chosen target (job, gas station, home or workshop), the line along it and
// the distance left. The cab's screen and the map draw what it exposes.
class GPS : public engine::Behaviour {
  public:
    using OnModeSet = engine::Event<GPSMode>;
    static inline OnModeSet onModeSet;  // after the player picked a target

    static constexpr float kMetresTextDistance = 1000.0f;  // m of the map's scale: nearer, the text is in metres
    static constexpr float kMeetRadius = 8.0f;            // m: a node this near the GPS is driven over
    static constexpr float kUpdateInterval = 0.15f;       // s between two redraws of the screen

    bool isOn = false;
    std::unique_ptr<AStar> aStar;                      // the search whose results the GPS uses
    std::unique_ptr<AStar> distanceFinder;             // kept for distance queries; no search runs on it
    std::vector<engine::Ref<AStarNode>> completePath;  // the last route found
    std::vector<engine::Ref<AStarNode>> drawedPath;    // the route the line shows
    std::vector<engine::Vector3> line;                 // m, world: the route line's points
    engine::Ref<AStarNode> currentNode;                // the node met last
    engine::Ref<AStarNode> endNode;                    // the target's node, or none
    engine::Ref<engine::Transform> loadZone, unloadZone, truckHome, trailerHome;
    float linealDistanceToEnd = 0;  // m, straight line from the truck to endNode
    std::shared_ptr<TruckSaveData> currentTruck;
    std::shared_ptr<TrailerSaveData> currentTrailer;
    ConnectionStatus trailerConnectionStatus = ConnectionStatus::NotConnected;
    GPSMode gpsMode = GPSMode::ToJob;
    // The four target buttons the driver presses on the navigator (the HUD makes and shows them).
    engine::Ref<engine::GameObject> buttonHome, buttonTaller, buttonJob, buttonFuel;
    // "Searching", "Not Found.", "No route", "N m" or "N km": the road left along the route from the
    // truck, at the map's road scale (the scale of the offers' distances).
    std::string statusText;
    bool routeNotFound = false;  // the last search found no road to the target

    // The truck's navigator, or null.
    static GPS* OfLevelTruck();

    void Init();
    void TurnOn();
    void TurnOff();
    void OnClickGoToJob();
    void OnClickGoToGasStation();
    void OnClickGoToHome();
    void OnClickGoToTaller();
    void GoToJob();
    void GoToGasStation();
    void GoToHome();
    void GoToTaller();
    // The nearest gas station or workshop building to the GPS; null when the map has none.
    engine::Transform* GetClosestGasStation() const;
    engine::Transform* GetClosestTaller() const;
    // The truck drove over a road node.
    void MeetNode(AStarNode& node);
    // The job's cargo was put on the truck or the trailer: the route goes on to the unloading zone.
    void OnCargoLoaded();

    // The distance text for `routeLeft` m of the world at the road scale `rutaScale`: metres (to the
    // 10 m) below 1 km, whole kilometres above.
    static std::string DistanceText(float routeLeft, int rutaScale);
    // m along the route after the first occurrence of `node` (after the start when it is not on it).
    float RouteLengthAfter(const AStarNode* node) const;
    // m from the truck to the route's next node after `currentNode` and on along the route to its end.
    float RouteLeftFromTruck() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    void Choose(GPSMode mode);
    void GoToPosition(const engine::Vector3& position, float radius, GPSMode mode);
    void GetPath();
    void OnPathFound(AStar* search, const AStar::Route& route);
    void OnPathNotFound(AStar* search);
    void DrawPath();
    void ClearLine() { line.clear(); }
    void RefreshDistanceText();
    void ReRoute();
    const RoadGraph* Graph() const;
    engine::Vector3 TruckPosition() const;

    engine::Ref<AStarNode> lastMet_;  // the node under the GPS in the last step
    std::vector<float> routeAfter_;   // m of route after each node of `completePath`
    std::size_t routeAt_ = 0;         // where `currentNode` stands in `completePath`
    engine::Ref<Vehicle> truck_;
    engine::Ref<GameMapManager> map_;
    engine::EventHandle world_;
    engine::EventHandle found_, notFound_, ready_, loadZone_, unloadZone_, recenter_, hook_;
};

}  // namespace game
