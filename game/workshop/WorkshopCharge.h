#pragma once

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
};

}  // namespace game
