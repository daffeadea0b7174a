#pragma once

#include "engine/core/Event.h"

namespace game {

// A displayed value (health, level, leak, price) raised to the part bars every physics step.
using FloatEvent = engine::Event<float>;

}  // namespace game
