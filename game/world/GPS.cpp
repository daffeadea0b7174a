/*
 * Guides the truck over the road graph and keeps the line and the text that show the way. A Go
 * method picks a target, GoToPosition turns it into a graph node, and GetPath starts a search
 * whose result returns later through AStar's static events. From then on FixedUpdate reports the
 * nodes the truck meets, and MeetNode redraws the line or routes again when the truck has left it.
 * A search needs both currentNode and endNode, so a target chosen before the first node is met
 * starts none.
 */
#include "game/world/GPS.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/trailer/Trailer.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/AStarNode.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/RoadGraph.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

using engine::Vector3;

namespace {

// Smaller than the zone radius below: a station or workshop with no node within 50 m gets no
// route.
constexpr float kBuildingRadius = 50.0f;  // m around a gas station or workshop to find its node
constexpr float kZoneRadius = 200.0f;     // m around a job zone, a trailer or the home

}  // namespace

GPS* GPS::OfLevelTruck() {
    LevelManager* level = LevelManager::Existing();
    engine::GameObject* truck = level ? level->currentVehicleGo.get() : nullptr;
    return truck ? truck->GetComponentInChildren<GPS>(true) : nullptr;
}

void GPS::OnEnable() {
    // Looked up once: the physics step must not search the scene.
    truck_ = GetComponentInParent<Vehicle>();
    map_ = GameMapManager::Existing();
    // The map may not exist yet when this is enabled, so it is looked up again once the world is
    // made.
    world_ = GameMapManager::onWorldCreated += [this] { map_ = GameMapManager::Existing(); };
    // These events are static and report every search, whoever started it; the handlers compare
    // the sender with aStar. Like the others here, the lambdas hold this, so OnDisable must remove
    // each one.
    found_ = AStar::onPathFound += [this](AStar* s, const AStar::Route& r) { OnPathFound(s, r); };
    notFound_ = AStar::onPathNotFound += [this](AStar* s) { OnPathNotFound(s); };
    ready_ = LevelManager::onReadyToPlay += [this] { Init(); };
    loadZone_ = LevelManager::onCreateLoadZone +=
        [this](engine::GameObject& zone) { loadZone = zone.transform(); };
    unloadZone_ = LevelManager::onCreateUnloadZone +=
        [this](engine::GameObject& zone) { unloadZone = zone.transform(); };
    // The line holds world positions, which go stale when the origin moves; drawing again reads
    // the nodes' new ones.
    recenter_ = RecenterWorldManager::onRecenter += [this](const Vector3&) {
        if (!drawedPath.empty()) DrawPath();
    };
    // Coupling or uncoupling changes the job's target between the trailer and a zone, so the route
    // is asked for again. The status is stored first because GoToJob reads it.
    hook_ = CoupledTrailer::onTrailerHookStatusChanged += [this](ConnectionStatus status) {
        trailerConnectionStatus = status;
        LevelManager* level = LevelManager::Existing();
        const CurrentJobSaveData* job = level ? level->currentJobData.get() : nullptr;
        if (gpsMode == GPSMode::ToJob && job && job->HasTrailerSelected() && isOn) GoToJob();
    };
}

void GPS::OnDisable() {
    GameMapManager::onWorldCreated -= world_;
    AStar::onPathFound -= found_;
    AStar::onPathNotFound -= notFound_;
    LevelManager::onReadyToPlay -= ready_;
    LevelManager::onCreateLoadZone -= loadZone_;
    LevelManager::onCreateUnloadZone -= unloadZone_;
    RecenterWorldManager::onRecenter -= recenter_;
    CoupledTrailer::onTrailerHookStatusChanged -= hook_;
}

