#pragma once

#include <optional>

namespace game {

// Whether this is a development build (one compiled without NDEBUG): the developer screen and the
// debug start of the level exist only there. Tests may pretend either way.
class DevelopmentBuild {
  public:
    static bool IsOn();
    // An empty value goes back to what the build is.
    static void OverrideForTests(std::optional<bool> on);
};

}  // namespace game
