#pragma once

namespace game {

// The kinds of place the map and the cab's GPS screen mark.
enum class MapViewerIconType { Truck = 0, Trailer = 1, Home = 2, GasStation = 3, Taller = 4, Job = 5 };

}  // namespace game
