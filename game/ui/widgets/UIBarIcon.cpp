#include "game/ui/widgets/UIBarIcon.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/AmountBar.h"

namespace game {

void UIBarIcon::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = image.get()) i->SetSprite(std::move(sprite));
}

void UIBarIcon::SetAmount(float current, float max) {
    if (AmountBar* bar = amountBar.get()) bar->SetAmount(current, max);
}

void UIBarIcon::SetAmount(float percentage) {
    if (AmountBar* bar = amountBar.get()) bar->SetAmount(percentage);
}

void UIBarIcon::SetColor(const engine::Color& color) {
    if (AmountBar* bar = amountBar.get()) bar->SetColor(color);
}

void UIBarIcon::SetWidth(float width) {
    auto* rect = static_cast<engine::RectTransform*>(transform());
    rect->SetSizeDelta({width, rect->sizeDelta().y});
}

void UIBarIcon::AddFloatEvent(FloatEvent* event) {
    if (!event) return;
    // The bar stays bound for as long as both live; a bar destroyed before its part reads as gone.
    engine::Ref<UIBarIcon> self(this);
    *event += [self](float value) {
        if (UIBarIcon* bar = self.get()) bar->UpdateBar(value);
    };
}

}  // namespace game
