#pragma once

#include "engine/core/Core.h"

namespace game {

// A wayside cross that wakes after midnight in the rain, and the pale figure that drifts along the
// road at the same hours.
class NightApparitionsBuilder {
  public:
    static void Build(engine::Transform* parent, const engine::Vector3& crossAt,
                      const engine::Vector3& ghostFrom);
};

}  // namespace game
