#pragma once

#include <memory>

namespace game {

class TrailerSpecs;
struct TrailerSaveData;

// A factory-new trailer of the player's, to spawn from its home: the generator's new trailer, owned.
struct NewTrailerRecord {
    static std::shared_ptr<TrailerSaveData> FromFactory(const TrailerSpecs& specs);
};

}  // namespace game
