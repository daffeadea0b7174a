#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

// The ground a map paints its terrain with, by the index the map's records store.
enum class GroundKind { Pasto = 0, PastoSeco, TierraSeca, Arena, Nieve, TierraRoja, Count };

// The generated ground materials of the painter: meadow grass, dry grass, dry cracked earth, sand,
// snow and red desert earth, and the gravel of a plain verge. Their textures tile without seams
// (every noise repeats exactly across the texture) and hold no large features whose repeat would
// show at driving distance. Made once, on first use.
class GroundMaterials {
  public:
    static const std::vector<std::shared_ptr<engine::Material>>& Terrains();
    static std::shared_ptr<engine::Material> Terrain(GroundKind kind);
    static std::shared_ptr<engine::Material> Banquina();

    // Metres one texture repeat covers on the ground. The grid cell (60 m) and the terrain tile
    // (240 m) hold whole repeats, so neighbouring parts continue each other's pattern.
    static constexpr float kMetresPerTexture = 15.0f;

    // Gives the paintable sub-parts of a built part texture coordinates from their place on the map
    // (`map` is the map's root), so that the ground runs on across parts however each is turned;
    // walls take their height as v. Done once, when the world is built. With a mesh store in use
    // (`SharedPartMeshes`) parts that come out the same, whole repeats apart, share one aligned
    // mesh; without one each part's mesh is changed in its own copy.
    static void AlignToMap(const engine::Transform& map, engine::GameObject& part);
};

}  // namespace game
