#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

namespace game {

// The controller and roof objects the world builder adds to parts of certain names, as templates
// by address: a junction's controller for the traffic, and the roofed volumes under which no rain
// falls (toll plaza, tunnels, bridges, stations, workshops, the home's garage).
class MapPartFixtures {
  public:
    static constexpr std::string_view kPrefix = "MapObjects/";

    // Every address, controllers first.
    static const std::vector<std::string>& Keys();
    // The object of an address, or null for an unknown one.
    static engine::GameObject* Build(std::string_view key);
    static void Register();
    static void Unregister();
};

}  // namespace game
