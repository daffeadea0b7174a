/*
 * Sums the proportional, integral and derivative terms, carrying state between calls.
 */
#include "game/core/PID.h"

namespace game {

float PID::Update(float setpoint, float actual, float timeFrame) {
    const float error = setpoint - actual;
    float derivative = 0;
    if (timeFrame > 0) {
        integral += error * timeFrame;
        derivative = (error - lastError) / timeFrame;
    }
    // Kept even when no time passed, ready for the next derivative.
    lastError = error;
    return pFactor * error + iFactor * integral + dFactor * derivative;
}

}  // namespace game
