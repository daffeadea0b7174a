/*
 * Computes a rectangle and local position from anchors, pivot, anchored position and size delta,
 * measured against the direct parent's rectangle. Reads go through Sync, which first updates the
 * ancestors, takes in moves made on the plain transform and calls Apply if the parent changed.
 * Setters do the same, change their fields and then call Apply, which pushes a changed rectangle
 * down to the children. A version counter on each rectangle tells children whether theirs is out
 * of date.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UINode.h"

namespace engine {

// Defined here, where UINode is a complete type, because destroying node_ needs it.
RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

UINode& RectTransform::node() const {
    if (!node_) node_ = std::make_unique<UINode>();
    return *node_;
}

// Looks at the direct parent only: a plain Transform in between gives null, and the anchors then
// have no parent rectangle to follow.
RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

void RectTransform::Sync() const {
    auto* self = const_cast<RectTransform*>(this);
    const RectTransform* p = parentRect();
    // Ancestors go first, so that the version compared below is current.
    if (p) p->Sync();
    // Before the first Apply, appliedLocal_ holds no position to compare with.
    if (synced_ && localPosition() != appliedLocal_) {
        // Moved through the plain transform setters: keep the move as an anchored position.
        const Vector3 local = localPosition();
        self->anchoredPosition_ += Vector2(local.x - appliedLocal_.x, local.y - appliedLocal_.y);
        self->appliedLocal_ = local;
    }
    if (!synced_ || p != syncedParent_ || (p && p->rectVersion_ != syncedParentVersion_)) self->Apply();
}

void RectTransform::Apply() {
    const RectTransform* p = parentRect();
    const Rect parent = p ? p->rect_ : Rect();
    const Vector2 pmin = parent.position();
    const Vector2 psize = parent.size();
    const Vector2 aMin = pmin + Vector2::Scale(psize, anchorMin_);
    const Vector2 aMax = pmin + Vector2::Scale(psize, anchorMax_);
    // In a parent 200 wide centred on 0, anchors 0 and 1 with a size delta of -20 give 200 - 20 =
    // 180; with pivot 0.5 the rectangle runs from -90 to 90.
    const Vector2 size = (aMax - aMin) + sizeDelta_;
    const Rect next(-Vector2::Scale(pivot_, size), size);
    const Vector2 reference = aMin + Vector2::Scale(aMax - aMin, pivot_);
    const Vector2 xy = reference + anchoredPosition_;

    // Recorded before the position is set and callbacks run, so a getter called from them finds
    // this rectangle in sync and doesn't apply it again.
    syncedParent_ = p;
    syncedParentVersion_ = p ? p->rectVersion_ : 0;
    synced_ = true;

    const Vector3 current = localPosition();
    // The layout owns x and y only; z stays as it was set.
    appliedLocal_ = Vector3(xy.x, xy.y, current.z);
    if (!current.Equals(appliedLocal_)) SetLocalPosition(appliedLocal_);

    const bool sizeChanged = !next.size().Equals(rect_.size());
    // Children depend on this rectangle and not on its position, so a pure move stops here.
    if (next == rect_) return;
    rect_ = next;
    // Raised before the children are applied, because they store this version as the one they have
    // followed.
    ++rectVersion_;
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
    }
    // A new pivot shifts the rectangle and moves the children but keeps the size, so it raises no
    // size notification.
    if (!sizeChanged || !gameObject()) return;
    for (auto& c : gameObject()->components()) {
        Component* comp = c.get();
        if (comp == this || comp->isPendingDestroy()) continue;
        SafeInvoke(comp, "OnRectTransformDimensionsChange",
                   [comp] { comp->OnRectTransformDimensionsChange(); });
    }
    onSizeChanged.Invoke(rect_.size());
}

void RectTransform::ForceUpdateRectTransforms() {
    // Takes in a pending plain move, which Apply would otherwise overwrite.
    Sync();
    Apply();
}

void RectTransform::OnTransformParentChanged() {
    // The anchored values are kept; the rectangle follows the new parent.
    Apply();
}

// Like the other getters that return references, this gives the live field; copy it to keep the
// value across a later change.
const Vector2& RectTransform::anchorMin() const {
    Sync();
    return anchorMin_;
}
const Vector2& RectTransform::anchorMax() const {
    Sync();
    return anchorMax_;
}
const Vector2& RectTransform::pivot() const {
    Sync();
    return pivot_;
}
const Vector2& RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}
const Vector2& RectTransform::sizeDelta() const {
    Sync();
    return sizeDelta_;
}
const Rect& RectTransform::rect() const {
    Sync();
    return rect_;
}

// Each setter syncs before writing, so that a plain move is first turned into anchored position
// and not lost in Apply.
void RectTransform::SetAnchorMin(const Vector2& v) {
    Sync();
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    pivot_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Sync();
    anchoredPosition_ = v;
    Apply();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    Sync();
    sizeDelta_ = v;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    Sync();
    // Anchored x 10, size delta 100 and pivot 0.5 give 10 - 50 = -40 here and 60 for offsetMax.
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    Sync();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // offsetMin also syncs. Only the lower-left corner moves: taking -40 to -20 shrinks 100 to 80
    // and shifts 10 to 20, so offsetMax stays 60.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // The shift is weighted by the pivot to hold offsetMin still while the upper-right corner
    // moves.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect& r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Must come before the matrix is read, since it syncs the positions the matrix is built from.
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int i = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    const float parentSize = p ? p->rect_.size()[i] : 0.0f;
    // Takes off what the anchors already span: with a parent of 200 and anchors 0.25 and 0.75, a
    // size of 150 needs a delta of 50.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // Places the pivot, not the edge. Inset 10, size 40 and pivot 0.5 give 30 from the left or
    // bottom and -30 from the right or top. The other axis is untouched.
    anchoredPosition_[i] = end ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Apply();
}

void RectTransform::SetRect(const Vector2& anchorMin, const Vector2& anchorMax,
                            const Vector2& anchoredPosition, const Vector2& sizeDelta) {
    Sync();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Apply();
}

void RectTransform::Stretch() {
    Sync();
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = Vector2::zero();
    anchoredPosition_ = Vector2::zero();
    Apply();
}

}  // namespace engine
