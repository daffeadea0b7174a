#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

class RectTransform;

// Base of the masks: clips everything below its object to a rectangle of its own (drawn with a
// scissor; elements wholly outside are not drawn at all) and lets pointers through only inside it.
class UIClipper : public Behaviour, public ICanvasRaycastFilter {
  public:
    RectTransform* rectTransform() const;
    // The clip rectangle in its own local space.
    virtual Rect clipRect() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine
