/*
 * Gives the picture its sprite and the label its text in one call, skipping whichever reference is
 * unset.
 */
#include "game/ui/widgets/ImageTextComponentUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ImageTextComponentUI::Setup(std::shared_ptr<engine::Sprite> sprite, const std::string& value) {
    if (engine::Image* picture = image.get()) picture->SetSprite(std::move(sprite));
    if (engine::Text* label = text.get()) label->SetText(value);
}

}  // namespace game
