#include "game/jobs/JobPricing.h"

#include "engine/math/Rounding.h"
#include "game/data/GameOptions.h"

namespace game {

JobPrice JobPricing::Price(const JobPriceTerms& terms, const JobPriceDraws& draws,
                           const GameOptions& options) {
    JobPrice price;
    // Road distance by the map's own scale, the one the GPS, the odometer and the current-job panel
    // use, so an offer's kilometres are the ones the player drives.
    float distance = terms.mapDistance / 1000.0f * static_cast<float>(options.rutaScale);
    float perDistance = draws.pricePerKm;
    if (terms.unit == DistanceUnit::Miles) {
        distance = static_cast<float>(distance * kKmToMiles);
        perDistance = static_cast<float>(perDistance * kPerKmToPerMile);
    }
    price.distance = static_cast<int>(distance);

    const float cut = static_cast<float>(100 - draws.timePayPercent) / 100.0f * perDistance;
    price.paymentXkm = static_cast<float>(engine::RoundHalfEven(static_cast<double>(cut), 2));
    // Lent equipment costs its share after the rounding: company jobs may keep more decimals.
    int penalty = 0;
    if (!terms.ownTruck) penalty += options.penaltyNoTruckPercentage;
    if (terms.hasTrailer && !terms.ownTrailer) penalty += options.penaltyNoTrailerPercentage;
    if (penalty != 0) price.paymentXkm = price.paymentXkm * static_cast<float>(100 - penalty) / 100.0f;

    float minutes = static_cast<float>(draws.timePayPercent + 100) / 100.0f;
    minutes *= static_cast<float>(price.distance);
    minutes *= options.secXkm;
    minutes /= 60.0f;
    price.timeInMinutes = static_cast<int>(minutes);
    price.shortJob = price.timeInMinutes <= 5;
    if (price.shortJob) price.timeInMinutes = draws.shortJobMinutes;

    price.payment = static_cast<int>(price.paymentXkm * static_cast<float>(price.distance));
    price.xp =
        options.kmNeededToGetNextLicense == 0
            ? 0.0f
            : static_cast<float>(price.distance * terms.pointsToAward / options.kmNeededToGetNextLicense);
    return price;
}

}  // namespace game
