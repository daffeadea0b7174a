/*
 * Fills the title, bars and value label of one row and keeps a tyre's reading up to date. Each
 * path that fills a bar marks the row as filled, shows the bar and hands the number to AmountBar,
 * so a late Awake does not hide it again. Tyre sources sit in one list shared by all rows:
 * OnEnable subscribes to each, OnDisable takes the subscriptions back, and a change of the watched
 * wheel ends in SetTyrePressure.
 */
#include "game/ui/widgets/BarComponentUI.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/truck/Wheel.h"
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

// Anything not finite or not above zero reads 0, and the cap keeps the cast within int. 32.9 gives
// 32 here, where Whole gives 33.
int BarComponentUI::WholePsi(float pressure) {
    if (!std::isfinite(pressure) || pressure <= 0) return 0;
    return static_cast<int>(std::min(std::trunc(pressure), 1.0e6f));
}

// Kept by address and added once, so a row never subscribes twice to a source. Nothing here
// removes one, so a source has to outlive the rows that follow it.
void BarComponentUI::FollowTyreAir(TyreAirChange& source) {
    if (std::find(tyreAirSources_.begin(), tyreAirSources_.end(), &source) == tyreAirSources_.end())
        tyreAirSources_.push_back(&source);
}

void BarComponentUI::OnEnable() {
    for (TyreAirChange* source : tyreAirSources_)
        tyreAirHandles_.push_back(*source += [this](Wheel& wheel, bool) { OnTyreAirChange(wheel); });
    // The air may have moved while the row was hidden.
    if (Wheel* wheel = watchedOwner_ ? watched_ : nullptr) SetTyrePressure(wheel->airPressure);
}

void BarComponentUI::OnDisable() {
    // Handle i belongs to source i, since OnEnable subscribes in list order and sources are only
    // appended. One added after this row was enabled has no handle yet and is passed over.
    for (size_t i = 0; i < tyreAirHandles_.size() && i < tyreAirSources_.size(); ++i)
        *tyreAirSources_[i] -= tyreAirHandles_[i];
    tyreAirHandles_.clear();
}

void BarComponentUI::WatchTyre(Wheel* wheel, engine::Ref<engine::Behaviour> owner) {
    // The wheel is a bare pointer, so it is kept only with a live owner, whose Ref is tested
    // before each use of the wheel. Nothing is written here: the reading comes with the next
    // OnEnable or air change.
    watched_ = owner ? wheel : nullptr;
    watchedOwner_ = watched_ ? owner : nullptr;
}

void BarComponentUI::OnTyreAirChange(Wheel& wheel) {
    if (watchedOwner_ && &wheel == watched_) SetTyrePressure(wheel.airPressure);
}

void BarComponentUI::SetTyrePressure(float psi) {
    if (AmountBar* bar = primaryBar.get()) {
        filled_ = true;
        Show(bar, true);
        // 85 PSI fills half of the 170 scale. `gradientColor` only switches recolouring on; the
        // colours come from the bar's alternative gradient.
        bar->SetAmount(psi, kTyreFullScale, true, gradientColor.has_value());
    }
    if (engine::Text* label = currentValue.get()) label->SetText(std::to_string(WholePsi(psi)) + " PSI");
}

void BarComponentUI::Awake() {
    // A row filled under a hidden parent wakes only when shown: it keeps what it was given.
    if (filled_) return;
    Show(primaryBar.get(), false);
    Show(secondaryBar.get(), false);
}

void BarComponentUI::SetData(const std::string& titleText, std::shared_ptr<engine::Sprite> iconSprite,
                             const std::string& subtitleText, std::optional<engine::Color> color) {
    filled_ = true;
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
    // With `gradientColor` set, the next fill replaces this colour.
    if (color)
        if (AmountBar* bar = primaryBar.get()) bar->SetColor(*color);
}

void BarComponentUI::FillCurrentMax(AmountBar* bar, float current, float max, const std::string& unit,
                                    bool alternative) {
    if (!bar) return;
    filled_ = true;
    Show(bar, true);
    bar->SetAmount(current, max, alternative, gradientColor.has_value());
    // Both bars write to this one label, so the last call wins. The number is not limited to max:
    // 120 of 100 still reads 120.
    if (engine::Text* label = currentValue.get()) label->SetText(Whole(current) + " " + unit);
}

void BarComponentUI::FillPercentage(AmountBar* bar, float percentage, bool alternative) {
    if (!bar) return;
    filled_ = true;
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
