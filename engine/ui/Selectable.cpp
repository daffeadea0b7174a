/*
 * Turns pointer, selection and interactable changes into one of five states and shows it on the
 * control. The event handlers only update counters and a flag; RefreshState then derives the state
 * from them and passes it to DoStateTransition, which tints, swaps a sprite or fires a trigger.
 * Enabled controls are also kept in a shared list, which they join in OnEnable and leave in
 * OnDisable or on destruction.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {
std::vector<Selectable*>& List() {
    static std::vector<Selectable*> list;
    return list;
}

const char* TriggerName(Selectable::SelectionState s) {
    switch (s) {
        case Selectable::SelectionState::Normal:
            return "Normal";
        case Selectable::SelectionState::Highlighted:
            return "Highlighted";
        case Selectable::SelectionState::Pressed:
            return "Pressed";
        case Selectable::SelectionState::Selected:
            return "Selected";
        case Selectable::SelectionState::Disabled:
            return "Disabled";
    }
    return "Normal";
}
}  // namespace

Selectable::Selectable() = default;
Selectable::~Selectable() {
    // Keeps a dangling pointer out of the shared list if the control is destroyed while still in
    // it.
    std::erase(List(), this);
}

// This is the live list, not a copy: enabling or disabling a control while looping over it changes
// the vector underneath.
const std::vector<Selectable*>& Selectable::allSelectables() {
    return List();
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    RefreshState(true);
}

void Selectable::OnDisable() {
    std::erase(List(), this);
    pointersDown_ = 0;
    pointersInside_ = 0;
    hasSelection_ = false;
    // Called directly because RefreshState returns early for a control that is not active and
    // enabled. The counters are cleared first so that no old press or hover shows on the next
    // enable.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) {
        // A control that can no longer be used gives up the selection before its look is
        // refreshed.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshState(true);
}

void Selectable::SetSpriteState(const SpriteState& s) {
    spriteState_ = s;
    RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    // From now on a null target means none: DoStateTransition stops looking for a Graphic on its
    // own object.
    explicitTarget_ = true;
    // The recorded sprite belonged to the previous target, so the next swap has to record it
    // afresh.
    hasNormalSprite_ = false;
    RefreshState(true);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.get());
}

// The order of the checks is the priority. A selected control under the pointer shows Selected,
// not Highlighted, and a disabled one shows Disabled even while it is held down.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointersDown_ > 0) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointersInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    if (!gameObject() || !isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            if (!targetGraphic_ && !explicitTarget_) targetGraphic_ = GetComponent<Graphic>();
            Graphic* g = targetGraphic_.get();
            if (!g) break;
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    c = colors_.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors_.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors_.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors_.disabledColor;
                    break;
            }
            g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            if (!targetGraphic_ && !explicitTarget_) targetGraphic_ = GetComponent<Graphic>();
            Image* img = image();
            if (!img) break;
            // The image's own sprite is recorded once, before the first swap replaces it; reading
            // it later could take a pressed or highlighted sprite for the normal one. States
            // without a sprite of their own fall back to it.
            if (!hasNormalSprite_) {
                normalSprite_ = img->sprite();
                hasNormalSprite_ = true;
            }
            std::shared_ptr<Sprite> s = normalSprite_;
            if (state == SelectionState::Highlighted && spriteState_.highlightedSprite)
                s = spriteState_.highlightedSprite;
            if (state == SelectionState::Pressed && spriteState_.pressedSprite)
                s = spriteState_.pressedSprite;
            if (state == SelectionState::Selected && spriteState_.selectedSprite)
                s = spriteState_.selectedSprite;
            if (state == SelectionState::Disabled && spriteState_.disabledSprite)
                s = spriteState_.disabledSprite;
            img->SetSprite(s);
            break;
        }
        case Transition::Animation:
            if (auto* animator = GetComponent<Animator>()) {
                for (auto s : {SelectionState::Normal, SelectionState::Highlighted, SelectionState::Pressed,
                               SelectionState::Selected, SelectionState::Disabled}) {
                    // Clears triggers the animator has not used yet, so one from an earlier state
                    // cannot fire after the new one.
                    animator->ResetTrigger(TriggerName(s));
                }
                animator->SetTrigger(TriggerName(state));
            }
            break;
    }
}

void Selectable::Select() {
    // Does nothing while the event system is already changing the selection, so a selection
    // handler cannot start a nested change.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
        es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointersInside_;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // An exit can arrive after OnDisable has reset the count; stopping at 0 keeps the next enter
    // from being cancelled out.
    pointersInside_ = std::max(0, pointersInside_ - 1);
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Counted even when not interactable, so a control enabled during the press shows Pressed.
    // With two fingers down the count is 2, and lifting one leaves it pressed.
    ++pointersDown_;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointersDown_ = std::max(0, pointersDown_ - 1);
    RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    // Select only asks the event system; the Selected look depends on this callback arriving.
    hasSelection_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    RefreshState(false);
}

}  // namespace engine
