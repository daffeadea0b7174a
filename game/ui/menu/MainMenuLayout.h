#pragma once

namespace game {

class MenuManager;

// Builds the menu scene's screens in code, in the HUD's look: the toolbar with its marks and
// badges, the main panel, the balances, the current vehicles, the drive and music buttons, the map
// preview, the import notice, the premium-coin reward, the what's-new pages, the toasts and the
// message box, and wires them to the menu controller. Call once while building the scene.
class MainMenuLayout {
  public:
    static constexpr int kSortingOrder = 10;
    static constexpr int kToastSortingOrder = 950;

    static MenuManager* Build();
};

}  // namespace game
