#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

// Refund coupons published for one device in the remote list "bugRefoundMoney":
// "deviceId_couponId_money[_premium[_xp]]" pieces separated by ";". Each coupon of this device is
// granted once; the grant and its mark go into the profile in one save.
class GiftCoupon {
  public:
    // The list from the remote configuration; absent until it arrives.
    static inline std::optional<std::string> coupons;

    // Where the player's messages go (the one-button message box unless a test takes them).
    std::function<void(const std::string& text)> showMessage;
    // The device's identifier (the platform's unless a test sets one).
    std::string deviceId;

    GiftCoupon();
    void OnClickCheckGiftCoupon() { RefoundPlayers(coupons); }
    void RefoundPlayers(const std::optional<std::string>& list);

  private:
    void Show(const std::string& text) const;
};

}  // namespace game