void GPS::Init() {
    // aStar marks the set-up as done. GetPath and GoToHome call this too, so the first caller does
    // the work and later calls change nothing.
    if (aStar) return;
    aStar = std::make_unique<AStar>();
    distanceFinder = std::make_unique<AStar>();
    TurnOff();
    LevelManager* level = LevelManager::Existing();
    const CurrentJobSaveData* job = level ? level->currentJobData.get() : nullptr;
    if (level && level->mode == LevelMode::Gameplay && job && job->acceptedJob) {
        if (job->HasTruckSelected()) currentTruck = job->truck;
        if (job->HasTrailerSelected()) currentTrailer = job->trailer;
    } else if (level && level->mode == LevelMode::Tutorial) {
        currentTruck = level->currentVehicleData;
        currentTrailer = level->currentTrailerData;
    }
    // Covers a zone that was created before this component subscribed; one delivered by the event
    // is kept.
    if (level && !loadZone && level->loadZone) loadZone = level->loadZone->transform();
    if (level && !unloadZone && level->unloadZone) unloadZone = level->unloadZone->transform();
    if (GameMapManager* map = GameMapManager::Existing()) {
        truckHome = map->truckHome;
        trailerHome = map->trailerHome;
    }
}

void GPS::TurnOn() {
    isOn = true;
}

void GPS::TurnOff() {
    isOn = false;
}

const RoadGraph* GPS::Graph() const {
    GameMapManager* map = map_.get();
    return map ? &map->roadGraph : nullptr;
}

Vector3 GPS::TruckPosition() const {
    LevelManager* level = LevelManager::Existing();
    if (level && level->currentVehicleGo) return level->currentVehicleGo->transform()->position();
    return transform()->position();
}

// Clears the last target's line and error before the lookup, so a failed lookup cannot leave the
// old line showing.
void GPS::Choose(GPSMode mode) {
    ClearLine();
    statusText = "Searching";
    routeNotFound = false;
    gpsMode = mode;
}

// The click handlers also announce the mode. ReRoute calls the plain Go methods, so automatic
// re-routing raises no event.
void GPS::OnClickGoToJob() {
    GoToJob();
    onModeSet.Invoke(gpsMode);
}
void GPS::OnClickGoToGasStation() {
    GoToGasStation();
    onModeSet.Invoke(gpsMode);
}
void GPS::OnClickGoToHome() {
    GoToHome();
    onModeSet.Invoke(gpsMode);
}
void GPS::OnClickGoToTaller() {
    GoToTaller();
    onModeSet.Invoke(gpsMode);
}

void GPS::GoToJob() {
    LevelManager* level = LevelManager::Existing();
    const CurrentJobSaveData* job = level ? level->currentJobData.get() : nullptr;
    if (!job || !job->acceptedJob) {
        ClearLine();
        return;
    }
    Choose(GPSMode::ToJob);
    engine::Transform* target = nullptr;
    const bool connected = trailerConnectionStatus == ConnectionStatus::Connected;
    // Without a trailer, the truck's load decides: loaded goes to the unload zone, empty to the
    // load zone. An owned trailer is fetched first, and once coupled its own load decides in the
    // same way. A trailer that is not owned is also fetched first, but then goes straight to the
    // unload zone.
    if (!job->HasTrailerSelected()) {
        target = (currentTruck && currentTruck->isLoaded ? unloadZone : loadZone).get();
    } else if (job->trailer->isOwned) {
        if (!connected)
            target = level->currentTrailer ? level->currentTrailer->transform() : nullptr;
        else
            target = (currentTrailer && currentTrailer->isLoaded ? unloadZone : loadZone).get();
    } else {
        target = !connected ? (level->currentTrailerGo ? level->currentTrailerGo->transform() : nullptr)
                            : unloadZone.get();
    }
    if (!target) return;  // no zone placed: no route, the text stays "Searching"
    GoToPosition(target->position(), kZoneRadius, GPSMode::ToJob);
}

void GPS::GoToGasStation() {
    Choose(GPSMode::ToGasStation);
    if (engine::Transform* station = GetClosestGasStation())
        GoToPosition(station->position(), kBuildingRadius, GPSMode::ToGasStation);
    else
        statusText = "Not Found.";
}

void GPS::GoToTaller() {
    Choose(GPSMode::ToTaller);
    if (engine::Transform* workshop = GetClosestTaller())
        GoToPosition(workshop->position(), kBuildingRadius, GPSMode::ToTaller);
    else
        statusText = "Not Found.";
}

void GPS::GoToHome() {
    Choose(GPSMode::ToHome);
    Init();
    if (truckHome)
        GoToPosition(truckHome->position(), kZoneRadius, GPSMode::ToHome);
    else
        statusText = "Not Found.";
}

