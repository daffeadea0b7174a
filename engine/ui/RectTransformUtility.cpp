/*
 * Maps a screen point into a rectangle's local space in three steps: find the canvas, make a ray
 * through the point, and intersect it with the rectangle's plane. The containment tests build on
 * that and report false when any step fails.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* RectTransformUtility::CanvasOf(const RectTransform* rect) {
    return rect && rect->gameObject() ? rect->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool RectTransformUtility::ScreenRay(const Canvas* canvas, const Vector2& p, Ray& ray) {
    // Having no canvas counts as screen space. The ray starts far back so that elements with a
    // negative z are still in front of it.
    if (!canvas || canvas->isScreenSpace()) {
        ray = Ray(Vector3(p.x, p.y, -100000.0f), Vector3::forward());
        return true;
    }
    const Camera* cam = canvas->eventCamera();
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    ray = cam->ScreenPointToRay(Vector3(p.x, p.y, 0));
    return true;
}

bool RectTransformUtility::RayToLocal(const Ray& ray, const RectTransform* rect, Vector2& local,
                                      float& distance) {
    const Vector3 n = rect->forward();
    const float denom = Vector3::Dot(ray.direction, n);
    // Nearly parallel to the plane, where the division would blow up.
    if (std::abs(denom) < 1e-6f) return false;
    // t counts in lengths of the ray's direction, so it is a true distance only when that has unit
    // length.
    const float t = Vector3::Dot(rect->position() - ray.origin, n) / denom;
    if (t < 0) return false;
    const Vector3 p = rect->InverseTransformPoint(ray.GetPoint(t));
    local = Vector2(p.x, p.y);
    distance = t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint, Vector2& local) {
    if (!rect) return false;
    Ray ray;
    float distance;
    return ScreenRay(CanvasOf(rect), screenPoint, ray) && RayToLocal(ray, rect, local, distance);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Rect& area) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    // All four edges count as inside, so a point on a shared edge is in both neighbours.
    return local.x >= area.xMin() && local.x <= area.xMax() && local.y >= area.yMin() &&
           local.y <= area.yMax();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const Vector2& screenPoint) {
    // The null test must precede rect->rect().
    return rect && RectangleContainsScreenPoint(rect, screenPoint, rect->rect());
}

}  // namespace engine
