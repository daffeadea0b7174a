/*
 * Activates the panel when it is not active in the hierarchy, then fills both texts, skipping an
 * unset one.
 */
#include "game/ui/widgets/PanelWithTitle.h"

#include "engine/ui/Text.h"

namespace game {

void PanelWithTitle::Init(const std::string& titleText, const std::string& bodyText) {
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    if (engine::Text* label = title.get()) label->SetText(titleText);
    if (engine::Text* label = text.get()) label->SetText(bodyText);
}

}  // namespace game
