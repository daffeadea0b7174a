#pragma once

namespace game {

// Before each save of a drive: what the player set on the rig's looks and sound (lamp colours,
// skins and tint, the turbo-sound part) goes back into the truck's and trailer's records.
class LooksWriteBack {
  public:
    static void Register();
    static void Unregister();
};

}  // namespace game
