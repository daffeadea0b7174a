// What an offer pays, how long it allows and what experience it gives, for the player's own rig and
// for the company's, in kilometres and in miles.

#include <gtest/gtest.h>

#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"
#include "game/jobs/JobOfferTotals.h"
#include "game/jobs/JobPricing.h"

namespace game {
namespace {

void Tune(GameOptions& options) {
    options.rutaScale = 20;
    options.secXkm = 75;
    options.maxTimePaymentModPercentage = 30;
    options.kmNeededToGetNextLicense = 100;
    options.penaltyNoTruckPercentage = 25;
    options.penaltyNoTrailerPercentage = 15;
    options.maxOverloadPercentage = 10;
    options.menuMoneyBonus = 15;
    options.menuTimeBonus = 10;
    options.menuXPBonus = 25;
}

const GameOptions& Tuning() {
    static GameOptions options;
    static bool tuned = false;
    if (!tuned) Tune(options);
    tuned = true;
    return options;
}

struct PriceCase {
    const char* name;
    float mapDistance;  // m of map
    bool hasTrailer, ownTruck, ownTrailer;
    DistanceUnit unit;
    int drawPercent;
    float drawPrice;
    int pointsToAward;
    // Expected
    int distance;
    float paymentXkm;
    int minutes;
    int payment;
    float xp;
};

std::ostream& operator<<(std::ostream& out, const PriceCase& c) {
    return out << c.name;
}

class JobPricingTable : public ::testing::TestWithParam<PriceCase> {};

TEST_P(JobPricingTable, PaysTimesAndAwardsTheOffer) {
    const PriceCase& c = GetParam();
    JobPriceTerms terms;
    terms.mapDistance = c.mapDistance;
    terms.pointsToAward = c.pointsToAward;
    terms.hasTrailer = c.hasTrailer;
    terms.ownTruck = c.ownTruck;
    terms.ownTrailer = c.ownTrailer;
    terms.unit = c.unit;
    JobPriceDraws draws;
    draws.timePayPercent = c.drawPercent;
    draws.pricePerKm = c.drawPrice;
    draws.shortJobMinutes = 7;
    const JobPrice price = JobPricing::Price(terms, draws, Tuning());
    EXPECT_EQ(price.distance, c.distance);
    EXPECT_NEAR(price.paymentXkm, c.paymentXkm, 1e-4);
    EXPECT_EQ(price.timeInMinutes, c.minutes);
    EXPECT_EQ(price.payment, c.payment);
    EXPECT_FLOAT_EQ(price.xp, c.xp);
}

// 1380 m of map at scale 20 is 27.6 km: 27 whole km, or 17.15 -> 17 miles.
INSTANTIATE_TEST_SUITE_P(
    Offers, JobPricingTable,
    ::testing::Values(
        // Own truck and trailer, no cut: the drawn price, time factor 1 (27 x 75 / 60 = 33.75).
        PriceCase{"OwnRigKm", 1380, true, true, true, DistanceUnit::Kilometers, 0, 6.0f, 10, 27, 6.00f, 33,
                  162, 2},
        // The largest cut lengthens the time the same 29 %: 0.71 x 6.6 = 4.686 -> 4.69,
        // 1.29 x 27 x 75 / 60 = 43.5.
        PriceCase{"OwnRigLargestCut", 1380, true, true, true, DistanceUnit::Kilometers, 29, 6.6f, 10, 27,
                  4.69f, 43, 126, 2},
        // Company truck and trailer: both penalties after the rounding, 5.85 x 0.60 = 3.51.
        PriceCase{"CompanyRigKm", 1380, true, false, false, DistanceUnit::Kilometers, 10, 6.5f, 15, 27, 3.51f,
                  37, 94, 4},
        // Own truck, lent trailer: only the trailer's 15 %.
        PriceCase{"LentTrailerKm", 1380, true, true, false, DistanceUnit::Kilometers, 0, 8.0f, 10, 27, 6.80f,
                  33, 183, 2},
        // Lent truck without a trailer: only the truck's 25 %.
        PriceCase{"LentTruckAloneKm", 1380, false, false, false, DistanceUnit::Kilometers, 0, 8.0f, 10, 27,
                  6.00f, 33, 162, 2},
        // Own truck without a trailer: nothing cut.
        PriceCase{"OwnTruckAloneKm", 1380, false, true, false, DistanceUnit::Kilometers, 0, 8.0f, 10, 27,
                  8.00f, 33, 216, 2},
        // Miles: 17 miles, the price per mile 6 x 1.60934 = 9.656 -> 9.66, 17 x 75 / 60 = 21.25.
        PriceCase{"OwnRigMiles", 1380, true, true, true, DistanceUnit::Miles, 0, 6.0f, 10, 17, 9.66f, 21, 164,
                  1},
        // Company rig in miles: 9.66 x 0.60 = 5.796 per mile, 17 x 5.796 = 98.5.
        PriceCase{"CompanyRigMiles", 1380, true, false, false, DistanceUnit::Miles, 0, 6.0f, 10, 17, 5.796f,
                  21, 98, 1},
        // A long job: 4440 m -> 88 km, 88 x 30 / 100 = 26 points (truncated from 26.4).
        PriceCase{"LongJobMaster", 4440, true, true, true, DistanceUnit::Kilometers, 0, 14.0f, 30, 88, 14.0f,
                  110, 1232, 26},
        // 200 m -> 4 km -> 5 minutes: replaced by the short-job draw.
        PriceCase{"ShortJob", 200, true, true, true, DistanceUnit::Kilometers, 0, 6.0f, 10, 4, 6.0f, 7, 24,
                  0}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST(JobPricing, SixComputedMinutesAreKeptAndNoLicenceDivisorGivesNoExperience) {
    GameOptions options;
    Tune(options);
    options.kmNeededToGetNextLicense = 0;
    JobPriceTerms terms;
    terms.mapDistance = 240;  // 4.8 km -> 4 km; 4 x 1.2 x 75 / 60 = 6 exactly
    terms.pointsToAward = 10;
    terms.hasTrailer = true;
    terms.ownTruck = terms.ownTrailer = true;
    JobPriceDraws draws;
    draws.timePayPercent = 20;
    draws.pricePerKm = 6;
    draws.shortJobMinutes = 5;
    const JobPrice price = JobPricing::Price(terms, draws, options);
    EXPECT_EQ(price.timeInMinutes, 6);
    EXPECT_EQ(price.xp, 0);
}

JobMenuData Offer(int payment, float perKm, int minutes, float xp, int weight) {
    JobMenuData offer;
    offer.payment = payment;
    offer.paymentXkm = perKm;
    offer.timeInMinutes = minutes;
    offer.xp = xp;
    offer.loadWeight = weight;
    return offer;
}

TEST(JobOfferTotals, BoostsAddWholePayAndTimeButKeepThePerDistanceFraction) {
    const GameOptions& options = Tuning();
    Bonus bonus;
    bonus.boostJobPayment = bonus.boostJobTime = bonus.boostJobXP = true;
    const JobMenuData offer = Offer(1999, 7.33f, 9, 10, 24000);
    const JobOfferTotals totals = JobOfferTotals::For(offer, bonus, options);
    EXPECT_EQ(totals.boostPayment, 299);  // 1999 x 15 / 100 in whole numbers
    EXPECT_EQ(totals.totalPayment, 2298);
    EXPECT_NEAR(totals.totalPaymentXKm, 7.33f * 1.15f, 1e-4);
    EXPECT_EQ(totals.boostTime, 0);  // 9 x 10 / 100 = 0
    EXPECT_EQ(totals.totalTimeInMinutes, 9);
    EXPECT_EQ(totals.totalXP, 12);  // 10 + 2.5, truncated

    const JobOfferTotals plain = JobOfferTotals::For(offer, Bonus{}, options);
    EXPECT_EQ(plain.totalPayment, 1999);
    EXPECT_EQ(plain.totalTimeInMinutes, 9);
    EXPECT_EQ(plain.totalXP, 10);
}

TEST(JobOfferTotals, OverloadStaysInItsRangeAndIsPaidAsShown) {
    GameOptions options;
    Tune(options);
    const JobMenuData offer = Offer(1999, 7.5f, 30, 5, 24000);
    JobOfferTotals totals = JobOfferTotals::For(offer, Bonus{}, options);
    for (int press = 1; press <= 12; ++press)
        totals.SetOverload(offer, totals.overloadPercentage + 1, options);
    EXPECT_EQ(totals.overloadPercentage, 10);
    EXPECT_FLOAT_EQ(totals.addedWeight, 2400);
    EXPECT_FLOAT_EQ(totals.WeightShown(offer), 26400);
    // 1999 + 199.9 = 2198.9: shown and paid as 2199.
    EXPECT_EQ(totals.PaymentShown(offer), 2199);
    EXPECT_NEAR(totals.PaymentXKmShown(), 8.25f, 1e-4);
    totals.SetOverload(offer, -3, options);
    EXPECT_EQ(totals.overloadPercentage, 0);
    EXPECT_EQ(totals.PaymentShown(offer), 1999);

    // A tuning without overload allows none.
    options.maxOverloadPercentage = 0;
    totals.SetOverload(offer, 5, options);
    EXPECT_EQ(totals.overloadPercentage, 0);
    EXPECT_EQ(totals.addedWeight, 0);
}

}  // namespace
}  // namespace game
