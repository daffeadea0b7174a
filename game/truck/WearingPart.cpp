#include "game/truck/WearingPart.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/truck/PartCurves.h"

namespace game {

void WearingPart::SetHealth(float value) {
    health = engine::Mathf::Clamp(value, 0.0f, 100.0f);
}

float WearingPart::WearFactor(int graph, float x) const {
    if (graph < 0 || graph >= static_cast<int>(damageableGraph.size())) return 1.0f;
    return PartCurves::Factor(damageableGraph[static_cast<size_t>(graph)].curve, x);
}

float WearingPart::UsedLifeHealth(float used, float limit) {
    const float t = limit == 0.0f ? 0.0f : engine::Mathf::Clamp01((used - limit) / (0.0f - limit));
    return std::max(t, 0.0f) * 100.0f + 0.0f;
}

void WearingPart::ArmRandomFailure() {
    timeToNextFailure = kNoFailurePending;
    // A part kept at three quarters of its life or better does not fail at random: a new or lent
    // rig, or one just serviced, breaks down only from wear, abuse or crashes.
    if (health >= kNoRandomFailureHealth) return;
    // One chance in N, N growing with the health.
    const int chances = static_cast<int>(engine::Mathf::Clamp(health * 20.0f, 40.0f, 500.0f));
    if (engine::Random::Range(0, chances) == 5) {
        timeToNextFailure = static_cast<float>(engine::Random::Range(20, 180));
    }
}

bool WearingPart::StepFailureCountdown(float dt, bool failuresLoaded) {
    if (!(timeToNextFailure < kNoFailurePending) || health <= 0.0f || !failuresLoaded) return false;
    timeToNextFailure -= dt;
    if (timeToNextFailure > 0.0f) return false;
    timeToNextFailure = kNoFailurePending;
    return true;
}

int WearingPart::DrawFailureDamage() {
    return engine::Random::Range(40, 120);
}

}  // namespace game
