#pragma once

#include <string>

namespace game {

// The trip computer's figures in the player's units for the telemetry panel. Consumption in imperial
// units is US gallons per 100 miles (the figure truckers compare), never litres relabelled.
namespace TripUnits {

constexpr double kMilesPerKm = 0.621371;
constexpr double kGalPer100MiPerLPer100Km = 0.425144;  // US gal/100 mi for 1 l/100 km
constexpr double kMpgTimesLPer100Km = 235.215;         // mpg (US) × l/100 km

struct Reading {
    double value = 0.0;
    std::string unit;
};

// Litres per 100 km as shown: "l/100 km", or "gal/100 mi" in miles.
inline Reading Consumption(double litresPer100Km, bool miles) {
    if (!miles) return {litresPer100Km, "l/100 km"};
    return {litresPer100Km * kGalPer100MiPerLPer100Km, "gal/100 mi"};
}

// Miles per US gallon, 0 while there is no average yet.
inline double MilesPerGallon(double litresPer100Km) {
    return litresPer100Km > 0.0 ? kMpgTimesLPer100Km / litresPer100Km : 0.0;
}

// A distance in km or miles; the "no reading" figure 9999 stays as it is.
inline Reading Distance(double km, bool miles, double noReading = 9999.0) {
    if (!miles) return {km, "km"};
    return {km == noReading ? km : km * kMilesPerKm, "mi"};
}

}  // namespace TripUnits

}  // namespace game
