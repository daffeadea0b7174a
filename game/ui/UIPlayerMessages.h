#pragma once

#include "game/core/PlayerMessages.h"

namespace game {

// The UI's side of the player messages: texts from the translator, live messages on the drive's
// message line, message boxes in the one-button modal.
class UIPlayerMessages : public PlayerMessages::Port {
  public:
    // Empty when no language pack has the text.
    std::string Translate(std::string_view textId) override;
    // A message without a text in the packs shows its id.
    void ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon, float scale) override;
    void ShowMessageBox(const std::string& title, const std::string& text) override;
};

}  // namespace game
