/*
 * Forwards the game core's message requests to the translator, the live message line and the modal
 * box.
 */
#include "game/ui/UIPlayerMessages.h"

#include "game/ui/framework/Modal.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/translator/Traductor.h"

namespace game {

std::string UIPlayerMessages::Translate(std::string_view textId) {
    return Traductor::Instance()->Translate(std::string(textId));
}

void UIPlayerMessages::ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon,
                                       float scale) {
    std::string text = Translate(textId);
    // Keeps an untranslated message visible: an unknown id such as "some_id" is shown as "some_id"
    // instead of a blank line.
    if (text.empty()) text = textId;
    LiveMessageManager::Instance()->Custom(text, seconds, icon, scale);
}

void UIPlayerMessages::ShowMessageBox(const std::string& title, const std::string& text) {
    Modal::Instance()->CartelAdvice(title, text);
}

}  // namespace game
