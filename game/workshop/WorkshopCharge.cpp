/*
 * Turns a service price into a charge on the player's profile. Decide is the pure rule, working
 * only from its arguments, and Pay feeds it the live profile and carries out the result. The
 * remaining functions give the discounted price and the question's text, using the same held
 * discount that Pay later spends.
 */
#include "game/workshop/WorkshopCharge.h"

#include "engine/math/Rounding.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/data/Bonus.h"
#include "game/data/PlayerProfile.h"
#include "game/truck/PartPrices.h"

namespace game {

// A price of 250.5 becomes 250, and a balance of exactly 250 is enough. A price of 0.5 rounds to 0
// and stays Free, so the discount is kept.
WorkshopCharge::Decision WorkshopCharge::Decide(float price, bool owned, bool discounted, int balance) {
    Decision d;
    if (!owned) return d;
    d.amount = static_cast<int>(engine::RoundHalfEven(static_cast<double>(price), 0));
    if (d.amount <= 0) {
        d.amount = 0;
        return d;
    }
    if (balance < d.amount) {
        d.outcome = Outcome::CannotPay;
        d.amount = 0;
        return d;
    }
    d.outcome = Outcome::Charged;
    d.spendsDiscount = discounted;
    return d;
}

float WorkshopCharge::ServicePrice(int price, const Bonus* bonus, int bonusPercent) {
    return PartPrices::Service(price, bonus && bonus->discountTaller, bonusPercent);
}

// With no profile there is nothing to charge, so only a truck that is not owned passes.
// `spendsDiscount` implies `held`, which is why `bonus` needs no second null check.
bool WorkshopCharge::Pay(float price, bool owned, bool discounted) {
    PlayerManager* players = PlayerManager::Instance();
    PlayerProfile* profile = players ? players->profile.get() : nullptr;
    if (!profile) return !owned;
    const bool held = profile->bonus && profile->bonus->discountTaller;
    const Decision d = Decide(price, owned, discounted && held, profile->money);
    if (d.outcome == Outcome::CannotPay) return false;
    if (d.spendsDiscount) profile->bonus->discountTaller = false;
    if (d.amount > 0)
        players->SpendMoney(d.amount, true);
    else
        players->SaveProfile();
    return true;
}

bool WorkshopCharge::DiscountHeld() {
    const PlayerManager* players = PlayerManager::Existing();
    const PlayerProfile* profile = players ? players->profile.get() : nullptr;
    return profile && profile->bonus && profile->bonus->discountTaller;
}

// Without options the percent is 0.
int WorkshopCharge::HeldServicePrice(int base) {
    const QRN2Manager* boot = QRN2Manager::Existing();
    const GameOptions* options = boot ? boot->globalSettings : nullptr;
    const int percent = options ? options->menuRepairBonus : 0;
    return static_cast<int>(PartPrices::Service(base, DiscountHeld(), percent));
}

std::string WorkshopCharge::Question(const char* textId, int price, bool discounted, const char* discountMark) {
    std::string text = PlayerMessages::Translate(textId) + " <sprite name=money> " + std::to_string(price);
    if (discounted) text += discountMark;
    return text;
}

}  // namespace game
