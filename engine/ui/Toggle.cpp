/*
 * Clicks, submits and the public setters all go through Set, which asks the group, changes the
 * state, has the other toggles turned off, starts the fade and then calls the listeners. The group
 * holds raw pointers to its enabled members, so every way out (disabling, destruction, a change of
 * group) must unregister.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    // While the toggle is disabled only the reference is kept; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        // Joining a group that already has a toggle on turns this one off.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The only toggle on in a group that must keep one stays on.
    if (!on && grouped && !g->allowSwitchOff()) {
        bool another = false;
        // With A the only one on, A.Set(false) ends here: no change, no fade and no event.
        for (Toggle* t : g->toggles()) another = another || (t != this && t->isOn_);
        if (!another) return;
    }
    // Changed before the group is told, so listeners of the toggles being turned off already see
    // this one on.
    isOn_ = on;
    if (on && grouped) {
        // A listener of another toggle may destroy this one.
        Ref<Toggle> self = this;
        g->NotifyToggleOn(this, notify);
        if (!self) return;
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (notify) Notify(onValueChanged, isOn_);
}

void Toggle::PlayEffect(bool instant) {
    // A missing graphic only skips the fade; the state does not depend on it.
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->Register(this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace engine
