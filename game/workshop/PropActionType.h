#pragma once

namespace game {

// What a hold-to-charge action pours; fuel, oil and coolant are paid in money, premium fuel in
// premium money.
enum class PropActionType { ChargeFuel = 0, ChargeEngineOil = 1, ChargeEngineCoolant = 2, ChargeFuelPremium = 3 };

// The fluid a level gauge shows.
enum class FluidType { Fuel = 0, Lubricant = 1, Coolant = 2 };

}  // namespace game
