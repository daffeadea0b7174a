/*
 * Sets the object's own width and height from the minimum or preferred size its layout reports. A
 * changed fit mode marks the rectangle for rebuild, and the layout pass then comes back through
 * FitAlongAxis, once per axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // An unconstrained axis keeps whatever size its anchors or a parent layout gave it.
    if (!rect || fit_[axis] == FitMode::Unconstrained) return;
    const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                      : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    if (gameObject() && isActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
    }
}

}  // namespace engine
