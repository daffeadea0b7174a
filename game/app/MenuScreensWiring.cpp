#include "game/app/MenuScreensWiring.h"

#include "engine/core/Core.h"
#include "game/ui/menu/MenuAudioManager.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/settings/UISettings.h"

namespace game {

namespace {

engine::EventHandle settingsOpened, settingsClosed;

MenuAudioManager* Music() {
    return engine::FindObjectOfType<MenuAudioManager>();
}

}  // namespace

void MenuScreensWiring::Wire(MenuManager& menu) {
    MenuHooks& hooks = MenuHooks::Get();
    engine::Ref<MenuManager> menuRef(&menu);
    hooks.openSettings = [menuRef] {
        UISettings* settings = UISettings::Show();
        if (settings && !settings->showWidgetTruckTrailer)
            settings->showWidgetTruckTrailer = [menuRef](bool show) {
                if (MenuManager* m = menuRef.get()) m->ShowWidgetTruckTrailer(show);
            };
    };
    // The settings play the second menu track; back on the menu the first one returns.
    if (!settingsOpened) {
        settingsOpened = UISettings::onOpen += [] {
            if (MenuAudioManager* music = Music()) music->OnSettingsOpened();
        };
        settingsClosed = UISettings::onClose += [] {
            if (MenuAudioManager* music = Music()) music->OnMenuScreenOpened();
        };
    }
}

}  // namespace game
