#pragma once

#include <string>

#include "game/core/StandIn.h"

namespace game {

// Minimal form until the online services are built: initialising only records the environment.
class OnlineServices {
  public:
    static void Initialize(const std::string& environmentName) {
        StandIn::NotBuiltYet("OnlineServices", "nothing is connected");
        environment() = environmentName;
        state() = "Initialized";
    }
    static std::string& state() {
        static std::string value = "Uninitialized";
        return value;
    }
    static std::string& environment() {
        static std::string value;
        return value;
    }
};

}  // namespace game
