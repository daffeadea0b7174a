#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;

// A component that narrows where its object and everything below it can be hit (masks).
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

// Finds the graphics of its canvas under a screen point, in drawing order. Without one a canvas is
// drawn but never receives pointer events. Subtrees under a nested canvas that draws separately
// belong to that canvas's own raycaster.
class GraphicRaycaster : public Behaviour {
  public:
    // Graphics seen from behind (a world canvas turned away from the camera) are not hit.
    bool ignoreReversedGraphics() const { return ignoreReversed_; }
    void SetIgnoreReversedGraphics(bool v) { ignoreReversed_ = v; }

    Canvas* canvas() const;
    // The camera this canvas's events come through (null for screen-space canvases).
    Camera* eventCamera() const;

    // Appends the hits at `screenPoint`; results carry the canvas's sorting for the event system.
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;

    static const std::vector<GraphicRaycaster*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~GraphicRaycaster() override;

  private:
    bool ignoreReversed_ = true;
};

}  // namespace engine
