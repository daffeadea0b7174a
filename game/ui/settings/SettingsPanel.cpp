/*
 * Runs the shared life of a settings screen: set-up once, a reload at each showing, the apply
 * button and access to the records.
 */
#include "game/ui/settings/SettingsPanel.h"

#include "game/core/Settings.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"

namespace game {

void SettingsPanel::Start() {
    settings = &Holder();
    modal = Modal::Instance();
    SetUp();
    isSetupCompleted = true;
    Showing();
}

// Does nothing until Start has filled the menus; Start makes the first showing itself.
void SettingsPanel::OnEnable() {
    if (isSetupCompleted) Showing();
}

void SettingsPanel::RefreshApplyButton() {
    if (engine::GameObject* button = btnApplyGO.get()) button->SetActive(true);
}

void SettingsPanel::HideApplyButton() {
    if (engine::GameObject* button = btnApplyGO.get()) button->SetActive(false);
}

void SettingsPanel::TellSaved() {
    // Falls back to the shared box when this screen holds none.
    Modal* box = modal ? modal.get() : Modal::Instance();
    box->CartelAdvice("", UIText("settings_saved", "Settings has been saved."));
}

Settings& SettingsPanel::Holder() {
    if (Settings* live = Settings::Existing()) return *live;
    engine::Log::Warning("[SettingsPanel] No settings holder yet: one is made for the settings screens.");
    auto* made = engine::GameObject::Create("Settings")->AddComponent<Settings>();
    // The stored records have to be in place before a screen reads them.
    made->LoadAll();
    return *made;
}

}  // namespace game
