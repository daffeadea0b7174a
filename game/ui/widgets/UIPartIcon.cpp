/*
 * Fits a sprite into its slot by anchors and switches between two backgrounds, turning one on and
 * the other off.
 */
#include "game/ui/widgets/UIPartIcon.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

namespace {

void Show(engine::Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

}  // namespace

// A null sprite counts as a symbol. The insets give a picture 0.05 to 0.95 of the slot and a
// symbol 0.18 to 0.82.
float UIPartIcon::InsetOf(const engine::Sprite* sprite) {
    return sprite && !HudIcons::IsSymbol(sprite) ? kPictureInset : kSymbolInset;
}

void UIPartIcon::SetPicture(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* shown = image.get();
    if (!shown) return;
    // Measured before the sprite is moved away below.
    const float inset = InsetOf(sprite.get());
    static_cast<engine::RectTransform*>(shown->transform())
        ->SetRect({inset, inset}, {1 - inset, 1 - inset}, {0, 0}, {0, 0});
    shown->SetSprite(std::move(sprite));
}

void UIPartIcon::SetBackgroundCircle() {
    Show(bgCircle.get(), true);
    Show(bgShadow.get(), false);
}

void UIPartIcon::SetBackgroundShadow() {
    Show(bgCircle.get(), false);
    Show(bgShadow.get(), true);
}

}  // namespace game
