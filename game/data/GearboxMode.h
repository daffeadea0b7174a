#pragma once

#include <array>
#include <string_view>

namespace game {

// How gears are chosen: by the driver assist (`Auto`, `Secuential`) or by the player with a clutch (`H`).
enum class GearboxMode { Auto, Secuential, H };
inline constexpr std::array<std::string_view, 3> kGearboxModeNames{"Auto", "Secuential", "H"};

}  // namespace game
