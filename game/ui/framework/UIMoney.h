#pragma once

#include <string>

#include "engine/core/Core.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// A label showing the player's money ("$12,500") or premium money (two decimals), following every
// change of it; "-" while there is no player.
class UIMoney : public engine::Behaviour {
  public:
    std::string prefix;
    bool isPremiumMoney = false;
    engine::Ref<engine::Text> label;
    // Premium labels: the progress to the next whole coin in tenths, 0..10.
    engine::Ref<engine::Slider> sliderPremiumMoney;

    void Awake() override;
    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

    // Reads the balance from the profile.
    void Refresh();
    void ShowMoney(int money);
    void ShowPremium(float premium);

    // Whole units with digit grouping: 12500 -> "12,500".
    static std::string Grouped(long long value);
    // Two decimals with grouping: 1234.5 -> "1,234.50".
    static std::string GroupedTwoDecimals(double value);

  private:
    engine::EventHandle money_, premium_, profile_, initialized_;
};

}  // namespace game
