#pragma once

namespace game {

// The truck's developer probes, switched on by hand on a test truck: the brake-distance probe and
// the rear suspension's load print.
struct VehicleTest {
    bool testingBrakes = false;
    bool testingSuspensionForce = false;

    bool TestingBrakes() const { return testingBrakes; }
    bool TestingSuspensionForce() const { return testingSuspensionForce; }
};

}  // namespace game
