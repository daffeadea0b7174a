#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the tipper body is built: the tipper of a rigid tipper truck, found on the
// object named "BateaVolcadora"; the truck only stores it.
class BateaVolcable : public engine::Behaviour {};

}  // namespace game
