/*
 * Keeps a value and a handle length, both 0..1, and shows them through the handle's vertical
 * anchors. A press either grips the handle or moves the value by a page; drags count only after a
 * grip. Both go through Set, which clamps, redraws and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::SetSize(float s) {
    if (!std::isfinite(s)) s = 1;
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    // Comes last because a listener may destroy this control; no member may be touched afterwards.
    if (notify) Notify(onValueChanged, value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

RectTransform* Scrollbar::track() const {
    RectTransform* handle = handleRect_.get();
    RectTransform* parent = handle ? handle->parentRect() : nullptr;
    return parent ? parent : dynamic_cast<RectTransform*>(transform());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    // The value spans only the track the handle leaves free: with size 0.4 and value 0.5 the
    // handle runs from 0.3 to 0.7.
    const float lo = value_ * (1.0f - size_);
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    min.y = lo;
    max.y = lo + size_;
    handle->SetRect(min, max, handle->anchoredPosition(), handle->sizeDelta());
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    grabOffset_ = 0;
    holdsHandle_ = false;
    RectTransform* handle = handleRect_.get();
    RectTransform* bar = track();
    if (!handle || !bar) return;
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local))
            grabOffset_ = local.y - handle->rect().center().y;
        holdsHandle_ = true;
        return;
    }
    // Beside the handle: one page toward the press.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, e.position, local)) return;
    const Rect r = bar->rect();
    const float handleCentre = r.yMin() + (value_ * (1.0f - size_) + size_ * 0.5f) * r.height;
    // In value units this moves the handle by its own length: size 0.25 gives 0.333, and 0.333 *
    // 0.75 is 0.25 of the track. A full-length handle would divide by zero, hence the 1.
    const float page = size_ < 1.0f ? size_ / (1.0f - size_) : 1.0f;
    SetValue(value_ + (local.y > handleCentre ? page : -page));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    OnDrag(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!holdsHandle_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable())
        return;
    RectTransform* bar = track();
    Vector2 local;
    if (!bar || !RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, e.position, local)) return;
    const Rect r = bar->rect();
    const float travel = r.height * (1.0f - size_);
    if (travel <= 0) return;
    // Where the handle's bottom would be with the pointer keeping its grip on the handle.
    const float handleBottom = local.y - grabOffset_ - size_ * r.height * 0.5f;
    // Inverse of the placement in UpdateVisuals. On a track of 200 from -100 with size 0.4, travel
    // is 120; a pointer at 10 gripping the centre puts the bottom at -30, so the value is 70 /
    // 120, about 0.58.
    SetValue((handleBottom - r.yMin()) / travel);
}

}  // namespace engine
