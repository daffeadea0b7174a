#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/MapMetadata.h"
#include "game/data/SaveEscenario.h"

namespace game {

// Reads a map's three documents as the level and the maps list read them, and says in the player's
// words (the current language) what is wrong with one, or nothing when it can be played. Import, the maps
// list and the level start share it, so a map that imports also lists and starts.
class MapContentsCheck {
  public:
    // m: no part of a map lies farther than this from the map's origin on any axis (a map of the
    // largest size the format allows is some tens of km across).
    static constexpr float kWorldHalfExtent = 200000.0f;
    // factor: the largest scale a part may carry on any axis.
    static constexpr float kMaxScale = 1000.0f;
    // degrees: the largest rotation a part may carry on any axis.
    static constexpr float kMaxDegrees = 36000.0f;

    // The metadata document: a record with a name.
    static std::optional<std::string> MetadataProblem(std::string_view json, MapMetadata* out = nullptr);
    // The world document: a record whose every position, rotation and scale is finite and in range,
    // with at least one part.
    static std::optional<std::string> WorldProblem(std::string_view json, SaveEscenario* out = nullptr);
    // The jobs document: a record whose positions are finite and in range.
    static std::optional<std::string> JobsProblem(std::string_view json, SaveEscenario* out = nullptr);
    // The first position, rotation or scale of a read document that is not finite or out of range.
    static std::optional<std::string> PositionsProblem(const SaveEscenario& map);
};

}  // namespace game
