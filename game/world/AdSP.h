#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

// The kinds of roadside ad board.
enum class CartelGameType { cartelA = 0, cartelB, cartelC, cartelD, cartelE, cartelF, cartelG, cartelH };

// A place beside the road where a roadside ad board may stand, facing the traffic it is for; its
// trigger collider is what the board manager searches for.
class AdSP : public engine::Behaviour {
  public:
    std::vector<CartelGameType> cartelGameTypes;  // the board kinds that fit here
    bool isOccupied = false;
    int mapPartLayer = 0;  // render layer of the map part that holds the point

    bool IsAvailable() const { return !isOccupied; }

    // The layer of the spawn points' colliders.
    static constexpr const char* kLayer = "AdSpawnPoint";
};

}  // namespace game
