#pragma once

namespace game {

// What a hold-to-charge action at a pump fills.
enum class PropActionType { ChargeFuel = 0, ChargeEngineOil = 1, ChargeEngineCoolant = 2, ChargeFuelPremium = 3 };

}  // namespace game
