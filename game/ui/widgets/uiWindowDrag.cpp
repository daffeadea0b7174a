/*
 * Turns pointer input into a drag of the panel or a click on the handle. Update reads the mouse
 * once a frame and hands it to Step, which follows a press from start to release through the
 * shared flags.
 */
#include "game/ui/widgets/uiWindowDrag.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

void uiWindowDrag::Update() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    Step({mouse.x, mouse.y}, engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButtonUp(0));
}

bool uiWindowDrag::Contains(const engine::Vector2& p) const {
    const auto c = static_cast<const engine::RectTransform*>(transform())->GetWorldCorners();
    return p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y;
}

void uiWindowDrag::Step(const engine::Vector2& pointer, bool pressedThisFrame, bool releasedThisFrame) {
    if (onHover && pressedThisFrame && Contains(pointer)) {
        clickStartedOnThis = true;
        startPos = pointer;
        if (engine::RectTransform* p = panel.get()) panelStarPos = p->anchoredPosition();
        transform()->SetAsLastSibling();
    }
    if (clickStartedOnThis) {
        deltaPos = pointer - startPos;
        // Stays set until release, so moving back within 3 pixels does not make it a click again;
        // exactly 3 is still a click.
        if (deltaPos.magnitude() > kDragPixels) isDragging = true;
        if (releasedThisFrame) {
            if (!isDragging) Click();
            clickStartedOnThis = false;
            isDragging = false;
            // Skips the move below, so the panel keeps its place from the frame before.
            return;
        }
    }
    if (isDragging) {
        // Worked out from where the press began, so errors do not add up over frames.
        if (engine::RectTransform* p = panel.get()) p->SetAnchoredPosition(panelStarPos + deltaPos);
    }
}

void uiWindowDrag::Click() {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "Contenedor") continue;
        child->gameObject()->SetActive(!child->gameObject()->activeSelf());
        return;
    }
}

}  // namespace game
