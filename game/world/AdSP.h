#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "game/core/EnabledList.h"

namespace game {

// The kinds of roadside ad board.
enum class CartelGameType { cartelA = 0, cartelB, cartelC, cartelD, cartelE, cartelF, cartelG, cartelH };

// A place beside the road where a roadside ad board may stand, facing the traffic it is for; its
// trigger collider, on the spawn points' layer, is where the board manager measures from. The points
// in play are listed, for the manager's search.
class AdSP : public EnabledList<AdSP> {
  public:
    std::vector<CartelGameType> cartelGameTypes;  // the board kinds that fit here
    bool isOccupied = false;
    int mapPartLayer = 0;  // render layer of the map part that holds the point

    bool IsAvailable() const { return !isOccupied; }

    // The layer of the spawn points' colliders.
    static constexpr const char* kLayer = "AdSpawnPoint";
};

}  // namespace game
