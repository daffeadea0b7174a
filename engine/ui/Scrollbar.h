#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A vertical bar beside a scroll view: the handle's length is the share of the list in view and
// its place is the scroll position (0 the bottom, 1 the top). Dragging the handle scrolls the
// list; a press on the track beside the handle jumps a page toward the press.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
  public:
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The handle's length as a share of the track, 0..1.
    float size() const { return size_; }
    void SetSize(float s);

    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* track() const;

    float value_ = 1;
    float size_ = 1;
    Ref<RectTransform> handleRect_;
    float grabOffset_ = 0;      // pointer from the handle's centre at the press, canvas units
    bool holdsHandle_ = false;  // the press was on the handle: a drag moves it
};

}  // namespace engine
