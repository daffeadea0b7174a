#pragma once

namespace game {

class Vehicle;

// Minimal form until the trip computer is built: it counts its one-second steps.
class OnboardComputer {
  public:
    int slowSteps = 0;

    void Setup(Vehicle&) {}
    void Process() {}
    void ProcessSlow() { ++slowSteps; }
};

}  // namespace game
