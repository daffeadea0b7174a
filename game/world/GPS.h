#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the navigator is built: the in-cab GPS among the truck's children; the truck
// only stores it.
class GPS : public engine::Behaviour {};

}  // namespace game
