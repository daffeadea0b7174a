/*
 * Moves each edge of the base clip rectangle inwards by its padding; a negative value moves it
 * outwards.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::clipRect() const {
    const Rect r = UIClipper::clipRect();
    return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z,
                            r.yMax() - padding_.w);
}

}  // namespace engine
