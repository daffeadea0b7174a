#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/ui/framework/Window.h"
#include "game/workshop/PartFigures.h"
#include "game/workshop/PartIconLoads.h"
#include "game/workshop/WindowPartBuy.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UIPartSpecs;
class WindowPartInspect;

// The last step of buying a part: the part's name, its big icon over its figures (as the inspection
// shows them), the question with the price, and Yes and No. Yes buys when the player can pay (else it
// stays open); No runs the close action.
class WindowPartBuyConfirmation : public Window {
  public:
    engine::Ref<engine::Text> title, question;
    engine::Ref<engine::Transform> contentList;
    engine::Ref<UIPartSpecs> partSpecs;  // made anew at each Display
    PartFigures figures;                 // as shown, the part's names left to the title
    engine::Ref<engine::Button> btnYes, btnYesPremium, btnNo;
    int finalPrice = 0;            // whole money, or premium coins when `payWithPremium`
    bool payWithPremium = false;

    static WindowPartBuyConfirmation* Ensure();

    // `buy` does the purchase and answers whether it went through. An empty `questionText` asks
    // the usual "buy it?". The part's picture is `icon`, its drawn `symbol` while none ships.
    void Display(const std::string& heading, const PartFigures& shown, const AssetReferenceSprite& icon,
                 HudIcon symbol, int price, bool premium, const std::string& questionText,
                 std::function<bool()> buy);
    void OnClickYes();
    void NoAction();
    void OnDisable() override;
    // Called by a purchase as it goes through: once bought, the inspection window opens on the new
    // part (`show` fills it) instead of going back where the catalogue was opened from.
    static void ShowFitted(std::function<void(WindowPartInspect&)> show);

  private:
    PartIconLoads icons_;
    std::function<bool()> buy_;
    std::function<void()> afterBuy_;
    static inline engine::Ref<WindowPartBuyConfirmation> built_;
};

}  // namespace game
