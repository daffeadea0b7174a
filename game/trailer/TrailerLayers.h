#pragma once

#include <string_view>

namespace game {

// The layers of the player's trailer and the names of the meshes that cast and receive shadows on
// the trailer's layer.
struct TrailerLayers {
    static constexpr const char* kTrailer = "Trailer";
    static constexpr const char* kLightTablero = "LightTablero";
    static constexpr const char* kIAObstacles = "IAObstacles";

    // The layer number of a name, naming it first when needed.
    static int Layer(const char* name);
    // Body, cargo, legs, axle, fan and mud-flap meshes.
    static bool IsBodyMesh(std::string_view name);
};

}  // namespace game
