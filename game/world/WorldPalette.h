#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Material;
class PhysicMaterial;
class Texture2D;
}  // namespace engine

namespace game {

// The surfaces every map part is drawn with: one material each, shared by every part, so that a
// part costs one draw call per surface it uses.
enum class WorldSurface {
    Asphalt,
    Paint,
    Grass,
    Dirt,
    Brick,
    Base,
    Glass,
    Foliage,
    Water,
    Glow,
    Flowers,
    Verge,
    Count
};

// Colours, generated textures and materials of the world, made once on first use.
class WorldPalette {
  public:
    static std::shared_ptr<engine::Material> Material(WorldSurface surface);
    // Contact materials named for the ground under the wheels: "Asfalto", "Banquina", "Tierra",
    // "CaminoTierra".
    static std::shared_ptr<engine::PhysicMaterial> Physic(const char* name);
    // A mipmapped, trilinear texture of `size` pixels square, pixel by pixel from `shade(x, y)`.
    static std::shared_ptr<engine::Texture2D> MakeTexture(
        const char* name, int size, const std::function<engine::Color(int, int)>& shade);

    // The palette (vertex colours tint the surface textures).
    static engine::Color AsphaltNew() { return {0.86f, 0.86f, 0.88f}; }
    static engine::Color AsphaltWorn() { return {1.0f, 0.97f, 0.93f}; }
    static engine::Color LineWhite() { return {0.93f, 0.93f, 0.9f}; }
    static engine::Color LineYellow() { return {0.95f, 0.76f, 0.16f}; }
    static engine::Color Verge() { return {0.56f, 0.53f, 0.47f}; }
    static engine::Color Concrete() { return {0.6f, 0.59f, 0.56f}; }
    static engine::Color Steel() { return {0.62f, 0.65f, 0.68f}; }
    static engine::Color DarkSteel() { return {0.3f, 0.32f, 0.35f}; }
    static engine::Color RoofRed() { return {0.6f, 0.26f, 0.2f}; }
    static engine::Color RoofGrey() { return {0.4f, 0.42f, 0.44f}; }
    static engine::Color Wood() { return {0.52f, 0.36f, 0.22f}; }
    static engine::Color SignGreen() { return {0.1f, 0.42f, 0.24f}; }
    static engine::Color White() { return {1, 1, 1}; }
};

}  // namespace game
