#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class AmountBar;

// A row of a diagnosis: a title, an optional subtitle and icon, a primary and an optional secondary
// bar and a value label. The bars stay hidden until something fills them; with a gradient set they
// recolour themselves from their own gradients as they fill.
class BarComponentUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<AmountBar> primaryBar;
    engine::Ref<AmountBar> secondaryBar;   // may be absent
    engine::Ref<engine::Text> currentValue;  // may be absent
    engine::Ref<engine::Text> subtitle;      // may be absent
    engine::Ref<engine::Image> icon;         // may be absent
    std::optional<engine::Gradient> gradientColor;

    void Awake() override;
    void SetData(const std::string& titleText, std::shared_ptr<engine::Sprite> iconSprite = nullptr,
                 const std::string& subtitleText = {}, std::optional<engine::Color> color = std::nullopt);
    // Fills with current / max and writes "{current} {unit}" with the current value whole.
    void SetPrimaryBarCurrentMax(float current, float max, const std::string& unit, bool useAlternativeGradient = false);
    void SetPrimaryBarPercentage(float percentage, bool useAlternativeGradient = false);
    void SetSecondaryBarCurrentMax(float current, float max, const std::string& unit,
                                   bool useAlternativeGradient = false);
    void SetSecondaryBarPercentage(float percentage, bool useAlternativeGradient = false);
    // "{value}%", the value whole.
    void SetCurrentValue(float value);

    // A value as the row writes it: the nearest whole number, halves away from zero.
    static std::string Whole(float value);

  private:
    void FillCurrentMax(AmountBar* bar, float current, float max, const std::string& unit, bool alternative);
    void FillPercentage(AmountBar* bar, float percentage, bool alternative);
};

}  // namespace game
