#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"

namespace game {

// A HUD pedal slider that springs back to zero as soon as the finger lets go.
class SliderAutoZero : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::Slider> slider;
    bool isPressed = false;

    // A vertical pedal slider (0 at the bottom) of `size` canvas units under `parent`, with `label`
    // under its fill.
    static SliderAutoZero* Create(engine::Transform* parent, engine::Vector2 size, std::string_view label,
                                  const engine::Color& fill);

    void PointerDown() { isPressed = true; }
    void PointerUp() { isPressed = false; }
    // The camera came back to the truck: a pedal held while the driver got out must not stay down.
    void ForceReset();

    void Awake() override { slider = GetComponent<engine::Slider>(); }
    void FixedUpdate() override;
    void OnPointerDown(engine::PointerEventData&) override { PointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { PointerUp(); }
};

}  // namespace game
