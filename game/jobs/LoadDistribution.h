#pragma once

namespace game {

// Where a job's cargo rides: on the truck, on the trailer, or on both.
enum class LoadDistribution { OnlyTruck = 0, TruckTrailer = 1, OnlyTrailer = 2 };

}  // namespace game
