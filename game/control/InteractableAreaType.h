#pragma once

namespace game {

// What an action area around the truck or trailer is for.
enum class InteractableAreaType { Capot = 0, TruckDoor = 1, FuelTank = 2, Malacate = 3, EngancheTrailer = 4 };

}  // namespace game
