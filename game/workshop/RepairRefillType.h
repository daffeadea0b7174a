#pragma once

namespace game {

// The flow and bar of the repair and refill window.
enum class RepairRefillType { Repair = 0, Refill = 1, Patch = 2, Recharge = 3 };

// The sub-part a workshop service applies to; it chooses the live price and the work done.
enum class TruckPartType {
    AirFilter = 0,
    Radiator = 1,
    Alternator = 2,
    CoolingFan = 3,
    WaterPump = 4,
    Carter = 5,
    Rings = 6,
    ConnectingRods = 7,
    AirCompressor = 8,
    EngineLubricantLevel = 9,
    EngineCoolantLevel = 10,
    Tyre = 11,
    BatteryChargeLevel = 12,
    Gears = 13,
    Clutch = 14,
    GearboxLubricant = 15,
    Differential = 16,
    DifferentialLubricant = 17,
};

}  // namespace game
