/*
 * Turns a value or a percentage into the image's fill and, when asked, takes its colour from a
 * gradient at that fill.
 */
#include "game/ui/widgets/AmountBar.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace game {

void AmountBar::SetAmount(float value, float max, bool useAlternativeGradient, bool recolour) {
    // A max of zero gives an empty bar instead of a division by zero.
    Fill(max != 0.0f ? value / max : 0.0f, useAlternativeGradient, recolour);
}

void AmountBar::SetAmount(float percentage, bool useAlternativeGradient, bool recolour) {
    Fill(percentage / 100.0f, useAlternativeGradient, recolour);
}

void AmountBar::Fill(float amount, bool useAlternativeGradient, bool recolour) {
    engine::Image* image = barValue.get();
    if (!image) return;
    image->SetFillAmount(amount);
    if (!recolour) return;
    // Evaluated at the fill the image reports after the set; `alpha` then replaces the gradient's
    // own.
    engine::Color c = (useAlternativeGradient ? gradientAlternative : gradient).Evaluate(image->fillAmount());
    c.a = alpha;
    image->SetColor(c);
}

void AmountBar::SetColor(const engine::Color& color) {
    if (engine::Image* image = barValue.get()) image->SetColor(color);
}

}  // namespace game
