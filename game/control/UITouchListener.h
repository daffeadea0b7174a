#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// `OneClick`: a click reads as pressed for one frame; `ClickAndHold`: pressed from down to up.
enum class UITouchType { OneClick, ClickAndHold };

// The pointer relay on a HUD button that the input channels read: the HUD puts it on its buttons,
// the input manager reads its pressed state. Down and up are counted per pointer, so a second
// finger lifting does not release the first.
class UITouchListener : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
  public:
    UITouchType uiTouchType = UITouchType::ClickAndHold;
    bool interactable = true;
    bool isPressed = false;
    bool isPressedDown = false;  // true in the frame of a press

    void ForceReset();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDisable() override { ForceReset(); }

  private:
    engine::Routine ClearAtEndOfFrame();
    void ScheduleClear();

    int pointersDown_ = 0;
    bool clearScheduled_ = false;
};

}  // namespace game
