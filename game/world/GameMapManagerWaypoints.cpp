/*
 * Readies the map's lane nodes once its parts are placed, and reports how they connect.
 * SetUpWaypoints initialises the nodes, warns of those left without a connector, has LaneJoiner
 * join them and then switches their boxes off. CheckNoConnectedWPs sorts the nodes found under the
 * manager by their outgoing connections and traces the poor ones back to their map parts through
 * OwningPart.
 */
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/world/GameMapManager.h"
#include "game/world/LaneJoiner.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

// The map part a lane node belongs to: its road, else its building, yard or city.
engine::GameObject* OwningPart(const WaypointGame& node) {
    // The order of the tests decides, not the nearest ancestor: a node under a road that itself
    // sits inside a city is counted to the road.
    if (auto* road = node.GetComponentInParent<RutaGame>(true)) return road->gameObject();
    if (auto* building = node.GetComponentInParent<EdificioGame>(true)) return building->gameObject();
    if (auto* yard = node.GetComponentInParent<LogisticaGame>(true)) return yard->gameObject();
    if (auto* city = node.GetComponentInParent<CiudadGame>(true)) return city->gameObject();
    return nullptr;
}

// Linear search that keeps the order of first appearance; a repeated item changes nothing.
template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

void GameMapManager::SetUpWaypoints() {
    // The parts were placed after their colliders were made: the sweeps must see them where they are.
    engine::Physics::SyncTransforms();
    for (const auto& node : waypoints)
        if (node) node->Init();
    engine::Physics::SyncTransforms();
    for (const auto& node : waypoints) {
        // Read only after every Init has run. A node without a connector is just reported: it
        // stays in the list that goes to the joiner.
        if (!node || node->wpConnectorGame) continue;
        engine::GameObject* part = OwningPart(*node);
        engine::Log::Warning("[GameMapManager] Waypoint sin conector en " +
                             (part ? part->name() : node->gameObject()->name()));
    }
    const LaneJoiner::Result joined = LaneJoiner::Join(waypoints);
    const int joins = joined.joins, deadEnds = joined.deadEnds;
    // Nothing looks for the nodes' boxes again; switched off, they cannot stand in the way of the
    // ground rays, free-space searches and triggers of the level.
    for (const auto& node : waypoints)
        if (node)
            for (engine::BoxCollider* box : node->GetComponentsInChildren<engine::BoxCollider>(true))
                box->SetEnabled(false);
    engine::Log::Info("[GameMapManager] Waypoints: " + std::to_string(waypoints.size()) +
                      ", uniones: " + std::to_string(joins) + ", sin seguir: " + std::to_string(deadEnds));
}

void GameMapManager::CheckNoConnectedWPs() {
    // These lists are members and outlive the call, so they are emptied first; otherwise a second
    // check would add to the first one's results.
    wps.clear();
    noConnectedWps.clear();
    wpsConnectedWithOnlyLimitedVehicleTypes.clear();
    goWithNoConnectedWps.clear();
    goConnectedWithOnlyLimitedVehicleTypes.clear();
    partsWithNoConnectedWps.clear();
    partsConnectedWithOnlyLimitedVehicleTypes.clear();
    for (WaypointGame* node : GetComponentsInChildren<WaypointGame>(false)) {
        wps.emplace_back(node);
        const auto& next = node->connectedWaypoints;
        // A parking node may end here without being an error, so it goes to the limited list
        // instead. The early continue also matters because all_of is true for an empty list and
        // would file a dead end as limited.
        if (next.empty()) {
            (node->isParking ? wpsConnectedWithOnlyLimitedVehicleTypes : noConnectedWps).emplace_back(node);
            continue;
        }
        // Limited means no open way on: one car-only and one truck-only successor still count as
        // limited, while a single unrestricted or null one makes this false.
        const bool limited = std::all_of(next.begin(), next.end(), [](const engine::Ref<WaypointGame>& wp) {
            return wp && (wp->onlyForCars || wp->onlyForTrucks);
        });
        if (limited) wpsConnectedWithOnlyLimitedVehicleTypes.emplace_back(node);
    }
    // Owners and names are made unique separately, so two parts that share a name give two owners
    // but one name, and the lists need not match index by index.
    auto parts = [](const std::vector<engine::Ref<WaypointGame>>& nodes,
                    std::vector<engine::Ref<engine::GameObject>>& owners, std::vector<std::string>& names) {
        for (const auto& node : nodes) {
            engine::GameObject* part = node ? OwningPart(*node) : nullptr;
            if (!part) continue;
            AddOnce(owners, engine::Ref<engine::GameObject>(part));
            AddOnce(names, part->name());
        }
    };
    parts(noConnectedWps, goWithNoConnectedWps, partsWithNoConnectedWps);
    parts(wpsConnectedWithOnlyLimitedVehicleTypes, goConnectedWithOnlyLimitedVehicleTypes,
          partsConnectedWithOnlyLimitedVehicleTypes);
    engine::Log::Info("[GameMapManager] Waypoints: " + std::to_string(wps.size()) + ", sin conexion: " +
                      std::to_string(noConnectedWps.size()) + ", solo con tipos limitados: " +
                      std::to_string(wpsConnectedWithOnlyLimitedVehicleTypes.size()));
}

}  // namespace game
