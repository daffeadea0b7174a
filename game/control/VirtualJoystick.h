#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// An on-screen stick for walking and looking around on foot. The knob follows the finger without
// limit; the values reach full deflection one base width (or height) from the centre.
class VirtualJoystick : public engine::Behaviour,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
  public:
    engine::Ref<engine::RectTransform> stick;
    engine::Ref<engine::RectTransform> rt;
    float x = 0.0f;  // -1..1
    float y = 0.0f;

    // A round base of `diameter` canvas units with its knob, under `parent`.
    static VirtualJoystick* Create(engine::Transform* parent, float diameter);

    void Awake() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};

}  // namespace game
