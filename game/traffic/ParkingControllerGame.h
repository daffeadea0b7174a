#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"

namespace game {

class IAVehicle;
class WaypointGame;

// A parking area of traffic: counts the vehicles inside per kind against a capacity, keeps who is
// on the way in (nobody spawns on its nodes meanwhile) and reserves a whole route to a space for
// the vehicle that takes it.
class ParkingControllerGame : public engine::Behaviour {
  public:
    struct RouteToParking {
        std::vector<engine::Ref<WaypointGame>> waypoints;  // in driving order
    };

    std::vector<engine::Ref<WaypointGame>> waypoints;  // its own nodes
    std::vector<engine::Ref<WaypointGame>> accessWp;   // where traffic turns in
    std::vector<RouteToParking> routesToParking;
    int maxAutoQty = 4, maxTruckQty = 2, maxColectivoQty = 1;  // vehicles of each kind inside
    std::vector<int> autoIdInsideParking, truckIdInsideParking, colectivoIdInsideParking;
    bool isAutoCapacityFull = false, isTruckCapacityFull = false, isColectivoCapacityFull = false;
    std::vector<int> idVehicleEntering;

    // Takes `nodes` as its own, marks `access` as its entries.
    void SetUp(const std::vector<WaypointGame*>& nodes, const std::vector<WaypointGame*>& access,
               std::vector<RouteToParking> routes);
    bool IsFullFor(int vehicleType) const;

    void ResgistrarIngresoDeVehiculo(IAVehicle* v, bool ingresoPorParkingSpace);
    void RegistrarLlegadaVehicleAlSpace(int carId);
    void ChequearSiEsAlgunRouteToParking(WaypointGame* curWP, WaypointGame* nextWP, IAVehicle* vehicle);
    void SetRouteOccupied(int routeIndex, IAVehicle* vehicle);
    void SetRouteToLiberate(int routeIndex);
    // The vehicle went back to the pool: it is no longer inside, on its way in or holding a route.
    void OnIACarRespawned(int carId);

    // Back in range, it drops the vehicles that went back to the pool while it was streamed out.
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventHandle respawn_;
};

}  // namespace game
