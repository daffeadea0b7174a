#pragma once

namespace game {

// State of a lamp group.
enum class LightStatus { Off = 0, On, Reglamentary, Lo, Hi, TurnLeft, TurnRight, Beacon };

}  // namespace game
