/*
 * Passes the sprite to the picture, or drops it when none is set.
 */
#include "game/ui/widgets/PartButton.h"

#include "engine/ui/Image.h"

namespace game {

void PartButton::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* picture = image.get()) picture->SetSprite(std::move(sprite));
}

}  // namespace game
