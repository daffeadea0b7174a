/*
 * Turns the nodes under each car park group into one ParkingControllerGame. Build gathers them by
 * direct parent; BuildOne finds the entries, follows each entry's lane to its fork, walks every
 * branch from there towards a bay, and adds the component only when at least one route came out.
 */
#include "game/traffic/ParkingAreaBuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/world/LaneTemplates.h"
#include "game/world/WaypointGame.h"

namespace game {

std::vector<ParkingControllerGame*> ParkingAreaBuilder::Build(const std::vector<engine::Ref<WaypointGame>>& nodes) {
    std::map<engine::Transform*, std::vector<WaypointGame*>> groups;
    std::vector<engine::Transform*> order;
    for (const auto& ref : nodes) {
        WaypointGame* node = ref.get();
        engine::Transform* group = node ? node->transform()->parent() : nullptr;
        if (!group || group->gameObject()->name() != LaneTemplates::kCarParkGroup) continue;
        auto [it, fresh] = groups.try_emplace(group);
        if (fresh) order.push_back(group);
        it->second.push_back(node);
    }
    std::vector<ParkingControllerGame*> built;
    for (engine::Transform* group : order)
        if (ParkingControllerGame* lot = BuildOne(group, groups[group])) built.push_back(lot);
    return built;
}

ParkingControllerGame* ParkingAreaBuilder::BuildOne(engine::Transform* group, const std::vector<WaypointGame*>& nodes) {
    if (!group || nodes.empty()) return nullptr;
    const std::set<const WaypointGame*> own(nodes.begin(), nodes.end());
    std::set<const WaypointGame*> led;
    // Only links from the group's own nodes count, so a road outside leading in does not stop a
    // node from being an entry. A closed ring of nodes has no entry at all.
    for (WaypointGame* w : nodes)
        for (const auto& next : w->connectedWaypoints)
            if (next) led.insert(next.get());
    std::vector<WaypointGame*> entries;
    for (WaypointGame* w : nodes)
        if (!led.count(w)) entries.push_back(w);
    // Links that leave the group are dropped here; otherwise a way back to the road would look
    // like a fork.
    auto ownNext = [&](const WaypointGame* w) {
        std::vector<WaypointGame*> next;
        for (const auto& n : w->connectedWaypoints)
            if (n && own.count(n.get())) next.push_back(n.get());
        return next;
    };
    // Each way on from where an entry's lane forks to its bay is a route, so two cars never take
    // the same bay.
    std::vector<ParkingControllerGame::RouteToParking> routes;
    int carBays = 0, truckBays = 0;
    for (WaypointGame* entry : entries) {
        WaypointGame* fork = entry;
        // The node count bounds the walk, so a ring cannot keep it going.
        for (std::size_t steps = 0; steps < nodes.size(); ++steps) {
            const std::vector<WaypointGame*> next = ownNext(fork);
            // Stops at a fork, at a dead end or just before a bay, so that the bay itself still
            // becomes part of a route. With entry E, then A, then bays B1 and B2, the fork is A
            // and the routes are B1 and B2.
            if (next.size() != 1 || next.front()->isParking) break;
            fork = next.front();
        }
        for (WaypointGame* first : ownNext(fork)) {
            ParkingControllerGame::RouteToParking route;
            WaypointGame* w = first;
            // From here on the first link alone is followed, so one branch gives at most one
            // route; the size limit ends a ring.
            while (w && route.waypoints.size() < nodes.size()) {
                route.waypoints.emplace_back(w);
                if (w->isParking) break;
                const std::vector<WaypointGame*> next = ownNext(w);
                w = next.empty() ? nullptr : next.front();
            }
            // A branch that ends without a bay, such as a way out, is no route.
            if (route.waypoints.empty() || !route.waypoints.back()->isParking) continue;
            const WaypointGame* bay = route.waypoints.back().get();
            // A bay with neither restriction counts for both kinds: three open bays and one for
            // trucks only give room for 3 cars and 4 trucks.
            if (!bay->onlyForTrucks) ++carBays;
            if (!bay->onlyForCars) ++truckBays;
            routes.push_back(std::move(route));
        }
    }
    if (entries.empty() || routes.empty()) {
        engine::Log::Warning("[Traffic] A car park without an entry or a bay is left out: " +
                             group->root()->gameObject()->name());
        return nullptr;
    }
    auto* lot = group->gameObject()->AddComponent<ParkingControllerGame>();
    lot->maxAutoQty = carBays;
    lot->maxTruckQty = truckBays;
    lot->maxColectivoQty = 0;  // no bay takes a bus
    lot->SetUp(nodes, entries, std::move(routes));
    return lot;
}

}  // namespace game
