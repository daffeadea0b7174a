#include "game/ui/widgets/UIPartIcon.h"

#include "engine/ui/Image.h"

namespace game {

namespace {

void Show(engine::Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

}  // namespace

void UIPartIcon::SetBackgroundCircle() {
    Show(bgCircle.get(), true);
    Show(bgShadow.get(), false);
}

void UIPartIcon::SetBackgroundShadow() {
    Show(bgCircle.get(), false);
    Show(bgShadow.get(), true);
}

}  // namespace game
