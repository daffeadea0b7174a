#include "game/control/UITouchListener.h"

namespace game {

void UITouchListener::ForceReset() {
    isPressed = false;
    isPressedDown = false;
    pointersDown_ = 0;
    clearScheduled_ = false;
}

void UITouchListener::OnPointerDown(engine::PointerEventData&) {
    if (!interactable) return;
    ++pointersDown_;
    isPressedDown = true;
    if (uiTouchType == UITouchType::ClickAndHold) isPressed = true;
    ScheduleClear();
}

void UITouchListener::OnPointerUp(engine::PointerEventData&) {
    if (pointersDown_ > 0) --pointersDown_;
    // Let go in the frame it went down (a quick click on a slow frame): it still reads as pressed for
    // that frame, and the end-of-frame clear lets it go.
    if (uiTouchType == UITouchType::ClickAndHold && pointersDown_ == 0 && !isPressedDown) isPressed = false;
}

void UITouchListener::OnPointerClick(engine::PointerEventData&) {
    if (!interactable || uiTouchType != UITouchType::OneClick) return;
    isPressed = true;
    ScheduleClear();
}

void UITouchListener::ScheduleClear() {
    if (clearScheduled_) return;
    clearScheduled_ = true;
    StartCoroutine(ClearAtEndOfFrame());
}

engine::Routine UITouchListener::ClearAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    clearScheduled_ = false;
    isPressedDown = false;
    if (uiTouchType == UITouchType::OneClick || pointersDown_ == 0) isPressed = false;
}

}  // namespace game
