#pragma once

#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"
#include "game/ui/settings/SettingsPanelSet.h"

namespace game {

// The main menu's settings screen: a window with a tab per screen (audio first, then gameplay,
// graphics, controls and, in development builds for the developer's profile, the developer
// tools). The chosen tab stays chosen until another is opened.
class UISettings : public Singleton<UISettings> {
  public:
    // The profile name that opens the developer tab in development builds.
    static constexpr const char* kDeveloperDisplayName = "lumvar";

    engine::Ref<engine::GameObject> panelMain;  // the audio screen
    engine::Ref<engine::GameObject> panelGraphics;
    engine::Ref<engine::GameObject> panelGameplay;
    engine::Ref<engine::GameObject> panelControls;
    engine::Ref<engine::GameObject> panelDevelopment;
    engine::Ref<engine::GameObject> btnDevelopment;
    engine::Ref<engine::GameObject> btnCloudSave;  // shown while the cloud-save screen can be opened
    engine::Ref<engine::GameObject> btnPrivacy;    // shown while the privacy panel can be opened
    engine::Ref<engine::GameObject> btnCoupons;    // shown while the coupon screen can be opened
    SettingsPanelSet panels;
    // Shows or hides the menu's truck-and-trailer widget; the menu controller fills it.
    std::function<void(bool)> showWidgetTruckTrailer;

    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;

    // The screen on a canvas of its own in the active scene, hidden.
    static UISettings* Create();
    // The scene's settings screen (built on first use), opened: what the menu's settings button
    // calls.
    static UISettings* Show();

    void Open();
    void Close();
    void OpenMain() { OpenPanel(panelMain); }
    void OpenGraphics() { OpenPanel(panelGraphics); }
    void OpenGameplay() { OpenPanel(panelGameplay); }
    void OpenControls() { OpenPanel(panelControls); }
    void OpenDevelopment() { OpenPanel(panelDevelopment); }

    bool IsOpen() const;
    // The developer tab is offered: a development build and the developer's profile name.
    static bool ShowsDevelopment();

  private:
    void OpenPanel(const engine::Ref<engine::GameObject>& panel);
    void MarkTabs();
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::GameObject> shown_;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::Ref<engine::GameObject>>> tabs_;
};

}  // namespace game
