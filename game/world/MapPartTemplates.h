#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// The map-part templates, made in code from the part catalogue and registered by address key
// (every key of MapPartCatalog), so that the world builder loads roads, cities, buildings, yards,
// terrain, signs, trees and props like any other asset. Each carries its category's part
// component, "contenedor", "contenedor/models/LOD0" with one merged mesh and the surface
// colliders ("Asfalto", "Banquina", "Tierra", "CaminoTierra"), "contenedor/gps" with the road
// nodes and "contenedor/waypoints" with the lane nodes.
class GroundHeights;

class MapPartTemplates {
  public:
    static void Register();
    static void Unregister();
    // Builds one template's object tree (null for an unknown key).
    static engine::GameObject* Build(std::string_view key);
    // Whether `key` is an open ground tile (flat or hills): nothing on it but its ground and scrub.
    static bool IsGroundTile(std::string_view key);
    // The height of a ground tile's ground at (x, z) in the tile's own frame, m (as it is drawn and
    // collided with, up to the grids' sampling).
    static float GroundHeight(std::string_view key, float x, float z);
    // An open ground tile shaped by the map's heights (null when the key is no such tile or the
    // heights do not fit it): built for its record, its own meshes and collider.
    static engine::GameObject* BuildGround(std::string_view key, const GroundHeights& heights);
};

}  // namespace game
