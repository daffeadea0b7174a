#pragma once

#include <functional>
#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <vector>

#include "game/data/FullAxle.h"

namespace game {

class Trailer;
class TrailerSpecs;
struct TrailerSaveData;

// Builds a trailer from its save record: the model, the record's axles (the model's stock parts
// where the record names none), hands the trailer its record, runs Trailer::Init and places it. The
// level's loader builds its trailer through it.
class TrailerLoader {
  public:
    // Called with the built model and its trailer right before Init (the level makes it its trailer).
    using BeforeInit = std::function<void(engine::GameObject& model, Trailer& trailer)>;

    // Null (with an error) when the record names no known trailer or its model cannot be built.
    static Trailer* Load(const std::shared_ptr<TrailerSaveData>& trailerData,
                         const engine::Vector3& position = engine::Vector3::zero(),
                         const engine::Quaternion& rotation = engine::Quaternion::identity(),
                         const BeforeInit& beforeInit = {});
    // The axles a record fits to its model, the menu's trailer alike: the model's stock axles with the
    // record's parts where it names known ones.
    static std::vector<FullAxle> FittedAxles(const TrailerSaveData& trailerData, const TrailerSpecs& specs);
};

}  // namespace game
