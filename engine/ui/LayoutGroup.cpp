/*
 * Shared arithmetic for groups that place children: it collects the children taking part, stores
 * the totals the group reports to its parent, and turns positions measured from the top-left
 * corner into anchored rectangles. Collecting happens in the horizontal input step, which a
 * rebuild runs first, so later steps can use the list. Changed settings, children or dimensions
 * only request a new pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    SetProperty(padding_, p);
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
    SetProperty(childAlignment_, a);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const RectTransform* self = rectTransform();
    if (!self) return;
    for (RectTransform* child : UINode::Children(*self)) {
        if (LayoutUtility::IsLaidOut(child)) rectChildren_.push_back(child);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform()->rect().size()[axis];
    // In a group 200 wide with 10 of padding on both sides, content of 100 and an alignment of 0.5
    // leave a surplus of 80, so it starts at 10 + 40 = 50. Content that is too large makes the
    // surplus negative and moves the start before the padding, unless the alignment is 0.
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    Vector2 anchored = child->anchoredPosition();
    const float pivot = child->pivot()[axis];
    // Anchored y grows upward while pos counts down from the top, hence the minus: pos 10, size 40
    // and pivot 0.5 give -30, against 30 on the x axis.
    anchored[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    child->SetRect(Vector2::up(), Vector2::up(), anchored, sizeDelta);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetDirty() {
    if (gameObject() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // The parent's layout loses this group's sizes.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt->parentRect());
}

void LayoutGroup::OnTransformChildrenChanged() {
    SetDirty();
}
void LayoutGroup::OnRectTransformDimensionsChange() {
    SetDirty();
}

}  // namespace engine
