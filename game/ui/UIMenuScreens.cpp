#include "game/ui/UIMenuScreens.h"

#include "engine/core/Log.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/menu/UIMainMenu.h"

namespace game {

namespace {

// The main menu's maps screen, when the menu shows one.
UIJobs* MapsScreen() {
    UIMainMenu* menu = UIMainMenu::Existing();
    return menu ? menu->uIJobs.get() : nullptr;
}

}  // namespace

void UIMenuScreens::StartPremiumCoinWinAnimation(bool isCoinWinned) {
    // The player manager asks only in the menu scene, which holds the main menu.
    if (UIMainMenu* menu = UIMainMenu::Existing()) {
        menu->StartPremiumCoinWinAnimation(isCoinWinned);
    } else {
        engine::Log::Info("[UIMainMenu] No main menu in this scene shows the premium coin animation.");
    }
}

void UIMenuScreens::HideDeleteMapButton() {
    UIJobs* mapsScreen = MapsScreen();
    if (mapsScreen && mapsScreen->btnDeleteMap) mapsScreen->btnDeleteMap->SetActive(false);
}

void UIMenuScreens::SetMapsBarColor(bool isForOfficialMaps) {
    if (UIJobs* mapsScreen = MapsScreen()) mapsScreen->SetBarColor(isForOfficialMaps);
}

}  // namespace game
