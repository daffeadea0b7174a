#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace game {

// A handle that drags its panel and, on a click without a drag, shows or hides the handle's child
// "Contenedor". A press counts when it starts over the handle; a move of more than 3 pixels is a drag.
class uiWindowDrag : public engine::Behaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
  public:
    static constexpr float kDragPixels = 3.0f;

    engine::Ref<engine::RectTransform> panel;
    bool onHover = false;
    bool clickStartedOnThis = false;
    bool isDragging = false;
    engine::Vector2 startPos;
    engine::Vector2 deltaPos;
    engine::Vector2 panelStarPos;

    void Update() override;
    // One frame of the pointer: its screen position and whether the primary button went down or up.
    void Step(const engine::Vector2& pointer, bool pressedThisFrame, bool releasedThisFrame);
    void OnPointerEnter(engine::PointerEventData&) override { onHover = true; }
    void OnPointerExit(engine::PointerEventData&) override { onHover = false; }

  private:
    bool Contains(const engine::Vector2& pointer) const;
    void Click();
};

}  // namespace game
