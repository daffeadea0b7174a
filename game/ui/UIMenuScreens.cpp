#include "game/ui/UIMenuScreens.h"

#include "game/ui/UIMainMenu.h"
#include "game/ui/jobs/UIJobs.h"

namespace game {

namespace {

// The main menu's maps screen, when the menu shows one.
UIJobs* MapsScreen() {
    UIMainMenu* menu = UIMainMenu::Existing();
    return menu ? menu->uIJobs.get() : nullptr;
}

}  // namespace

void UIMenuScreens::StartPremiumCoinWinAnimation(bool isCoinWinned) {
    UIMainMenu::Instance()->StartPremiumCoinWinAnimation(isCoinWinned);
}

void UIMenuScreens::HideDeleteMapButton() {
    UIJobs* mapsScreen = MapsScreen();
    if (mapsScreen && mapsScreen->btnDeleteMap) mapsScreen->btnDeleteMap->SetActive(false);
}

void UIMenuScreens::SetMapsBarColor(bool isForOfficialMaps) {
    if (UIJobs* mapsScreen = MapsScreen()) mapsScreen->SetBarColor(isForOfficialMaps);
}

}  // namespace game
