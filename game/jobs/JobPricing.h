#pragma once

#include "game/core/GameplaySettings.h"

namespace game {

class GameOptions;

// The random draws a job's price is made from, in the order they are drawn.
struct JobPriceDraws {
    int timePayPercent = 0;   // %, in [0, maxTimePaymentModPercentage): cuts the pay, adds time
    float pricePerKm = 0;     // money units per km, in the job licence's range
    int shortJobMinutes = 6;  // min, 5 to 7: the time limit of a job computed at 5 min or less
};

// What a job is worth: the numbers of an offer.
struct JobPrice {
    int distance = 0;       // km of job, whole (miles in miles)
    float paymentXkm = 0;   // money units per km (per mile in miles)
    int timeInMinutes = 0;  // min of time limit
    int payment = 0;        // whole money units
    float xp = 0;           // experience points, a whole number
    // The computed time was 5 min or less, so `timeInMinutes` is the short-job draw.
    bool shortJob = false;
};

// Everything about the job besides the draws.
struct JobPriceTerms {
    float mapDistance = 0;    // m of map between the two places
    int pointsToAward = 0;    // experience factor of the job's licence
    bool hasTrailer = false;  // the job uses a trailer
    bool ownTruck = false;    // the truck is the player's
    bool ownTrailer = false;  // the trailer is the player's
    DistanceUnit unit = DistanceUnit::Kilometers;
};

// Prices a job offer: pay per distance cut by the draw and by lent equipment, total pay, time limit
// and experience, all from the road distance the map scale gives.
class JobPricing {
  public:
    static constexpr double kKmToMiles = 0.621371;
    static constexpr double kPerKmToPerMile = 1.60934;

    static JobPrice Price(const JobPriceTerms& terms, const JobPriceDraws& draws, const GameOptions& options);
};

}  // namespace game
