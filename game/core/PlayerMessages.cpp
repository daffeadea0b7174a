/*
 * Hands each message or text lookup to the registered port, and without one falls back at once to
 * the log or the text id, so callers need no check of their own.
 */
#include "game/core/PlayerMessages.h"

#include "engine/core/Log.h"

namespace game {

std::string PlayerMessages::Translate(std::string_view textId) {
    return port_ ? port_->Translate(textId) : std::string(textId);
}

std::string PlayerMessages::TranslateOr(std::string_view textId, std::string_view english) {
    std::string text = Translate(textId);
    // An empty answer and the id handed back both count as missing, so without a port the result
    // is `english`.
    return text.empty() || text == textId ? std::string(english) : text;
}

void PlayerMessages::ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon,
                                     float scale) {
    if (port_) {
        port_->ShowLiveMessage(textId, seconds, icon, scale);
        return;
    }
    engine::Log::Infof("[PlayerMessages] {}", textId);
}

void PlayerMessages::ShowMessageBox(const std::string& title, const std::string& text) {
    if (port_) {
        port_->ShowMessageBox(title, text);
        return;
    }
    engine::Log::Info("[PlayerMessages] " + title + (title.empty() ? "" : ": ") + text);
}

}  // namespace game
