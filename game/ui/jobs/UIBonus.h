#pragma once

#include <array>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/data/AdPlacementType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One bonus of the bonus panel: its button, the mark shown while the bonus is active, its
// background and label, and the ad placement that grants it.
class UIButtonBonus : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> activeMark;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> text;
    AdPlacementType rewardType = AdPlacementType::Bonus_DiscountFuel;

    void Start() override;
    void SetColor(const engine::Color& color);
    // "-" and the percentage for a discount, "+" for a job boost.
    void SetLabel();
};

// The main menu's bonus panel: eight bonuses, each granted after a rewarded ad watched to the end
// (five one-time discounts and three boosts of the job), stored in the profile's bonus record.
class UIBonus : public engine::Behaviour {
  public:
    engine::Color activeBonusColor{0.20f, 0.55f, 0.30f, 0.95f};
    engine::Color inactiveBonusColor{0.145f, 0.160f, 0.192f, 0.96f};
    engine::Ref<UIButtonBonus> bonusJobPayment, bonusJobXP, bonusJobTime, bonusFuel, bonusPeaje, bonusTaller,
        bonusTow, bonusShop;
    engine::Ref<engine::Button> driveButton;
    engine::Ref<engine::GameObject> panel;

    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;

    // Builds the panel under `parent` (a canvas of the menu); hidden until opened.
    static UIBonus* Create(engine::Transform* parent);
    // The panel made last, while it exists: the menu's presses read it instead of searching.
    static UIBonus* Existing() { return current_.get(); }

    void OnEnable() override;
    void OnDisable() override;

    void Open(bool showDriveButton);
    void Close();
    void UpdateUI();
    void SetButtonStatus(UIButtonBonus* button, bool activated);
    void OnClickButton(UIButtonBonus* pressedButton);
    void ConfirmStartAdReward(AdPlacementType type);
    void GrantReward(AdPlacementType type);
    // The offer text id of a placement.
    static const char* OfferTextId(AdPlacementType type);

  private:
    static inline engine::Ref<UIBonus> current_;
    std::array<UIButtonBonus*, 8> Buttons() const;
    void Bind(bool on);
};

}  // namespace game
