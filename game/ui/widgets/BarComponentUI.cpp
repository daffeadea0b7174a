#include "game/ui/widgets/BarComponentUI.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/AmountBar.h"

namespace game {

namespace {

void Show(engine::Component* part, bool on) {
    if (part) part->gameObject()->SetActive(on);
}

}  // namespace

std::string BarComponentUI::Whole(float value) {
    return std::to_string(std::lround(value));
}

void BarComponentUI::Awake() {
    Show(primaryBar.get(), false);
    Show(secondaryBar.get(), false);
}

void BarComponentUI::SetData(const std::string& titleText, std::shared_ptr<engine::Sprite> iconSprite,
                             const std::string& subtitleText, std::optional<engine::Color> color) {
    Show(primaryBar.get(), true);
    if (engine::Text* label = title.get()) label->SetText(titleText);
    if (engine::Text* label = subtitle.get()) {
        Show(label, !subtitleText.empty());
        label->SetText(subtitleText);
    }
    if (engine::Image* picture = icon.get()) {
        Show(picture, iconSprite != nullptr);
        picture->SetSprite(std::move(iconSprite));
    }
    if (color)
        if (AmountBar* bar = primaryBar.get()) bar->SetColor(*color);
}

void BarComponentUI::FillCurrentMax(AmountBar* bar, float current, float max, const std::string& unit,
                                    bool alternative) {
    if (!bar) return;
    Show(bar, true);
    bar->SetAmount(current, max, alternative, gradientColor.has_value());
    if (engine::Text* label = currentValue.get()) label->SetText(Whole(current) + " " + unit);
}

void BarComponentUI::FillPercentage(AmountBar* bar, float percentage, bool alternative) {
    if (!bar) return;
    Show(bar, true);
    bar->SetAmount(percentage, alternative, gradientColor.has_value());
}

void BarComponentUI::SetPrimaryBarCurrentMax(float current, float max, const std::string& unit,
                                             bool useAlternativeGradient) {
    FillCurrentMax(primaryBar.get(), current, max, unit, useAlternativeGradient);
}

void BarComponentUI::SetPrimaryBarPercentage(float percentage, bool useAlternativeGradient) {
    FillPercentage(primaryBar.get(), percentage, useAlternativeGradient);
}

void BarComponentUI::SetSecondaryBarCurrentMax(float current, float max, const std::string& unit,
                                               bool useAlternativeGradient) {
    FillCurrentMax(secondaryBar.get(), current, max, unit, useAlternativeGradient);
}

void BarComponentUI::SetSecondaryBarPercentage(float percentage, bool useAlternativeGradient) {
    FillPercentage(secondaryBar.get(), percentage, useAlternativeGradient);
}

void BarComponentUI::SetCurrentValue(float value) {
    if (engine::Text* label = currentValue.get()) label->SetText(Whole(value) + "%");
}

}  // namespace game
