#pragma once

#include <algorithm>

// The bounds of the wear the vehicle generator gives a used or a company-lent vehicle: the generator
// draws within them, and the catalogue check refuses lives that their worst case would use up.
// Hours are hours of use on the odometer's clock (odometer km ÷ 80), kilometres odometer km.

namespace game {

struct GeneratedWear {
    static constexpr int kReferenceYear = 2025;             // the model year a used vehicle's age counts from
    static constexpr int kMinYearlyKm = 25000;              // km a year, drawn from here...
    static constexpr int kMaxYearlyKm = 45000;              // ...up to this, never drawn
    static constexpr float kUsedEngineHoursPerHour = 1.2f;  // engine hours per odometer hour: it idles too
    static constexpr double kRenewedEngineOdometer = 800000;  // km from which an engine may be renewed
    // Hours of a renewed engine, and of every engine the company lends.
    static constexpr float kRebuiltEngineMinHours = 100.0f;
    static constexpr float kRebuiltEngineMaxHours = 2500.0f;
    // Largest share of their life that parts have run.
    static constexpr float kUsedShare = 1.2f;  // used oils, air filter, clutch: they may be spent
    // Used water pump, radiator, alternator and compressor: below a radiator's 70 % it leaks.
    static constexpr float kUsedAccessoriesShare = 0.25f;
    // A used truck's suspension setting lies within this of stock (0.5 on 0..1): further, the drive
    // axles of the heaviest truck set low and high lose their grip and it cannot pull away.
    static constexpr float kUsedAxleHeightSpread = 0.2f;
    static constexpr int kUsedTyreMaxKms = 80000;     // km, never drawn
    static constexpr int kCompanyTyreMaxKms = 20000;  // km, never drawn

    // km on the odometer of the oldest used truck of a model first built in `minYearModel`.
    static double MaxOdometer(int minYearModel) {
        return double(std::max(0, kReferenceYear - minYearModel)) * double(kMaxYearlyKm - 1);
    }
};

}  // namespace game
