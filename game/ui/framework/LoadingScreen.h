#pragma once

namespace game {

class FadeInOutManager;

// The game's one loading screen and fader: the black cover with its texts, the turning wheel and the
// progress bar. It lives for the whole run, so the menu's fade to the drive carries on into the
// level's build.
class LoadingScreen {
  public:
    // The run's loading screen, made on first use.
    static FadeInOutManager* Ensure();
};

}  // namespace game
