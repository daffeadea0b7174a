#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the trailer subsystem is built: the fifth-wheel trigger among the truck's
// children; the truck only stores it.
class TriggerPlato : public engine::Behaviour {};

}  // namespace game
