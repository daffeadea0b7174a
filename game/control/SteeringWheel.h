#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The HUD's on-screen steering wheel: turned by dragging around its centre (clockwise is positive
// on both halves), it springs back to centre once released.
class SteeringWheel : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
  public:
    // Drags this close to the centre only move the reference angle: there the angle jumps about.
    static constexpr float kDeadRadius = 20.0f;

    engine::Ref<engine::Image> UI_Element;
    engine::Ref<engine::RectTransform> rectT;
    engine::Vector2 centerPoint;          // screen pixels
    float maximumSteeringAngle = 200.0f;  // degrees
    float wheelReleasedSpeed = 200.0f;    // degrees per second
    float wheelAngle = 0.0f;              // degrees, clockwise positive
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;

    // A wheel picture (rim, spokes and hub) of `diameter` canvas units under `parent`.
    static SteeringWheel* Create(engine::Transform* parent, float diameter);

    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }

    void PressEvent(const engine::PointerEventData& e);
    void DragEvent(const engine::PointerEventData& e);
    void ReleaseEvent(const engine::PointerEventData& e);

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override { PressEvent(e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(engine::PointerEventData& e) override { DragEvent(e); }
    void OnPointerUp(engine::PointerEventData& e) override { ReleaseEvent(e); }

  private:
    void MeasureCenter();
    float AngleOf(const engine::Vector2& p) const;
};

}  // namespace game
