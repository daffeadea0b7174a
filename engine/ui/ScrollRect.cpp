/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Drags, the wheel,
 * the scrollbar and normalised-position calls each work out a new position, while Step, run from
 * LateUpdate, adds inertia and the pull back to the ends. The maths reads two cached rectangles in
 * the viewport's space, so UpdateBounds has to run after a move and before CalculateOffset.
 * NotifyIfMoved compares with the last stored state, then updates the scrollbar and raises
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// How far content pulled past its end moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize as its limit and keeps the sign of the pull. In a view of
    // 200, a pull of 100 gives 100 * 0.55 / 200 = 0.275, then (1 - 1 / 1.275) * 200, about 43.
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    return viewport_ ? viewport_.get() : dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() const {
    const RectTransform* view = viewport();
    const RectTransform* content = content_.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!content) {
        contentBounds_ = Rect();
        return;
    }
    // The content's corners in the viewport's space.
    const auto corners = content->GetWorldCorners();
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& c : corners) {
        const Vector3 p = view->InverseTransformPoint(c);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = viewBounds_.size()[a] - size[a];
        if (excess > 0) {
            // Keeps the pivot's side in place: content 200 high in a view of 300 with pivot y 1
            // has an excess of 100, so the centre drops by 50 and the top edge stays put.
            // CalculateOffset relies on bounds no smaller than the view.
            centre[a] -= excess * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = Rect(centre - size * 0.5f, size);
}

// Returns the correction that makes the content, once moved by delta, cover the view again; zero
// on a disabled or covered axis. With the view starting at 0 and the content's left edge landing
// at 30, minOffset is -30, so x becomes -30.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 lo = contentBounds_.min() + delta, hi = contentBounds_.max() + delta;
    if (horizontal_) {
        const float minOffset = viewBounds_.xMin() - lo.x, maxOffset = viewBounds_.xMax() - hi.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        const float minOffset = viewBounds_.yMin() - lo.y, maxOffset = viewBounds_.yMax() - hi.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// A disabled axis keeps its current coordinate. Bounds are measured again even when nothing was
// written, so callers can read them straight away.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!position.Equals(current)) content->SetAnchoredPosition(position);
    UpdateBounds();
}

float ScrollRect::NormalizedAlong(int a) const {
    UpdateBounds();
    const float content = contentBounds_.size()[a], view = viewBounds_.size()[a];
    if (content <= view + 1e-4f) return viewBounds_.min()[a] > contentBounds_.min()[a] ? 1.0f : 0.0f;
    // A view from -100 to 100 over content from -400 to 100 gives 300 / 300 = 1. Content pulled
    // past an end gives a value outside 0..1.
    return (viewBounds_.min()[a] - contentBounds_.min()[a]) / (content - view);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAlong(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAlong(1);
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float value, int a) {
    RectTransform* content = content_.get();
    if (!content || !std::isfinite(value)) return;
    Canvas::UpdateLayout();
    UpdateBounds();
    const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
    // With content of 500 in a view of 200 starting at -100, a value of 0.5 puts the content's
    // lower edge at -100 - 0.5 * 300 = -250. When the content fits, hidden is 0 and the value has
    // no effect.
    const float targetMin = viewBounds_.min()[a] - value * hidden;
    const float delta = targetMin - contentBounds_.min()[a];
    if (std::abs(delta) > 0.01f) {
        Vector2 pos = content->anchoredPosition();
        pos[a] += delta;
        content->SetAnchoredPosition(pos);
        velocity_[a] = 0;
        UpdateBounds();
    }
    NotifyIfMoved();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalScrollbar_ = bar;
    if (!bar) return;
    // The handler goes through a Ref, so a bar that outlives this object finds null and does
    // nothing.
    const Ref<ScrollRect> self(this);
    bar->onValueChanged += [self](float value) {
        if (ScrollRect* scroll = self.get()) scroll->SetVerticalNormalizedPosition(value);
    };
    UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
    Scrollbar* bar = verticalScrollbar_.get();
    if (!bar || !content_) return;
    UpdateBounds();
    const float content = contentBounds_.height, view = viewBounds_.height;
    const bool overflows = content > view + 0.5f;
    if (bar->gameObject()->activeSelf() != overflows) bar->gameObject()->SetActive(overflows);
    if (!overflows) return;
    bar->SetSize(view / content);
    // A notification here would come back through SetVerticalNormalizedPosition and move the
    // content again. The clamp covers an elastic pull past an end.
    bar->SetValueWithoutNotify(std::clamp(verticalNormalizedPosition(), 0.0f, 1.0f));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // From where the finger went down, so the content stays under it past the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.pressPosition,
                                                                  pointerStart_)) {
        return;
    }
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, local)) return;
    UpdateBounds();
    // Worked out from the two start points rather than added up per event, so corrections at the
    // ends do not accumulate and the content meets the pointer again on the way back.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a) {
            // position already sits at the end and offset points back inside, so subtracting lets
            // the content out again by the damped amount.
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
        }
    }
    SetContentAnchoredPosition(position);
}

// velocity_ stays as Step last blended it, which is what lets a flick glide on.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // The wheel turned away from the player shows what is above.
    Vector2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    if (vertical_ && !horizontal_) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic may overshoot here; Step draws it back, more slowly while scrolling_ is set.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    e.Use();
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0) {
        if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0)) {
            Vector2 position = content->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    const float smooth = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                    position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, smooth,
                                                    Mathf::Infinity, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // The power makes the decay independent of the frame rate: at 0.135 a velocity
                    // of 1000 falls to about 367 after half a second and 135 after a full one.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                position += CalculateOffset(position - content->anchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_ && hasPrev_) {
            // prevPosition_ still holds the place from the last NotifyIfMoved, so this has to come
            // before the call below. A move of 10 units in 0.02 s is 500 units per second, blended
            // in by 0.2.
            const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    NotifyIfMoved();
    scrolling_ = false;
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    const Vector2 pos = content->anchoredPosition();
    const bool moved = !hasPrev_ || !(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) ||
                       !pos.Equals(prevPosition_);
    // Stored before the bar and the listeners run, so a listener that scrolls again is compared
    // with this state.
    prevView_ = viewBounds_;
    prevContent_ = contentBounds_;
    prevPosition_ = pos;
    if (moved) UpdateScrollbar();
    const bool first = !hasPrev_;
    hasPrev_ = true;
    // The first call only records a starting state and sets up the bar, without raising the event.
    if (moved && !first) onValueChanged.Invoke(normalizedPosition());
}

// Otherwise a control disabled in mid-drag would come back still dragging or gliding.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

}  // namespace engine
