/*
 * Keeps the running totals of one pour: Begin resets them, Pour adds litres and recomputes the
 * amount due, and TakeStepDebit hands out what was not yet taken.
 */
#include "game/workshop/FluidPour.h"

#include <algorithm>

#include "engine/math/Rounding.h"

namespace game {

void FluidPour::Begin(float startLitres, float capacity, float unitPrice, bool wholeUnits) {
    startLitres_ = startLitres;
    capacity_ = capacity;
    unitPrice_ = unitPrice;
    wholeUnits_ = wholeUnits;
    poured_ = 0.0f;
    owed_ = 0.0;
    debited_ = 0.0;
}

float FluidPour::Pour(float litres) {
    // A container already over its capacity gives a room of 0, never a negative bound for the
    // clamp.
    const float room = std::max(0.0f, capacity_ - startLitres_ - poured_);
    const float step = std::clamp(litres, 0.0f, room);
    poured_ += step;
    owed_ = static_cast<double>(poured_) * unitPrice_;
    return step;
}

double FluidPour::TakeStepDebit() {
    // The whole amount due so far, less what was already handed out: rounding never adds up.
    const double due = wholeUnits_ ? engine::RoundHalfEven(owed_, 0) : owed_;
    // In whole units at 1.5 per litre, the first litre hands out 2 and the second 3 - 2 = 1.
    const double step = due - debited_;
    debited_ = due;
    return step;
}

int FluidPour::DiscountedUnitPrice(int unitPrice, int bonusPercent) {
    return unitPrice - unitPrice * bonusPercent / 100;
}

float FluidPour::CounterStart(float litres) {
    return engine::RoundHalfEven(litres, 0);
}

}  // namespace game
