#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Sprite;

// The UI's shapes drawn in code, white (tinted by the image colour) unless they carry colours of
// their own, nine-sliced where they stretch, drawn at twice their size in canvas units so they stay
// smooth on scaled canvases. Each shape is made once and shared.
class ProceduralSprites {
  public:
    // A filled rounded rectangle with corners of `radius` canvas units.
    static std::shared_ptr<Sprite> RoundedRect(float radius);
    // Only the edge of one, `thickness` units wide ("phantom" buttons, focus rings).
    static std::shared_ptr<Sprite> RoundedOutline(float radius, float thickness);
    // A rounded rectangle whose colour runs from `top` to `bottom`.
    static std::shared_ptr<Sprite> RoundedGradient(float radius, const Color& top, const Color& bottom);
    // A soft shadow to put under a rounded panel: `spread` units of blur around the corners.
    static std::shared_ptr<Sprite> SoftShadow(float radius, float spread);
    static std::shared_ptr<Sprite> Circle(float diameter);
    static std::shared_ptr<Sprite> CheckMark(float size);
    // A chevron pointing down (dropdowns).
    static std::shared_ptr<Sprite> Chevron(float size);
    // Drops the shared shapes (tests that count textures).
    static void Clear();
};

}  // namespace engine
