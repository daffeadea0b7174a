#pragma once

#include <optional>

#include "engine/core/Core.h"
#include "engine/math/Gradient.h"

namespace engine {
class Image;
}

namespace game {

// A filled picture whose fill (0..1) follows a value, optionally coloured from its gradient.
class AmountBar : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> barValue;
    engine::Gradient gradient;
    engine::Gradient gradientAlternative;
    float alpha = 1.0f;

    // `recolour`: take the colour of the bar's own gradient (or the alternative one) at the new fill.
    void SetAmount(float value, float max, bool useAlternativeGradient = false, bool recolour = false);
    void SetAmount(float percentage, bool useAlternativeGradient = false, bool recolour = false);
    void SetColor(const engine::Color& color);

  private:
    void Fill(float amount, bool useAlternativeGradient, bool recolour);
};

}  // namespace game
