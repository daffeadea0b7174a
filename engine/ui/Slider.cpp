/*
 * Keeps one number inside a range and maps it to and from a position along a track. Setters and
 * dragging go through Set, which clamps, stores, redraws and optionally tells the listeners, while
 * OnEnable writes the value directly. A press stores a grab offset that the following drag events
 * subtract, so OnPointerDown has to run before OnDrag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetMinValue(float v) {
    min_ = v;
    // A value still inside the new range makes Set return early, yet its fraction of the range has
    // changed, so the visuals are refreshed separately.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp lets a NaN through, and a NaN never compares equal in Set. Infinities of either
    // sign also become the minimum.
    if (!std::isfinite(v)) v = min_;
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Avoids dividing by an empty range. A range that runs downwards still works: min 10, max 0
    // and value 7 give -3 / -10 = 0.3.
    if (std::abs(max_ - min_) < 1e-12f) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) Notify(onValueChanged, value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Bypasses Set, so a correction made on enabling raises no event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // Only the anchors on the slider's axis move. At n = 0.25 the fill spans 0 to 0.25, or
            // 0.75 to 1 when reversed.
            Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
            lo[a] = reversed() ? 1.0f - n : 0.0f;
            hi[a] = reversed() ? 1.0f : n;
            fill->SetRect(lo, hi, fill->anchoredPosition(), fill->sizeDelta());
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetRect(lo, hi, handle->anchoredPosition(), handle->sizeDelta());
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // Dragging follows the track the handle or the fill moves along.
    RectTransform* track = handleRect_ ? handleRect_->parentRect()
                           : fillRect_ ? fillRect_->parentRect()
                                       : nullptr;
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    Vector2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
    const Rect r = track->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    // On a track 200 wide starting at -100, a pointer at 50 with no offset gives (50 + 100) / 200
    // = 0.75, which a reversed slider turns into 0.25.
    float n = (local[a] - offset_[a] - r.position()[a]) / r.size()[a];
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    offset_ = Vector2::zero();
    // Grabbing the handle off-centre keeps it under the finger instead of jumping.
    if (RectTransform* handle = handleRect_.get();
        handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local)) {
            offset_ = local - handle->rect().center();
        }
        // A press on the handle leaves the value alone until the first drag event.
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