namespace {

// Compares straight-line distance, not road length. Empty references are skipped, the first
// building wins a tie, and an empty list gives null.
engine::Transform* Closest(const std::vector<engine::Ref<EdificioGame>>& buildings, const Vector3& from) {
    engine::Transform* best = nullptr;
    float bestDistance = 0;
    for (const auto& building : buildings) {
        if (!building) continue;
        const float d = Vector3::Distance(building->transform()->position(), from);
        if (!best || d < bestDistance) {
            best = building->transform();
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

engine::Transform* GPS::GetClosestGasStation() const {
    GameMapManager* map = GameMapManager::Existing();
    return map ? Closest(map->gasStations, transform()->position()) : nullptr;
}

engine::Transform* GPS::GetClosestTaller() const {
    GameMapManager* map = GameMapManager::Existing();
    return map ? Closest(map->talleres, transform()->position()) : nullptr;
}

void GPS::GoToPosition(const Vector3& position, float radius, GPSMode mode) {
    gpsMode = mode;
    const RoadGraph* graph = Graph();
    // Overwrites the old target even when no node lies within the radius; endNode is then null and
    // no search starts.
    endNode = graph ? graph->NearestNode(position, radius, true) : nullptr;
    if (currentNode && endNode) GetPath();
}

void GPS::GetPath() {
    Init();
    // Already at the target: dropping endNode also stops the distance updates in FixedUpdate.
    if (currentNode && currentNode == endNode) {
        endNode = nullptr;
        completePath.clear();
    }
    if (!endNode || !currentNode) {
        completePath.clear();
        return;
    }
    StartCoroutine(aStar->SearchAStarCoroutine(currentNode.get(), endNode.get()), "SearchAStar");
}

void GPS::OnPathFound(AStar* search, const AStar::Route& route) {
    // Ignores searches by any other AStar, distanceFinder included.
    if (search != aStar.get()) return;
    completePath.assign(route.begin(), route.end());
    drawedPath = completePath;
    // The road after each node, summed once per route: the text follows the truck every step.
    routeAfter_.assign(completePath.size(), 0.0f);
    // Sums from the end backwards: stretches of 100, 50 and 80 m give 230, 130, 80, 0. The
    // condition tests before it decrements, so an empty or one-node route never enters the loop.
    for (std::size_t i = completePath.size(); i-- > 1;)
        routeAfter_[i - 1] = routeAfter_[i] + ((completePath[i] && completePath[i - 1])
                                                   ? Vector3::Distance(completePath[i - 1]->transform()->position(),
                                                                       completePath[i]->transform()->position())
                                                   : 0.0f);
    // The search runs as a coroutine, so the truck may have met another node meanwhile. If its
    // node is not on the route, counting starts at the first.
    routeAt_ = 0;
    for (std::size_t i = 0; i < completePath.size(); ++i)
        if (completePath[i].get() == currentNode.get()) {
            routeAt_ = i;
            break;
        }
    routeNotFound = false;
    if (endNode) linealDistanceToEnd = Vector3::Distance(TruckPosition(), endNode->transform()->position());
    DrawPath();
    RefreshDistanceText();
}

void GPS::OnPathNotFound(AStar* search) {
    if (search != aStar.get()) return;
    // No road leads there: say so, rather than a distance of 0, which reads as arrival.
    completePath.clear();
    drawedPath.clear();
    ClearLine();
    // Keeps "No route" on show: the distance refresh stops while this is set, until Choose clears
    // it.
    routeNotFound = true;
    statusText = "No route";
}

void GPS::DrawPath() {
    line.clear();
    for (const auto& node : drawedPath)
        if (node) line.push_back(node->transform()->position() - Vector3(0, 1, 0));
}

// Walks the route on each call instead of using the stored sums. A node that is not on it counts
// as the first, giving the whole length.
float GPS::RouteLengthAfter(const AStarNode* node) const {
    std::size_t first = 0;
    for (std::size_t i = 0; i < completePath.size(); ++i)
        if (completePath[i].get() == node) {
            first = i;
            break;
        }
    float length = 0;
    for (std::size_t i = first + 1; i < completePath.size(); ++i)
        if (completePath[i] && completePath[i - 1])
            length += Vector3::Distance(completePath[i - 1]->transform()->position(),
                                        completePath[i]->transform()->position());
    return length;
}

float GPS::RouteLeftFromTruck() const {
    const Vector3 truck = TruckPosition();
    // Without a route and matching sums, the straight line to the target stands in, or 0 without a
    // target.
    if (completePath.empty() || routeAfter_.size() != completePath.size()) {
        return endNode ? Vector3::Distance(truck, endNode->transform()->position()) : 0.0f;
    }
    // Past the node met last, towards the next one: the stretch behind the truck is driven.
    const std::size_t next = std::min(routeAt_ + 1, completePath.size() - 1);
    const AStarNode* ahead = completePath[next].get();
    // With the sums 230, 130, 80, 0, a truck past the first node and 30 m short of the second has
    // 30 + 130 = 160 m left. At the last node next stays there, so only the direct distance
    // counts.
    return (ahead ? Vector3::Distance(truck, ahead->transform()->position()) : 0.0f) + routeAfter_[next];
}

std::string GPS::DistanceText(float routeLeft, int rutaScale) {
    // One scale for the whole readout: near the target the metres count as the kilometres do.
    const float scaled = std::max(routeLeft, 0.0f) * float(std::max(rutaScale, 1));
    // Rounds to tens: 347 m at scale 1 reads 350 m. The limit is compared with the rounded value,
    // so a distance that rounds up to it already reads in km.
    const int metres = int(std::lround(scaled / 10.0f)) * 10;
    if (float(metres) < kMetresTextDistance) return std::to_string(metres) + " m";
    return std::to_string(int(std::lround(scaled / 1000.0f))) + " km";
}

void GPS::RefreshDistanceText() {
    // Leaves "Searching", "Not Found." and "No route" standing when there is no route to measure.
    if (routeNotFound || !endNode || completePath.empty()) return;
    const GameOptions* options = DataCatalogue::gameOptions();
    statusText = DistanceText(RouteLeftFromTruck(), options ? options->rutaScale : 1);
}

// Goes back through the Go methods so the target is chosen afresh; another station may be the
// closest by now.
void GPS::ReRoute() {
    switch (gpsMode) {
        case GPSMode::ToJob:
            GoToJob();
            break;
        case GPSMode::ToGasStation:
            GoToGasStation();
            break;
        case GPSMode::ToHome:
            GoToHome();
            break;
        case GPSMode::ToTaller:
            GoToTaller();
            break;
    }
}

// GoToJob reads isLoaded to pick the zone, so the flag must be set before this is called.
void GPS::OnCargoLoaded() {
    if (gpsMode == GPSMode::ToJob) GoToJob();
}

void GPS::MeetNode(AStarNode& node) {
    // A node facing more than 90° away from the truck's heading is ignored and currentNode stays,
    // unless the node allows being chosen from any side.
    if (Vector3::Angle(transform()->forward(), node.transform()->forward()) > 90.0f &&
        !node.canBeChoosenByCheckpoint)
        return;
    currentNode = &node;
    for (std::size_t i = 0; i < completePath.size(); ++i)
        if (completePath[i].get() == &node) {
            routeAt_ = i;
            break;
        }
    if (!endNode) return;
    // Only the line goes; endNode stays, so the distance text keeps following the truck.
    if (&node == endNode.get()) {
        ClearLine();  // arrived
        return;
    }
    bool onRoute = false;
    for (const auto& n : completePath) onRoute |= n.get() == &node;
    if (onRoute)
        DrawPath();
    else
        ReRoute();
    RefreshDistanceText();
}

void GPS::FixedUpdate() {
    if (const Vehicle* truck = truck_.get()) {
        if (truck->engine.isContactOn && !isOn) TurnOn();
        if (!truck->engine.isContactOn && isOn) TurnOff();
    }
    if (const RoadGraph* graph = Graph()) {
        AStarNode* near = graph->NearestNode(transform()->position(), kMeetRadius, false);
        // A node is met once while it stays the nearest, even if MeetNode turned it down. With
        // none in range lastMet_ becomes null, so coming back to the same node counts as a new
        // meeting.
        if (near && near != lastMet_.get()) MeetNode(*near);
        lastMet_ = near;
    }
    if (endNode && !routeNotFound) {
        linealDistanceToEnd = Vector3::Distance(TruckPosition(), endNode->transform()->position());
        RefreshDistanceText();
    }
}

}  // namespace game
