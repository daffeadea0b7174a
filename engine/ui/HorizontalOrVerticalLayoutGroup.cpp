/*
 * Lays out children in a row or a column with one shared algorithm. CalcAlongAxis() adds up or
 * compares the children's sizes and stores the group's totals; SetChildrenAlongAxis() later reads
 * those totals to share out the real size, so for each axis the calculation has to come first.
 * Both get the child sizes from GetChildSizes(), which keeps the two passes in agreement. The
 * horizontal and vertical classes differ only in the `isVertical` flag they pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A child whose size the group does not control counts with its present sizeDelta as both minimum
// and preferred size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!control_[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows with the spare room while the child
    // keeps its size and is aligned within the slot.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction, such as axis 0 (width) in a vertical
    // group. Sizes across are compared, sizes along are summed.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            // With children of 50 and 30, padding 20 and spacing 10, the minimum across is 50 + 20
            // = 70, while along the stack it is 20 + 60 + 40 - 10 = 110.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        // The loop adds a spacing after every child, so the last one is removed; an empty group
        // added none and keeps just its padding.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A preferred total below the minimum would turn the interpolation in SetChildrenAlongAxis()
    // around.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->rect().size()[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    auto childAt = [&](int i) { return rectChildren_[static_cast<size_t>(reverse_ ? count - 1 - i : i)]; };
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // 180 inside, a minimum of 50 and a preferred size of 100, the child gets 100, or 180
            // if flexible.
            const float required = std::clamp(inner, min, flexible > 0 ? size : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // Places an unresized child inside its slot: a slot of 180, a child of 100 and an
                // alignment of 0.5 shift it by 40.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferredSize(axis);
    if (surplus > 0) {
        if (totalFlexibleSize(axis) == 0) {
            // Nothing wants the surplus, so the children move as one block according to the
            // alignment. The padding is subtracted because the stored total includes it, whereas
            // the other calls to GetStartOffset() pass a size without it.
            pos = GetStartOffset(
                axis, totalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        } else {
            // Surplus per unit of flexible size: 60 spare over flexible sizes 1 and 2 gives 20 per
            // unit, so the children grow by 20 and 40.
            flexibleMultiplier = surplus / totalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Between the two totals, all children move from minimum to preferred by the same fraction:
    // totals of 100 and 200 in a size of 150 give 0.5. Equal totals are left out to avoid dividing
    // by zero.
    if (totalMinSize(axis) != totalPreferredSize(axis)) {
        minMaxLerp = std::clamp((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)),
                                0.0f, 1.0f);
    }
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        // The two terms do not compete: a surplus exists only above the preferred total, where the
        // fraction has already reached 1 if the totals differ.
        float childSize = std::lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot's size, not the child's, so an uncontrolled child leaves the rest
        // of its slot empty.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step runs in the horizontal pass only; the vertical pass goes on with the same
    // rectChildren_.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Runs before CalcAlongAxis(), as in the horizontal group, and is likewise not repeated for
    // the vertical axis.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

}  // namespace engine
