#pragma once

#include <string>

namespace game {

// The online services' start on this machine: every service has a local back end (the ad service,
// the saved-games folder, the analytics file, remote configuration from its address or cache),
// so starting them only records the environment and cannot fail for want of a network.
class OnlineServices {
  public:
    static void Initialize(const std::string& environmentName);
    static const std::string& state() { return state_; }
    static const std::string& environment() { return environment_; }
    static bool initialized() { return state_ == "Initialized"; }
    // Back to before the start, for a new game in the same process.
    static void Reset();

  private:
    static inline std::string state_ = "Uninitialized";
    static inline std::string environment_;
};

}  // namespace game
