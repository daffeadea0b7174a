#pragma once

namespace game {

class MenuManager;

// Points the main menu's hooks at the screens built beside it (the settings hub, the maps and jobs
// screen, the licences, the bonus panel) and lets the menu music follow them. Run by the menu scene
// each time it is built.
struct MenuScreensWiring {
    static void Wire(MenuManager& menu);
};

}  // namespace game
