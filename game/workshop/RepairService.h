#pragma once

#include "game/workshop/RepairRefillType.h"

namespace game {

class Vehicle;
class Wheel;

// One workshop service on the live truck: its live price (whole money, the held workshop discount
// already taken off, 0 when there is nothing to do) and the work it does. Every service ends with
// the live truck copied into its records and the profile saved, so a quit after paying keeps it.
class RepairService {
  public:
    // The price of `type` on `truck` now; a tyre patch is priced from the economy's patch price.
    static float Price(const Vehicle& truck, TruckPartType type);
    // Does the work of `type`; `wheel` is the tyre to patch. Then keeps the truck.
    static void Run(Vehicle& truck, TruckPartType type, Wheel* wheel);
    // Charges for `type` at `price` and runs it: false, changing nothing, when the player cannot pay.
    static bool PayAndRun(Vehicle& truck, TruckPartType type, float price, Wheel* wheel);
    // The live truck into its records, then the profile saved.
    static void KeepTruck();
};

}  // namespace game
