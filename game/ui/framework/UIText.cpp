#include "game/ui/framework/UIText.h"

#include "game/ui/translator/Traductor.h"

namespace game {

std::string UIText(const char* id, const char* english) {
    std::string text = Traductor::Instance()->Translate(id);
    return text.empty() ? std::string(english) : text;
}

}  // namespace game
