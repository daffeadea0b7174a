#pragma once

#include <string>

namespace game {

// Minimal form until the online services are built: initialising only records the environment.
class OnlineServices {
  public:
    static void Initialize(const std::string& environmentName) {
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
