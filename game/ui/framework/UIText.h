#pragma once

#include <string>

namespace game {

// The text of `id` in the player's language, or `english` (the game's own English text) while no
// pack has it.
std::string UIText(const char* id, const char* english);

}  // namespace game
