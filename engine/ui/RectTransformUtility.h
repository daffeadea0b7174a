#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Screen points against UI rectangles. Screen-space canvases are hit straight on; world-space ones
// through their event camera (the main camera when they name none).
class RectTransformUtility {
  public:
    // The ray through a screen point for the canvas the rectangle belongs to.
    static bool ScreenRay(const Canvas* canvas, const Vector2& screenPoint, Ray& ray);
    // Where the ray meets the rectangle's plane, in the rectangle's local space; false when the ray
    // runs along the plane or meets it behind its origin.
    static bool RayToLocal(const Ray& ray, const RectTransform* rect, Vector2& local, float& distance);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint);
    // Within `area`, a rectangle in the rect's local space.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Rect& area);
    // The canvas a rectangle is drawn in (its nearest enabled canvas).
    static Canvas* CanvasOf(const RectTransform* rect);
};

}  // namespace engine
