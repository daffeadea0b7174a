#pragma once

// The wear record of one mechanical component and the rules every owning part applies to it.
//
// Owners keep their records in a fixed index order (code addresses them by index):
//   Engine        0 oil, 1 air filter, 2 piston rings, 3 sump, 4 radiator, 5 alternator,
//                 6 cooling fan, 7 water pump, 8 connecting rods, 9 air compressor
//   GearBox       0 gearbox, 1 gearbox oil
//   Differential  0 differential, 1 differential oil
//   Clutch, Battery: a single record.
//
// Hours components keep a use counter (model hours) in their owner and derive the health from it
// against a useful-life limit; the sump, the cooling fan and the battery hold their health directly.
// One model hour passes every 3600 * 6400 / mapScale seconds of use (HoursOfUse); a generated
// vehicle's history converts to model hours by the same 6400 (GameOptions::kUseHoursPerModelHour).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "game/data/GameOptions.h"

namespace game {

class DeformableMesh;

// A named wear curve: maps an operating value (oil health, pressure, temperature, rpm...) to a
// multiplier of the wear rate. Which curve an owner reads, and on what, is the owner's business.
struct WearingGraph {
    std::string name;
    engine::AnimationCurve curve;
};

class WearingPart {
  public:
    // `timeToNextFailure` at this value means no failure is pending.
    static constexpr float kNoFailurePending = 36000.0f;
    static constexpr float kNoRandomFailureHealth = 75.0f;  // %, at or above it no random failure arms

    std::string name;
    int index = 0;
    int usefulLife = 0;  // starts; the battery copies it from its data asset
    engine::Ref<DeformableMesh> parentMesh;
    float health = 100.0f;  // percent, 0..100
    float cachedMeshDeformation = 0.0f;
    float minHealthToWork = 0.0f;                 // percent
    float timeToNextFailure = kNoFailurePending;  // s
    std::vector<WearingGraph> damageableGraph;

    void SetHealth(float value);

    // Wear curve `graph` at x as a rate multiplier: 1 when the record has no such curve or the curve
    // has no keys, so an unshaped record neither stops nor speeds up wear.
    float WearFactor(int graph, float x) const;

    // Health of a counter against its limit: 100 at 0, falling linearly to 0 at limit / 80 and
    // staying there; a limit of 0 gives 0.
    static float HoursHealth(float counter, float limit) { return UsedLifeHealth(counter * 80.0f, limit); }
    // The same rule on a use already in the limit's unit (the battery's starts).
    static float UsedLifeHealth(float used, float limit);
    void SetHoursHealth(float counter, float limit) { SetHealth(HoursHealth(counter, limit)); }
    // Counter growth that lowers the health by `percentage` points.
    static float HoursDamage(float limit, float percentage) { return limit / 80.0f * percentage / 100.0f; }
    // Model hours of `hours` of use on the odometer's clock (a generated history, a one-off cost such
    // as a gear change).
    static float UseHours(float hours) { return hours / GameOptions::kUseHoursPerModelHour; }
    // Model hours of `seconds` of use on a map of scale `mapScale`, times the wear factors.
    static float HoursOfUse(float seconds, int mapScale, float factor = 1.0f) {
        return factor *
               (seconds / 3600.0f / GameOptions::kUseHoursPerModelHour * static_cast<float>(mapScale));
    }

    // Random failure. Arm once per level start: nothing pending, then, for a part under
    // kNoRandomFailureHealth, rarely (the rarer the healthier) a countdown of 20 to 179 s.
    void ArmRandomFailure();
    // Runs a pending countdown while `failuresLoaded` and the health is above 0. True in the step it
    // fires (the countdown is disarmed again); the owner then applies DrawFailureDamage().
    bool StepFailureCountdown(float dt, bool failuresLoaded);
    // Damage of a fired failure: a whole percentage from 40 to 119.
    static int DrawFailureDamage();
};

}  // namespace game
