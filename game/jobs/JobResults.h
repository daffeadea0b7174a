#pragma once

namespace game {

struct CurrentJobSaveData;
class GameOptions;
class LicenseSpecs;

// The five end-of-job bonuses that apply, as the unload sequence found them in the job record.
struct JobBonusSwitches {
    bool puntuality = false;     // delivered within the time limit
    bool safe = false;           // no crash
    bool respect = false;        // no red light
    bool perfectLoad = false;    // perfect park at loading
    bool perfectUnload = false;  // perfect park at unloading
};

// The pay and experience of a delivered job, line by line, and the whole amounts the player gets.
// Lines are in money units and experience points; each bonus is its percentage of the basic value.
struct JobResults {
    float basicPay = 0, puntualityPay = 0, safePay = 0, respectPay = 0;
    float basicXP = 0, puntualityXP = 0, safeXP = 0, respectXP = 0, perfectLoadXP = 0, perfectUnloadXP = 0;
    // The sums cut toward zero: what is paid and what the screen shows as totals.
    int totalMoney = 0;
    int totalXP = 0;

    static JobResults Compute(float payment, float pointsXP, const JobBonusSwitches& switches,
                              const GameOptions& options);
};

// One step of licence promotion at the end of a job.
struct LicensePromotion {
    LicenseSpecs* license = nullptr;  // the licence held after the step
    bool nextLicenseReached = false;  // the job reached the next licence
    bool isLastLicense = false;       // the licence held before has no next one

    static LicensePromotion Of(LicenseSpecs* held, int xpBefore, int jobXP);
};

}  // namespace game
