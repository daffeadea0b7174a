#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class AmountBar;
class Wheel;

// A row of a diagnosis: a title, an optional subtitle and icon, a primary and an optional secondary
// bar and a value label. The bars stay hidden until something fills them; with a gradient set they
// recolour themselves from their own gradients as they fill. A tyre's pressure row follows that
// tyre's air while a menu vehicle fills or lets it down.
class BarComponentUI : public engine::Behaviour {
  public:
    using TyreAirChange = engine::Event<Wheel&, bool>;
    static constexpr float kTyreFullScale = 170.0f;  // PSI at a full pressure bar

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
    // Whole PSI as a tyre's reading shows: cut towards zero, as a gauge that never reads more air
    // than there is.
    static int WholePsi(float pressure);

    // A source of tyre-air changes (a kind of menu vehicle's) that every enabled row follows.
    static void FollowTyreAir(TyreAirChange& source);
    // Shows the pressure of `wheel` (of `owner`, which may leave) and follows its air while enabled.
    void WatchTyre(Wheel* wheel, engine::Ref<engine::Behaviour> owner);
    void SetTyrePressure(float psi);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnTyreAirChange(Wheel& wheel);

    static inline std::vector<TyreAirChange*> tyreAirSources_;
    bool filled_ = false;  // something filled it already
    Wheel* watched_ = nullptr;
    engine::Ref<engine::Behaviour> watchedOwner_;
    std::vector<engine::EventHandle> tyreAirHandles_;

    void FillCurrentMax(AmountBar* bar, float current, float max, const std::string& unit, bool alternative);
    void FillPercentage(AmountBar* bar, float percentage, bool alternative);
};

}  // namespace game
