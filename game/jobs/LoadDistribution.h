#pragma once

namespace game {

// Where a job's cargo rides: on the truck, on the trailer, or on both.
enum class LoadDistribution { OnlyTruck = 0, OnlyTrailer = 1, TruckTrailer = 2 };

}  // namespace game
