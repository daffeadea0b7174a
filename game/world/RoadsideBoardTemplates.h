#pragma once

#include <string>
#include <vector>

namespace game {

// The roadside ad board models, built in code: posts or a pole, a framed face, a lamp, and under
// "contenedor/ads" the placeholder picture named for its size, which the board manager swaps for
// the in-world ad of that size once the ad service serves. One model per board kind.
class RoadsideBoardTemplates {
  public:
    // Registers every model (once per run) and answers their asset keys, two boards of each.
    static std::vector<std::string> RegisterAll();
};

}  // namespace game
