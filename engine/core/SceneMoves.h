#pragma once

#include <cstdint>

namespace engine {

// Counts the objects moved from one scene to another so far: a per-step check of which scene each
// object is in needs to look only when this has changed.
class SceneMoves {
  public:
    static uint64_t count() { return count_; }
    static void Count() { ++count_; }

  private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
