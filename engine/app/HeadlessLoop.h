#pragma once

#include "engine/app/AppOptions.h"

namespace engine {

// Runs the game without a window: a fixed frame time, a seeded random generator, and a fixed number
// of frames (or until the application quits). Tests and benchmarks rely on it repeating exactly.
class HeadlessLoop {
  public:
    static int Run(const AppOptions& options);
};

}  // namespace engine
