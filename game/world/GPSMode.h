#pragma once

namespace game {

// The GPS's route target.
enum class GPSMode { ToJob = 0, ToGasStation = 1, ToHome = 2, ToTaller = 3 };

}  // namespace game
