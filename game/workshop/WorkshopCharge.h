#pragma once

#include <string>

namespace game {

struct Bonus;

// How the workshop charges a service it priced: the price rounded to whole money (halves to even),
// nothing for a company truck, refused when the player cannot pay. The workshop discount is spent
// only by a service that really charged a price the discount had lowered: a free service, a company
// truck's or one at a fixed price leaves it for the next.
class WorkshopCharge {
  public:
    enum class Outcome { Charged, Free, CannotPay };

    struct Decision {
        Outcome outcome = Outcome::Free;
        int amount = 0;            // money to spend
        bool spendsDiscount = false;
    };

    // `price` as the part's price operation gives it; `discounted` when that price honoured a held
    // workshop discount; `balance` the player's money.
    static Decision Decide(float price, bool owned, bool discounted, int balance);

    // A fixed service price with the held workshop discount (`menuRepairBonus` percent) taken off in
    // whole money.
    static float ServicePrice(int price, const Bonus* bonus, int bonusPercent);

    // Charges the live profile for `price` and spends the discount as decided, saving the profile;
    // false, changing nothing, when the player cannot pay.
    static bool Pay(float price, bool owned, bool discounted);

    // Whether the live profile holds the workshop discount now.
    static bool DiscountHeld();
    // `base` less the held workshop discount (the options' percent, truncated), whole money.
    static int HeldServicePrice(int base);
    // A yes/no question's text: the translated `textId`, the money sprite, `price` and, when the
    // discount lowered it, `discountMark` with the discount sprite.
    static std::string Question(const char* textId, int price, bool discounted,
                                const char* discountMark = " <sprite name=discount>");
};

}  // namespace game
