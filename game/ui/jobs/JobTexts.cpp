/*
 * Turns numbers into the strings shown for jobs. The unit setting picks the unit word alone: no
 * number is converted here.
 */
#include "game/ui/jobs/JobTexts.h"

#include <fmt/format.h>

#include "game/core/Settings.h"
#include "game/ui/framework/UIMoney.h"

namespace game {

bool JobTexts::InMiles() {
    const Settings* settings = Settings::Instance();
    // Kilometres when there is no Settings instance.
    return settings && settings->gameplay.distanceUnit == DistanceUnit::Miles;
}

std::string JobTexts::Whole(long long value) {
    return UIMoney::Grouped(value);
}

std::string JobTexts::Money(long long value) {
    return "$" + Whole(value);
}

std::string JobTexts::PerDistance(float value, bool overloadLine) {
    // 6.5 gives "$6.50 / km", always with two decimals.
    return fmt::format("${:.2f} {} {}", value, overloadLine ? "x" : "/", InMiles() ? "mi" : "km");
}

std::string JobTexts::Distance(long long value) {
    return Whole(value) + (InMiles() ? " mi" : " km");
}

}  // namespace game
