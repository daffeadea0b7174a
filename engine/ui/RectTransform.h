#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UINode;

// A UI element's rectangle. Anchors are fractions of the parent's rectangle; the pivot is a fraction
// of this rectangle; anchoredPosition places the pivot relative to the anchors' reference point and
// sizeDelta is the size beyond the anchors' span. The transform's local position follows from these
// and the parent's rectangle, and children follow when this rectangle changes.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Bottom, Top };

    RectTransform();
    ~RectTransform() override;

    const Vector2& anchorMin() const;
    void SetAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const;
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& pivot() const;
    void SetPivot(const Vector2& v);
    const Vector2& anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    const Vector2& sizeDelta() const;
    void SetSizeDelta(const Vector2& v);
    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (the pivot at the origin).
    const Rect& rect() const;
    Vector2 size() const { return rect().size(); }

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent with an inset from it and a size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors (0,0)-(1,1), offsets zero.
    void Stretch();
    // Everything at once, with one update of the subtree.
    void SetRect(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                 const Vector2& sizeDelta);

    RectTransform* parentRect() const;

    // Recomputes this rectangle and the subtree's from the current values.
    void ForceUpdateRectTransforms();

    // Raised after the rectangle's size changed.
    Event<const Vector2&> onSizeChanged;

    void OnTransformParentChanged() override;

    // The object's UI components sorted for the toolkit's walks.
    UINode& node() const;

  private:
    friend class Canvas;
    // Brings the rectangle up to date with the parent and with moves made through the plain
    // transform setters (a drag handle moving localPosition).
    void Sync() const;
    void Apply();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    uint64_t rectVersion_ = 1;
    const RectTransform* syncedParent_ = nullptr;
    uint64_t syncedParentVersion_ = 0;
    bool synced_ = false;
    Vector3 appliedLocal_;
    mutable std::unique_ptr<UINode> node_;
};

}  // namespace engine
