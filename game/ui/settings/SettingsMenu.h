#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"
#include "game/ui/settings/SettingsPanelSet.h"

namespace game {

// The settings frame of the driving level: a list of the sections, and the section's screen in its
// place once one is chosen; the title bar's back button returns to the list, its close button
// leaves the settings.
class SettingsMenu : public Singleton<SettingsMenu> {
  public:
    engine::Ref<engine::GameObject> contenedorPanelesSettings;
    engine::Ref<engine::GameObject> panelSettingsMainMenu;
    engine::Ref<engine::GameObject> panelGameplay;
    engine::Ref<engine::GameObject> panelGraphics;
    engine::Ref<engine::GameObject> panelControls;
    engine::Ref<engine::GameObject> panelAudio;
    engine::Ref<engine::GameObject> panelDev;
    SettingsPanelSet panels;

    // The frame on a canvas of its own in the active scene, hidden.
    static SettingsMenu* Create();
    // The scene's frame (built on first use) showing its list: what a settings button calls.
    static SettingsMenu* Show();
    // A "Settings" button under `parent` (a pause screen) that shows the frame.
    static engine::Button* AddOpenButton(engine::Transform* parent);

    void OpenSettingsMainMenu();
    void OpenGameplay() { OpenPanel(panelGameplay); }
    void OpenGraphics() { OpenPanel(panelGraphics); }
    void OpenControls() { OpenPanel(panelControls); }
    void OpenAudio() { OpenPanel(panelAudio); }
    void OpenDev() { OpenPanel(panelDev); }
    void CloseGameplay() { ClosePanel(panelGameplay); }
    void CloseGraphics() { ClosePanel(panelGraphics); }
    void CloseControls() { ClosePanel(panelControls); }
    void CloseAudio() { ClosePanel(panelAudio); }
    void CloseDev() { ClosePanel(panelDev); }
    void CloseSettingsMainMenu();
    void BackToMainMenu();
    // The title bar's back button: from a section back to the list, from the list out.
    void Back();

    bool IsOpen() const;

    void OnDestroy() override;

  private:
    void OpenPanel(const engine::Ref<engine::GameObject>& panel);
    void ClosePanel(const engine::Ref<engine::GameObject>& panel);
    engine::Ref<engine::GameObject> canvas_;
};

}  // namespace game
