#pragma once

#include "engine/core/Core.h"

namespace game {

// Marks the trailer's kingpin collider, the only collider the fifth-wheel trigger couples with.
class CheckScriptPerno : public engine::Behaviour {};

}  // namespace game
