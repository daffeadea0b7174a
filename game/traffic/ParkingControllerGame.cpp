/*
 * Keeps the books of one parking area by vehicle id: who is inside by kind, who is still driving
 * in, and who holds which route. Registering a vehicle fills the lists and the full flags,
 * reaching a space ends the driving in, and a return to the pool takes the id out of everything.
 * Route occupancy is stored on the waypoints themselves, so routes that share a node share its
 * mark. The pool's event is heard only while enabled, and OnEnable catches up on what was missed.
 */
#include "game/traffic/ParkingControllerGame.h"

#include <algorithm>

#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

// Takes out every copy of the id and does nothing if there is none.
void RemoveAll(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

}  // namespace

void ParkingControllerGame::SetUp(const std::vector<WaypointGame*>& nodes, const std::vector<WaypointGame*>& access,
                                  std::vector<RouteToParking> routes) {
    waypoints.clear();
    for (WaypointGame* w : nodes) {
        if (!w || w->excludeFromParkingSystem) continue;
        // OnEnable uses this back pointer to tell whether a vehicle still stands in the area;
        // nodes skipped above keep whatever pointer they had.
        w->parkingController = this;
        waypoints.emplace_back(w);
    }
    accessWp.clear();
    for (WaypointGame* w : access) {
        if (!w) continue;
        w->isParkingAccess = true;
        accessWp.emplace_back(w);
    }
    routesToParking = std::move(routes);
}

bool ParkingControllerGame::IsFullFor(int vehicleType) const {
    // 0 is a car and 1 a truck; any other number is answered as a bus.
    switch (vehicleType) {
        case 0: return isAutoCapacityFull;
        case 1: return isTruckCapacityFull;
        default: return isColectivoCapacityFull;
    }
}

void ParkingControllerGame::ResgistrarIngresoDeVehiculo(IAVehicle* v, bool ingresoPorParkingSpace) {
    if (!v) return;
    // Cars are the default: any kind that is neither Camion nor Colectivo is counted with them.
    std::vector<int>* list = &autoIdInsideParking;
    bool* full = &isAutoCapacityFull;
    int capacity = maxAutoQty;
    if (v->vehicleType == IAVehicle::VehicleType::Camion) {
        list = &truckIdInsideParking;
        full = &isTruckCapacityFull;
        capacity = maxTruckQty;
    } else if (v->vehicleType == IAVehicle::VehicleType::Colectivo) {
        list = &colectivoIdInsideParking;
        full = &isColectivoCapacityFull;
        capacity = maxColectivoQty;
    }
    // An id is counted once however often it registers. With a capacity of 4 the fourth id sets
    // the flag; nothing is refused here, so whoever sends vehicles in has to ask IsFullFor first.
    if (std::find(list->begin(), list->end(), v->id) == list->end()) {
        list->push_back(v->id);
        *full = int(list->size()) >= capacity;
    }
    // A vehicle that starts out on a space has no way in to drive, so it is not listed as
    // entering.
    if (!ingresoPorParkingSpace &&
        std::find(idVehicleEntering.begin(), idVehicleEntering.end(), v->id) == idVehicleEntering.end())
        idVehicleEntering.push_back(v->id);
}

void ParkingControllerGame::RegistrarLlegadaVehicleAlSpace(int carId) {
    // Only the way in is over: the id stays in its inside list and goes on using capacity.
    RemoveAll(idVehicleEntering, carId);
}

void ParkingControllerGame::ChequearSiEsAlgunRouteToParking(WaypointGame* curWP, WaypointGame* nextWP,
                                                           IAVehicle* vehicle) {
    // The break leaves one route's nodes only, so every route that contains either waypoint gets
    // reserved, not just the first.
    for (std::size_t i = 0; i < routesToParking.size(); ++i)
        for (const auto& w : routesToParking[i].waypoints)
            if (w && (w.get() == curWP || w.get() == nextWP)) {
                SetRouteOccupied(int(i), vehicle);
                break;
            }
}

void ParkingControllerGame::SetRouteOccupied(int routeIndex, IAVehicle* vehicle) {
    if (!vehicle || routeIndex < 0 || routeIndex >= int(routesToParking.size())) return;
    for (const auto& w : routesToParking[std::size_t(routeIndex)].waypoints)
        if (w) {
            w->isOccupied = true;
            w->occupiedByID = vehicle->id;
        }
}

void ParkingControllerGame::SetRouteToLiberate(int routeIndex) {
    if (routeIndex < 0 || routeIndex >= int(routesToParking.size())) return;
    for (const auto& w : routesToParking[std::size_t(routeIndex)].waypoints)
        if (w) {
            w->isOccupied = false;
            w->occupiedByID = 0;
        }
}

void ParkingControllerGame::OnIACarRespawned(int carId) {
    // Only the id is known here, not the kind, so all three lists are tried; a flag is touched
    // only if its list really lost the id.
    auto drop = [carId](std::vector<int>& list, bool& full) {
        const std::size_t before = list.size();
        RemoveAll(list, carId);
        if (list.size() != before) full = false;
    };
    drop(autoIdInsideParking, isAutoCapacityFull);
    drop(truckIdInsideParking, isTruckCapacityFull);
    drop(colectivoIdInsideParking, isColectivoCapacityFull);
    // A vehicle taken back on its way in would otherwise keep the area closed to spawning for good.
    RemoveAll(idVehicleEntering, carId);
    // One node held by this id is enough to free its whole route; the search then goes on with the
    // next one.
    for (std::size_t i = 0; i < routesToParking.size(); ++i)
        for (const auto& w : routesToParking[i].waypoints)
            if (w && w->isOccupied && w->occupiedByID == carId) {
                SetRouteToLiberate(int(i));
                break;
            }
}

void ParkingControllerGame::OnEnable() {
    respawn_ = TrafficManager2::onIACarRespawn += [this](int id) { OnIACarRespawned(id); };
    // Streamed out, it heard no returns to the pool: forget whoever is no longer on its nodes
    // (a vehicle on its way in still stands on the road before them: its place is kept only
    // while it is on them).
    const TrafficManager2* traffic = TrafficManager2::Existing();
    if (!traffic) return;
    // Ids are used as indices into allVehicles. Besides a missing or inactive vehicle, one whose
    // current waypoint belongs to another area, or to none, counts as gone.
    auto gone = [this, traffic](int id) {
        if (id < 0 || id >= int(traffic->allVehicles.size())) return true;
        const IAVehicle* v = traffic->allVehicles[std::size_t(id)].get();
        return !v || !v->gameObject()->activeInHierarchy() || !v->curWaypoint ||
               v->curWaypoint->parkingController.get() != this;
    };
    // Collected first and dropped afterwards, because OnIACarRespawned erases from the very lists
    // being walked. An id may appear here several times; later rounds find nothing more of it.
    std::vector<int> stale;
    for (const std::vector<int>* list :
         {&autoIdInsideParking, &truckIdInsideParking, &colectivoIdInsideParking, &idVehicleEntering})
        for (int id : *list)
            if (gone(id)) stale.push_back(id);
    // The routes are searched too, as a holder may be in none of the lists.
    for (const RouteToParking& route : routesToParking)
        for (const auto& w : route.waypoints)
            if (w && w->isOccupied && gone(w->occupiedByID)) stale.push_back(w->occupiedByID);
    for (int id : stale) OnIACarRespawned(id);
}

void ParkingControllerGame::OnDisable() {
    // The lists and route marks stay as they are while disabled; OnEnable sorts them out.
    TrafficManager2::onIACarRespawn -= respawn_;
}

}  // namespace game
