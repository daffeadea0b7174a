#include "game/dealer/MenuTyreInflation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/dealer/MenuSound.h"
#include "game/truck/Wheel.h"

namespace game {

engine::Routine MenuTyreInflation::Run(Wheel& wheel, int pressure, Events events, bool& inflating,
                                       engine::Ref<MenuSound> sound) {
    inflating = true;
    MenuTyreInflation inflation(events);
    if (inflation.Start(wheel, static_cast<float>(pressure))) {
        if (MenuSound* pump = sound.get()) pump->StartCoroutine(pump->PlayTyreInflateSound(), "PlayTyreInflateSound");
        while (inflation.Step(engine::Time::fixedDeltaTime())) co_await engine::WaitForFixedUpdate();
    }
    inflating = false;
    inflation.Finish();
}

bool MenuTyreInflation::Start(Wheel& wheel, float pressure) {
    started_ = &wheel;
    wheel_ = nullptr;
    if (events_.start) events_.start->Invoke(wheel);
    // A tyre kept as a pressure gets the volume of that pressure: the reading follows the volume,
    // and an inflation that only moved the volume would never reach its target.
    if (!wheel.hasMigredFromPressureToVolume) {
        wheel.airVolume = wheel.airPressure / (kMenuTemperature * kPsiPerUnit);
        wheel.hasMigredFromPressureToVolume = true;
    }
    wheel.airPressure = PressureOf(wheel.airVolume);
    steps_ = 0;
    if (!std::isfinite(pressure) || wheel.airPressure == pressure) return false;
    wheel_ = &wheel;
    target_ = pressure;
    up_ = wheel.airPressure < pressure;
    lastVolume_ = wheel.airVolume;
    return true;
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
        if (events_.change) events_.change->Invoke(*wheel, true);
        wheel_ = nullptr;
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
    if (events_.change) events_.change->Invoke(*wheel, true);
    return true;
}

void MenuTyreInflation::Finish() {
    wheel_ = nullptr;
    Wheel* wheel = started_;
    started_ = nullptr;
    if (wheel && events_.stop) events_.stop->Invoke(*wheel);
}

}  // namespace game
