#include "game/dealer/MenuTyreInflation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/truck/Wheel.h"

namespace game {

int MenuTyreInflation::WholePsi(float pressure) {
    if (!std::isfinite(pressure) || pressure <= 0) return 0;
    return static_cast<int>(std::min(std::trunc(pressure), 1.0e6f));
}

void MenuTyreInflation::Start(Wheel& wheel, float pressure) {
    OnTyreAirStartChange.Invoke(wheel);
    // A tyre kept as a pressure gets the volume of that pressure: the reading follows the volume,
    // and an inflation that only moved the volume would never reach its target.
    if (!wheel.hasMigredFromPressureToVolume) {
        wheel.airVolume = wheel.airPressure / (kMenuTemperature * kPsiPerUnit);
        wheel.hasMigredFromPressureToVolume = true;
    }
    wheel.airPressure = PressureOf(wheel.airVolume);
    steps_ = 0;
    if (!std::isfinite(pressure) || wheel.airPressure == pressure) {
        OnTyreAirStopChange.Invoke(wheel);
        return;
    }
    wheel_ = &wheel;
    target_ = pressure;
    up_ = wheel.airPressure < pressure;
    lastVolume_ = wheel.airVolume;
}

bool MenuTyreInflation::Step(float dt) {
    Wheel* wheel = wheel_;
    if (!wheel) return false;
    wheel->airPressure = PressureOf(wheel->airVolume);
    const bool reached = up_ ? wheel->airPressure >= target_ : wheel->airPressure <= target_;
    if (reached || ++steps_ > kMaxSteps) {
        if (!reached)
            engine::Log::Warningf("[MenuTyreInflation] The tyre did not reach {} PSI; the inflation stops.",
                                  target_);
        // Back to the air of the last reading short of the target.
        wheel->airVolume = lastVolume_;
        wheel->airPressure = PressureOf(lastVolume_);
        OnTyreAirChange.Invoke(*wheel, true);
        Finish();
        return false;
    }
    // Measured at the menu's temperature, as the reading is: the target volume is the current one.
    lastVolume_ = wheel->airPressure / (kPsiPerUnit * kMenuTemperature);
    const float goal = lastVolume_ + (up_ ? kStepAhead : -kStepAhead);
    const float most = kUnitsPerSecond * std::max(dt, 0.0f);
    wheel->airVolume = std::abs(goal - wheel->airVolume) <= most
                           ? goal
                           : wheel->airVolume + (goal > wheel->airVolume ? most : -most);
    wheel->airVolume = std::max(wheel->airVolume, 0.0f);
    OnTyreAirChange.Invoke(*wheel, true);
    return true;
}

void MenuTyreInflation::Stop() {
    if (wheel_) wheel_->airPressure = PressureOf(wheel_->airVolume);
    Finish();
}

void MenuTyreInflation::Abandon() {
    if (!wheel_) return;
    wheel_ = nullptr;
    // The listeners only hear that the air stopped; the tyre they are told of is a blank one.
    Wheel gone;
    OnTyreAirStopChange.Invoke(gone);
}

void MenuTyreInflation::Finish() {
    Wheel* wheel = wheel_;
    wheel_ = nullptr;
    if (wheel) OnTyreAirStopChange.Invoke(*wheel);
}

}  // namespace game
