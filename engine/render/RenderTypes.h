#pragma once

#include <cstdint>

namespace engine {

// Small enumerations shared by the renderer's components, resources and back ends.

enum class ShadowCastingMode : uint8_t { Off, On, TwoSided, ShadowsOnly };

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

enum class LightType : uint8_t { Spot, Directional, Point };

enum class LightShadows : uint8_t { None, Hard, Soft };

enum class FilterMode : uint8_t { Point, Bilinear, Trilinear };

enum class TextureWrapMode : uint8_t { Repeat, Clamp, Mirror };

// Pixel layouts a texture can hold. DXT1 is accepted for compatibility and stored as RGB24.
enum class TextureFormat : uint8_t { RGBA32, RGB24, Alpha8, DXT1 };

// How a shader's output meets the picture behind it.
enum class BlendMode : uint8_t { Opaque, Alpha, Additive, Multiply, Premultiplied };

enum class CullMode : uint8_t { Back, Front, Off };

enum class AmbientMode : uint8_t { Flat, Trilight };

enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

// Render queues: lower draws first. Transparent queues sort back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

}  // namespace engine
