#pragma once

namespace game {

// How gears are chosen: by the driver assist (`Auto`, `Secuential`) or by the player with a clutch (`H`).
enum class GearboxMode { Auto, Secuential, H };

}  // namespace game
