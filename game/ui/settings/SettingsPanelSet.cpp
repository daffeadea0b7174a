/*
 * Creates the settings screens in one area and hides them again, letting the graphics screen undo
 * its preview first.
 */
#include "game/ui/settings/SettingsPanelSet.h"

#include "game/core/DevelopmentBuild.h"
#include "game/ui/settings/SettingsMenuAudio.h"
#include "game/ui/settings/SettingsMenuControls.h"
#include "game/ui/settings/SettingsMenuDev.h"
#include "game/ui/settings/SettingsMenuGameplay.h"
#include "game/ui/settings/SettingsMenuGraphics.h"

namespace game {

SettingsPanelSet SettingsPanelSet::Create(engine::Transform* area) {
    SettingsPanelSet set;
    set.audio = SettingsMenuAudio::Create(area);
    set.gameplay = SettingsMenuGameplay::Create(area);
    set.graphics = SettingsMenuGraphics::Create(area);
    set.controls = SettingsMenuControls::Create(area);
    if (DevelopmentBuild::IsOn()) set.dev = SettingsMenuDev::Create(area);
    return set;
}

// Leaves out screens that do not exist, such as the developer one, so callers get no null.
std::vector<engine::GameObject*> SettingsPanelSet::Objects() const {
    std::vector<engine::GameObject*> out;
    const engine::Component* panels[] = {audio.get(), gameplay.get(), graphics.get(), controls.get(),
                                         dev.get()};
    for (const engine::Component* panel : panels) {
        if (panel) out.push_back(panel->gameObject());
    }
    return out;
}

void SettingsPanelSet::Hide(engine::GameObject* panel) const {
    // A panel already hidden is left alone, so the closing step below runs once per showing.
    if (!panel || !panel->activeSelf()) return;
    SettingsMenuGraphics* screen = graphics.get();
    // Waits for set-up because until then the entry to return to is still 0, and closing would
    // store that over the player's own choice.
    if (screen && screen->gameObject() == panel && screen->isSetupCompleted) screen->OnButtonClose();
    panel->SetActive(false);
}

void SettingsPanelSet::HideAll() const {
    for (engine::GameObject* panel : Objects()) Hide(panel);
}

}  // namespace game
