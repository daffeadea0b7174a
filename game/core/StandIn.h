#pragma once

#include <string_view>

namespace game {

// What a stand-in for a subsystem not built yet says where the real class would act: one line,
// "[Who] not built yet: what", the first time in the run, so that a missing behaviour shows in
// the log without filling it every frame.
class StandIn {
  public:
    static void NotBuiltYet(std::string_view who, std::string_view what);
    // Lets every line be logged again (tests that check them).
    static void ForgetLoggedLines();
};

}  // namespace game
