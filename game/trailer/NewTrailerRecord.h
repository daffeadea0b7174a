#pragma once

#include <memory>

namespace game {

class TrailerSpecs;
struct TrailerSaveData;

// A factory-new trailer of the catalogue as its save record: the stock axles with full tyres at the
// middle axle height, legs at their standard height, to spawn from its home.
struct NewTrailerRecord {
    static std::shared_ptr<TrailerSaveData> FromFactory(const TrailerSpecs& specs);
};

}  // namespace game
