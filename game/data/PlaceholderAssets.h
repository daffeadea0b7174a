#pragma once

#include <string>
#include <vector>

namespace game {

// Stand-ins for the pictures and models the data assets name while no art exists for them. Each is
// registered with the asset catalogue under the key the asset names, so that loading by address
// works the same way it will with the real files (which then take precedence: a key the
// catalogue knows already is left alone).
class PlaceholderAssets {
  public:
    // A small flat picture, its colour taken from the key so that different icons look different.
    // False when the catalogue knows the key already.
    static bool RegisterSprite(const std::string& key);
    // A model template: an object named after the key with a "Body" child. A vehicle model gets
    // one "Axle<i>" object per axle under "Axles", each with "WheelL" and "WheelR" carrying a
    // "WheelModelContainer", the names the vehicle code looks for.
    static bool RegisterModel(const std::string& key, int axleCount = 0);
    // Takes back every key registered here.
    static void UnregisterAll();
    static const std::vector<std::string>& registeredKeys();
};

}  // namespace game
