#pragma once

namespace game {

// A PID controller; the traffic's steering and speed follow their targets with it.
struct PID {
    float pFactor = 0;
    float iFactor = 0;
    float dFactor = 0;
    float integral = 0;
    float lastError = 0;

    PID() = default;
    PID(float p, float i, float d) : pFactor(p), iFactor(i), dFactor(d) {}

    // The output for this step. A step of no time (a paused game) adds nothing to the integral and
    // has no derivative, instead of dividing by zero.
    float Update(float setpoint, float actual, float timeFrame);
};

}  // namespace game
