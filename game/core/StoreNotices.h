#pragma once

namespace game {

// Tells the player what happened to the stored settings file: a save that could not be written
// (once until one succeeds), a damaged file moved aside, a lost table, a file made again after it
// was moved or deleted. Called at start and after every save of the profile or the settings.
// Without a message port (before the UI is up, or headless) the notices wait in the store.
class StoreNotices {
  public:
    static void Show();
};

}  // namespace game
