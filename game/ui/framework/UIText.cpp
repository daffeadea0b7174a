#include "game/ui/framework/UIText.h"

#include "game/ui/translator/LabelTexts.h"
#include "game/ui/translator/Traductor.h"

namespace game {

std::string UIText(const char* id, const char* english) {
    std::string text = Traductor::Instance()->Translate(id);
    if (!text.empty()) return text;
    // The id's own English text, so the label keeps the id and follows a pack that has it.
    LabelTexts::Remember(id, english);
    return english;
}

}  // namespace game
