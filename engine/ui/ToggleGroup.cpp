/*
 * Tracks the enabled toggles that joined it and turns the others off when one goes on. As a friend
 * it writes their state directly instead of calling Set, so Toggle's own rules and the callback
 * into the group do not run again.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    // Both SetGroup and OnEnable may register the same toggle, so duplicates are dropped.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::OnDestroy() {
    // The back reference is cleared directly: SetGroup would call Unregister and change the list
    // during the loop.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Copied as Refs: a listener may change the group or destroy any of its toggles.
    const std::vector<Ref<Toggle>> toggles(toggles_.begin(), toggles_.end());
    // Toggles go off one at a time, so a listener called early may still see later ones on.
    for (const Ref<Toggle>& t : toggles) {
        if (!t || t.get() == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition_ == Toggle::ToggleTransition::None);
        if (sendCallback && t) t->Notify(t->onValueChanged, false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

// Turns off even the last toggle of a group that must keep one on, which Set would refuse.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const std::vector<Ref<Toggle>> toggles(toggles_.begin(), toggles_.end());
    for (const Ref<Toggle>& t : toggles) {
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition_ == Toggle::ToggleTransition::None);
        if (sendCallback && t) t->Notify(t->onValueChanged, false);
    }
}

}  // namespace engine
