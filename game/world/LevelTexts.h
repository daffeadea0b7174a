#pragma once

#include <string>
#include <string_view>

#include "game/core/PlayerMessages.h"

namespace game {

// A text of the level in the player's language, or its English wording while the language packs
// do not carry it yet (the loading screen and the messages that send the player back to the menu
// must never be blank).
inline std::string LevelText(std::string_view textId, std::string_view english) {
    return PlayerMessages::TranslateOr(textId, english);
}

}  // namespace game
