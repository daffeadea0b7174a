#pragma once

#include "engine/core/Event.h"

namespace game {

struct TruckSaveData;
struct TrailerSaveData;

// Raised by the menu's vehicle viewer when it has built the truck or trailer it shows (the
// record it shows), so that the menu's labels follow it.
struct MenuVehicleNews {
    static inline engine::Event<const TruckSaveData&> OnTruckLoadedForMenu;
    static inline engine::Event<const TrailerSaveData&> OnTrailerLoadedForMenu;
};

}  // namespace game
