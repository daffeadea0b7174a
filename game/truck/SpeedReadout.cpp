/*
 * Samples the body's speed on a countdown; the clamp precedes the unit change, so mph ends near
 * 185.8.
 */
#include "game/truck/SpeedReadout.h"

#include "engine/math/Mathf.h"

namespace game {

void SpeedReadout::Update(float dt, float kmhRigidbody) {
    refreshTimer_ -= dt;
    if (refreshTimer_ > 0.0f) return;
    refreshTimer_ = kRefreshInterval;
    const float kmh = engine::Mathf::Clamp(kmhRigidbody, 0.0f, 299.0f);
    speed = useMiles ? kmh * kMilesPerKm : kmh;
}

}  // namespace game
