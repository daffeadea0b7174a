#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/data/SaveEscenario.h"

namespace mapgen {

// Checks a map's world and jobs documents against the template catalogue; one message per broken
// rule (empty: the map is sound).
class MapValidator {
  public:
    static constexpr float kEndTolerance = 0.5f;  // m between ends that join
    static constexpr float kNodeReach = 45.0f;    // m from a zone, home or site to its road node

    // `cargoNames`: the LoadSpecs asset names, lower case.
    static std::vector<std::string> Validate(const game::SaveEscenario& world,
                                             const game::SaveEscenario& jobs,
                                             const std::set<std::string>& cargoNames);
};

}  // namespace mapgen
