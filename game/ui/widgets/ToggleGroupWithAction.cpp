/*
 * Builds toggles into one shared group and runs a toggle's action when it turns on, not when it
 * turns off. After ClearToggles the list is empty, so the next toggle added starts on again.
 */
#include "game/ui/widgets/ToggleGroupWithAction.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace game {

engine::Toggle* ToggleGroupWithAction::AddToggle(const std::string& text, std::function<void()> action) {
    // The group is taken from the field, then from this object, and added if neither has one.
    if (!toggleGroup) toggleGroup = gameObject()->GetComponent<engine::ToggleGroup>();
    if (!toggleGroup) toggleGroup = gameObject()->AddComponent<engine::ToggleGroup>();
    engine::Toggle* toggle = engine::DefaultControls::CreateToggle(transform(), text);
    // Read before the new toggle joins the list.
    const bool first = toggles.empty();
    toggle->SetGroup(toggleGroup.get());
    toggle->SetIsOnWithoutNotify(first);
    toggles.emplace_back(toggle);
    // Subscribed after the first state is set, so adding the first toggle runs nothing.
    toggle->onValueChanged += [action = std::move(action)](bool on) {
        if (on && action) action();
    };
    return toggle;
}

void ToggleGroupWithAction::ClearToggles() {
    for (const auto& t : toggles) {
        if (engine::Toggle* toggle = t.get()) {
            toggle->onValueChanged.Clear();
            engine::Object::Destroy(toggle->gameObject());
        }
    }
    toggles.clear();
}

}  // namespace game
