#pragma once

#include <optional>
#include <string_view>

namespace game {

// The render and physics layers of the player's truck, and the rules that give each mesh of the
// truck model its layer and shadows (matched on the names of the mesh's object, its parent and its
// grandparent, first rule first).
struct TruckLayers {
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kPartSelector = "PartSelector";
    static constexpr const char* kGpsRoad = "GpsRoad";
    static constexpr const char* kLightTablero = "LightTablero";
    static constexpr const char* kArrowTablero = "ArrowTablero";
    static constexpr const char* kWheelColliderPlayer = "WheelColliderPlayer";

    struct MeshLayer {
        const char* layer;
        bool castsShadows;
        bool receivesShadows;
    };

    // Names the truck's layers in the layer table when they are not there yet.
    static void EnsureLayers();
    // The layer number of a name, naming it first when needed.
    static int Layer(const char* name);
    // The rule a mesh matches, or none.
    static std::optional<MeshLayer> RuleFor(std::string_view own, std::string_view parent,
                                            std::string_view grandparent);
};

}  // namespace game
