/*
 * Prices a delivered job and decides whether its points earn the next licence, reading the options
 * and licences but changing neither; the whole points total from Compute is what Of takes as
 * jobXP.
 */
#include "game/jobs/JobResults.h"

#include "game/data/GameOptions.h"
#include "game/data/LicenseSpecs.h"

namespace game {

namespace {

// A bonus that is switched off adds exactly 0, so the sums need no cases of their own; 1000 at 15
// percent gives 150.
float Percent(float value, int percent, bool on) {
    return on ? value * static_cast<float>(percent) / 100.0f : 0.0f;
}

}  // namespace

JobResults JobResults::Compute(float payment, float pointsXP, const JobBonusSwitches& s,
                               const GameOptions& o) {
    JobResults r;
    r.basicPay = payment;
    r.puntualityPay = Percent(payment, o.inGameTimeBonus, s.puntuality);
    r.safePay = Percent(payment, o.inGameSafeBonus, s.safe);
    r.respectPay = Percent(payment, o.inGameRespectBonus, s.respect);
    r.basicXP = pointsXP;
    r.puntualityXP = Percent(pointsXP, o.inGameTimeBonus, s.puntuality);
    r.safeXP = Percent(pointsXP, o.inGameSafeBonus, s.safe);
    r.respectXP = Percent(pointsXP, o.inGameRespectBonus, s.respect);
    r.perfectLoadXP = Percent(pointsXP, o.inGamePerfectLoad, s.perfectLoad);
    r.perfectUnloadXP = Percent(pointsXP, o.inGamePerfectUnload, s.perfectUnload);
    // Bonuses do not compound: 1000 with 10 and 5 percent on makes 1000 + 100 + 50 = 1150. Only
    // the sum is cut to a whole number, so fractions of several lines can still make up a unit.
    const float money = ((r.basicPay + r.puntualityPay) + r.safePay) + r.respectPay;
    const float xp =
        ((((r.basicXP + r.puntualityXP) + r.safeXP) + r.respectXP) + r.perfectLoadXP) + r.perfectUnloadXP;
    r.totalMoney = static_cast<int>(money);
    r.totalXP = static_cast<int>(xp);
    return r;
}

LicensePromotion LicensePromotion::Of(LicenseSpecs* held, int xpBefore, int jobXP) {
    LicensePromotion p;
    p.license = held;
    if (!held) return p;
    // One step at most, and meeting the threshold exactly is enough: 900 points plus 100 from the
    // job reach a licence at 1000.
    LicenseSpecs* next = held->nextLicense.get();
    if (!next) {
        p.isLastLicense = true;
    } else if (xpBefore + jobXP >= next->requieredPoints) {
        p.nextLicenseReached = true;
        p.license = next;
    }
    return p;
}

}  // namespace game
