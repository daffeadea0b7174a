#pragma once

namespace game {

// Whether a lit warning lamp sounds, and how: a steady buzz or a beep.
enum class AlarmType { None = 0, Continuous = 1, Intermittent = 2 };

}  // namespace game
