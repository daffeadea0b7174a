#pragma once

#include "engine/core/Core.h"
#include "game/control/InputSetupHost.h"

namespace game {

class Modal;
class Settings;

// What every settings screen shares: it sets itself up at its first start (menus built), then
// reloads its record from the stored settings each time it is shown, so leaving without applying
// drops the changes; apply saves the record and tells the player. A screen is an InputSetupHost
// so that the controls screen can host the binding rows; the others never hear from them.
class SettingsPanel : public InputSetupHost {
  public:
    engine::Ref<Settings> settings;
    engine::Ref<Modal> modal;
    bool isSetupCompleted = false;
    // The apply button, shown only while there are changes to apply (screens that hide it).
    engine::Ref<engine::GameObject> btnApplyGO;

    void Start() override;
    void OnEnable() override;
    void RefreshApplyButton() override;

  protected:
    // Menus built once, before the first showing.
    virtual void SetUp() {}
    // Every showing: the record reloaded, the controls filled from it.
    virtual void Showing() = 0;
    void HideApplyButton();
    // The message box with "Settings has been saved." in the player's language.
    void TellSaved();
    // The live holder of the records; made when a screen is shown before the boot made one.
    Settings& Holder();
};

}  // namespace game
