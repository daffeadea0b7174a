#pragma once

namespace engine {

// Process-wide engine state: Reset() tears every scene, routine and clock down (tests call it
// between cases).
class Runtime {
  public:
    static void Reset();
};

}  // namespace engine
