#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/services/GiftCoupon.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The coupon screen of the settings: the device's id, shown only on request so that it is not
// read over the player's shoulder, copied to the clipboard for support, and the check that grants
// the coupons published for this device.
class GiftCouponPanel : public Singleton<GiftCouponPanel> {
  public:
    static GiftCouponPanel* Create(engine::Transform* parent);

    // Opens with the id hidden, every label in the current language.
    void Open();
    void Close();
    bool IsOpen() const { return panel && panel->activeSelf(); }
    void OnClickShowHide();
    void OnClickCopy();
    void OnClickCheckGiftCoupon() { coupon.OnClickCheckGiftCoupon(); }
    bool idShown() const { return !shownId_.empty(); }

    GiftCoupon coupon;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> uniqueId, showHide;
    engine::Ref<engine::Button> btnShowHide, btnCopy, btnCheck;

  private:
    void Show();
    void Hide();
    // The labels and the text ids they show.
    std::vector<std::pair<engine::Ref<engine::Text>, std::pair<const char*, const char*>>> labels_;
    std::string shownId_;
};

}  // namespace game
