/*
 * Uses the object's own rectangle both to clip and to let pointers through; a subclass that
 * overrides clipRect changes both.
 */
#include "engine/ui/UIClipper.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* UIClipper::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Rect UIClipper::clipRect() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the clip is an empty rectangle.
    return rt ? rt->rect() : Rect();
}

bool UIClipper::IsRaycastLocationValid(const Vector2& screenPoint, const Camera*) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, clipRect());
}

}  // namespace engine
