// Buying tyres, rims, a battery, oil and coolant at a USA-WEST workshop on foot, through the
// workshop panel's part points and buttons: the catalogue offers only what fits the wheel, a new
// tyre goes on full and as new, a rim of the other profile takes the tyre off after a
// warning, premium coins keep the workshop discount, and what was bought is in the saved profile.

#include <algorithm>
#include <cmath>

#include "WorkshopFixture.h"
#include "engine/ui/Text.h"
#include "game/data/BattSpecs.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/RimSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TyreSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/translator/Traductor.h"
#include "game/workshop/PartPurchase.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/workshop/WindowPartInspect.h"

using game::PointPartSelectorType;
using game::WindowPartBuy;

namespace {

// The starting balance of the tests. The expected balances are this minus the prices paid, so a
// charge made twice or not at all shows up.
constexpr int kMoney = 100000;

// Helpers that play the purchase as the player does: tap a wheel point, go through the inspection
// to the catalogue, tap a price and answer the question. The tests then compare the live wheel or
// part, the truck's record and the reloaded profile.
class WorkshopWheelsScenario : public AtTheWorkshop<> {
  protected:
    // The assertion only leaves this function, so tests wrap the call in ASSERT_NO_FATAL_FAILURE
    // themselves to stop as well.
    void Park(bool owned = true) {
        ASSERT_NO_FATAL_FAILURE(ParkWithMoney(kMoney, owned));
    }
    // Looks the profile up at each call, so it follows whatever player->profile points to at that
    // moment.
    game::PlayerProfile& Profile() { return *player->profile; }
    const game::GameOptions& Options() { return game::ResourcesManager::OptionsOrDefaults(); }
    // The truck record's axle slot of a wheel point.
    std::shared_ptr<game::TyreSaveData>& TyreSlot(const game::PointPartSelector& p) {
        // The slot itself is returned by reference, so a later call sees a record put in by a
        // purchase. A test that wants to remember the old record has to copy the pointer.
        game::AxleSaveData& axle = *level->currentVehicleData->chasisData->axlesData[p.axleIndex];
        return p.isLeftWheel ? axle.tyreL : axle.tyreR;
    }
    std::shared_ptr<game::RimSaveData>& RimSlot(const game::PointPartSelector& p) {
        game::AxleSaveData& axle = *level->currentVehicleData->chasisData->axlesData[p.axleIndex];
        return p.isLeftWheel ? axle.rimL : axle.rimR;
    }
    // A shown wheel point of `type` on a front (axle 0) or rear axle, tapped.
    game::PointPartSelector* TapWheel(PointPartSelectorType type, bool front) {
        // Tries the shown points of this type one after another until one sits on the wanted axle.
        // With two front points and then a rear one, asking for the rear passes over 0 and 1 and
        // taps number 2. It returns null once the numbers run past the shown points.
        for (int nth = 0;; ++nth) {
            game::PointPartSelector* p = nullptr;
            int seen = 0;
            // `seen` grows only for active points of the right type, because the earlier
            // conditions cut the test short. That numbering has to agree with the one TapPoint
            // uses, or another wheel would be tapped.
            for (const auto& ref : selector->points)
                if (game::PointPartSelector* q = ref.get();
                    q && q->type == type && q->gameObject()->activeInHierarchy() && seen++ == nth)
                    p = q;
            if (!p) return nullptr;
            // Axle 0 is the front and any other axle counts as rear, so on a truck with several
            // rear axles the first one found is taken.
            if ((p->axleIndex == 0) == front) return TapPoint(type, nth);
        }
    }
    // The panel's part button of the selected point opens its inspection, whose "view more" opens
    // the catalogue of new ones.
    WindowPartBuy* OpenCatalogueOfSelected() {
        // A point must be selected first, since the panel's button acts on the selection. The
        // checks are EXPECTs because gtest's fatal assertions cannot be used in a function that
        // returns a value.
        Tap(panel->buttonRepair.get());
        game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
        EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "the part button opens the inspection";
        Tap(inspect->viewMore.get());
        WindowPartBuy* catalogue = WindowPartBuy::Ensure();
        // Ensure hands over the window whether it shows or not, so being active is what proves
        // that the tap opened it.
        EXPECT_TRUE(catalogue->gameObject()->activeSelf()) << "the part button opens the catalogue";
        return catalogue;
    }
    // A card's price tapped, then the confirmation's Yes: the question it asked.
    std::string BuyCard(WindowPartBuy& catalogue, size_t index) {
        // Reports a bad index and then returns an empty question, so the test fails without
        // reading past the cards.
        EXPECT_LT(index, catalogue.cards.size());
        if (index >= catalogue.cards.size()) return {};
        engine::GameObject* price = catalogue.cards[index].priceButton.get();
        EXPECT_NE(price, nullptr);
        if (!price) return {};
        Tap(price->GetComponent<engine::Button>());
        game::WindowPartBuyConfirmation* confirm = game::WindowPartBuyConfirmation::Ensure();
        EXPECT_TRUE(confirm->gameObject()->activeSelf()) << "the price opens the confirmation";
        // Read before Yes is tapped, while the window still asks about this card. A window without
        // a question text gives an empty string.
        const std::string asked = confirm->question ? confirm->question->text() : std::string();
        // Coins and money have separate Yes buttons, and the confirmation says which one applies
        // to this card.
        Tap(confirm->payWithPremium ? confirm->btnYesPremium.get() : confirm->btnYes.get());
        // A bought part's inspection comes up over the panel: noted, then closed as the player does.
        shownAfterBuy.clear();
        // The note is emptied for each purchase so that an earlier part's name cannot pass for
        // this one. Closing the inspection leaves the workshop panel free for the next tap.
        if (game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure(); inspect->gameObject()->activeSelf()) {
            if (!inspect->specLines.empty()) shownAfterBuy = inspect->specLines.front();
            inspect->OnClickClose();
        }
        return asked;
    }
    std::string shownAfterBuy;  // the first line of the inspection a purchase opened
    // The profile as the next run reads it.
    std::shared_ptr<game::PlayerProfile> Stored() {
        // Loads the saved profile into the player for a moment, keeps it and puts the live one
        // back. The result is a separate object that later play does not change, and the level
        // goes on with its own profile.
        std::shared_ptr<game::PlayerProfile> live = player->profile;
        player->LoadProfile();
        std::shared_ptr<game::PlayerProfile> stored = player->profile;
        player->profile = live;
        return stored;
    }
    // The tyres a wheel takes, as the shipped data says: its position and its rim's profile.
    std::vector<const game::TyreSpecs*> TyresFor(const game::AxlePosition position, bool lowProfile) {
        // Keeps the order of the options, and the tests rely on that: entry i here is compared
        // with card i of the catalogue.
        std::vector<const game::TyreSpecs*> list;
        for (const auto& ref : Options().tyres)
            if (ref.get() && ref.get()->position == position && ref.get()->isLowProfile == lowProfile)
                list.push_back(ref.get());
        return list;
    }
};

}  // namespace

// Spoils a front tyre in every way the test can, buys another for money with the discount, and
// checks the wheel at once, three seconds later and in the stored profile.
TEST_F(WorkshopWheelsScenario, ANewTyreGoesOnFullAndAsNewAndIsKeptInTheRecord) {
    ASSERT_NO_FATAL_FAILURE(Park());
    // Set before the catalogue opens, so that its cards are priced with the discount.
    Profile().bonus->discountTaller = true;
    TapMode(game::PanelTaller::kRuedasButton);
    game::PointPartSelector* point = TapWheel(PointPartSelectorType::Tyre, /*front=*/true);
    ASSERT_NE(point, nullptr) << "a front tyre point shows in the wheels mode";
    game::Wheel* wheel = point->LiveWheel();
    ASSERT_TRUE(wheel && wheel->tyreSpecs && wheel->rimSpecs);
    // A worn, leaking tyre low on air: nothing of it carries over.
    wheel->WearTyre(70.0f);
    // Wear, leak, air and health are each spoiled separately, since each is a value of its own
    // that the purchase has to reset.
    wheel->PunctureTyre(20.0f);
    wheel->airVolume = 9.0f;
    wheel->SetHealth(30.0f);
    // A copy of the shared pointer keeps the old record alive, so a new record cannot turn up at
    // the same address and be mistaken for it.
    const auto oldRecord = TyreSlot(*point);

    WindowPartBuy* catalogue = OpenCatalogueOfSelected();
    // Worked out from the wheel before buying, while it still has the old tyre to give the axle
    // position.
    const auto offered = TyresFor(wheel->tyreSpecs->position, wheel->rimSpecs->isLowProfile);
    ASSERT_EQ(catalogue->cards.size(), offered.size()) << "only tyres of this axle and rim profile";
    // The list's size stands for "none chosen yet". The loop then takes the first money-priced
    // tyre that is not the fitted one, and the assertion after it catches the case where there is
    // none.
    size_t pick = offered.size();
    for (size_t i = 0; i < offered.size(); ++i) {
        const game::TyreSpecs& s = *offered[i];
        EXPECT_EQ(catalogue->cards[i].lines.front(), s.Name);
        EXPECT_EQ(catalogue->cards[i].premium, s.buyWithPremiumMoney);
        if (!s.buyWithPremiumMoney) {
            // Full price first, then the bonus as a percentage, then cut to a whole number: 500
            // with a bonus of 15 is 500 - 75 = 425.
            const float full = Options().tyresPriceMultiplier * static_cast<float>(s.price);
            EXPECT_EQ(catalogue->cards[i].finalPrice,
                      static_cast<int>(full - full * static_cast<float>(Options().menuRepairBonus) / 100.0f));
            EXPECT_TRUE(catalogue->cards[i].discounted);
            if (&s != wheel->tyreSpecs && pick == offered.size()) pick = i;
        }
    }
    ASSERT_LT(pick, offered.size()) << "another money-priced tyre is on offer";
    const game::TyreSpecs* bought = offered[pick];
    // Noted before the purchase, so the checks below do not depend on the cards once the catalogue
    // has closed.
    const int price = catalogue->cards[pick].finalPrice;
    const std::string asked = BuyCard(*catalogue, pick);
    // The question must name the sum as plain digits, exactly as the card had it.
    EXPECT_NE(asked.find(std::to_string(price)), std::string::npos) << asked;

    EXPECT_EQ(wheel->tyreSpecs, bought);
    EXPECT_FLOAT_EQ(wheel->airVolume, game::Wheel::kFullAirVolume);
    // The gauge reads the air at the day's temperature, as the truck's factory tyres read it.
    game::Axle& axle0 = truck->chasis.axles[point->axleIndex];
    // The untouched wheel on the other side of the same axle is the yardstick: it stands in the
    // same temperature, so equal air should read as equal pressure.
    const game::Wheel& other = point->isLeftWheel ? axle0.rightWheel : axle0.leftWheel;
    // If the yardstick were not full itself, matching it would prove nothing.
    ASSERT_FLOAT_EQ(other.airVolume, game::Wheel::kFullAirVolume);
    // The gauge follows the day's temperature at its own pace: within a second.
    EXPECT_TRUE(Until([&] { return std::abs(wheel->airPressure - other.airPressure) < 0.5f; }, 1.0f))
        << wheel->airPressure << " against " << other.airPressure;
    // A wide margin, because the temperature moves the reading away from the normal pressure. The
    // close comparison is the one with the other wheel.
    EXPECT_NEAR(wheel->airPressure, game::Wheel::kNormalPressure, 5.0f);
    EXPECT_FLOAT_EQ(wheel->health, 100.0f);
    EXPECT_FLOAT_EQ(wheel->airLeak, 0.0f);
    EXPECT_EQ(wheel->kms, 0.0);
    EXPECT_EQ(wheel->status, game::WheelStatus::Normal);
    EXPECT_EQ(Profile().money, kMoney - price);
    EXPECT_FALSE(Profile().bonus->discountTaller) << "a money-priced tyre spends the discount";
    ASSERT_TRUE(TyreSlot(*point));
    EXPECT_NE(TyreSlot(*point), oldRecord) << "a new record in the old one's slot";
    EXPECT_EQ(TyreSlot(*point)->specsId, bought->name());
    // The point on the truck has to share the new record too, or screens that read it through the
    // point would go on showing the old tyre.
    EXPECT_EQ(point->tyreSaveData, TyreSlot(*point));
    EXPECT_FALSE(WindowPartBuy::Ensure()->gameObject()->activeSelf());

    // A while later it still holds its air and its health.
    Seconds(3.0f);
    // Three more seconds would show a leak left over from the old tyre, which a check straight
    // after the purchase could miss.
    EXPECT_NEAR(wheel->airPressure, other.airPressure, 0.5f);
    EXPECT_NEAR(wheel->airVolume, game::Wheel::kFullAirVolume, 0.01f) << "no leak";
    EXPECT_FLOAT_EQ(wheel->health, 100.0f);
    const auto stored = Stored();
    ASSERT_TRUE(stored->currentJob && stored->currentJob->truck);
    const auto& axle = *stored->currentJob->truck->chasisData->axlesData[point->axleIndex];
    const auto& tyre = point->isLeftWheel ? axle.tyreL : axle.tyreR;
    ASSERT_TRUE(tyre);
    EXPECT_EQ(tyre->specsId, bought->name());
    EXPECT_NEAR(tyre->airVolume, game::Wheel::kFullAirVolume, 0.1f);
    // Near zero instead of exactly zero, leaving room for the little a parked wheel may turn while
    // the level runs.
    EXPECT_LT(tyre->kms, 0.01);
    EXPECT_EQ(stored->money, kMoney - price);
}

// Changes one front wheel three times: a rim of the same profile keeps the tyre, a low-profile rim
// takes it off, and a low-profile tyre then completes the wheel.
TEST_F(WorkshopWheelsScenario, ARimOfTheOtherProfileWarnsAndTakesTheTyreOffAndAMatchingTyreGoesBackOn) {
    ASSERT_NO_FATAL_FAILURE(Park());
    TapMode(game::PanelTaller::kRuedasButton);
    game::PointPartSelector* rimPoint = TapWheel(PointPartSelectorType::Rim, /*front=*/true);
    ASSERT_NE(rimPoint, nullptr);
    game::Wheel* wheel = rimPoint->LiveWheel();
    ASSERT_TRUE(wheel && wheel->tyreSpecs && wheel->rimSpecs);
    // The steps below count on this: only with a standard tyre is the low-profile rim the one that
    // does not fit.
    ASSERT_FALSE(wheel->tyreSpecs->isLowProfile) << "the new truck comes on standard tyres";
    // Remembers the record itself, to show later that losing the tyre changes its status but does
    // not replace it.
    const auto tyreRecord = TyreSlot(*rimPoint);

    WindowPartBuy* catalogue = OpenCatalogueOfSelected();
    ASSERT_FALSE(catalogue->cards.empty());
    size_t lowProfile = catalogue->cards.size();
    size_t matching = catalogue->cards.size();
    std::vector<const game::RimSpecs*> offered;
    // Rims are filtered by axle position alone. Both profiles are on offer, which is how the
    // player can choose one that does not suit the tyre.
    for (const auto& ref : Options().rims)
        if (ref.get() && ref.get()->position == wheel->rimSpecs->position) offered.push_back(ref.get());
    ASSERT_EQ(catalogue->cards.size(), offered.size()) << "only rims of this axle";
    for (size_t i = 0; i < offered.size(); ++i) {
        // The first low-profile rim and the first standard rim other than the fitted one. The
        // list's size again means "not found", and the two assertions below rule it out before the
        // indexes are used.
        if (offered[i]->isLowProfile && lowProfile == offered.size()) lowProfile = i;
        if (!offered[i]->isLowProfile && offered[i] != wheel->rimSpecs && matching == offered.size()) matching = i;
    }
    ASSERT_LT(lowProfile, offered.size());
    ASSERT_LT(matching, offered.size());

    // A standard rim for the standard tyre: the usual question, and the tyre stays on.
    const game::TyreSpecs* tyre = wheel->tyreSpecs;
    std::string asked = BuyCard(*catalogue, matching);
    // rfind with position 0 answers 0 only when the question starts with the translated text, so
    // the price or anything else after it does not matter.
    EXPECT_EQ(asked.rfind(game::Traductor::Instance()->Translate("buy_question"), 0), 0u) << asked;
    EXPECT_EQ(wheel->rimSpecs, offered[matching]);
    EXPECT_EQ(wheel->tyreSpecs, tyre);
    EXPECT_EQ(RimSlot(*rimPoint)->specsId, offered[matching]->name());

    // A low-profile rim: warned first, then the wheel runs on the rim; the tyre's record stays.
    catalogue = OpenCatalogueOfSelected();
    // Both indexes are still good for the reopened catalogue, because the offer depends on the
    // axle position and the new rim has the same one.
    asked = BuyCard(*catalogue, lowProfile);
    EXPECT_NE(asked.find("Rim larger than your tire"), std::string::npos) << asked;
    EXPECT_EQ(wheel->rimSpecs, offered[lowProfile]);
    // No tyre specs from here until the next purchase, so code that reads the wheel must allow for
    // null.
    EXPECT_EQ(wheel->tyreSpecs, nullptr);
    EXPECT_EQ(wheel->status, game::WheelStatus::SoloLlanta);
    EXPECT_EQ(TyreSlot(*rimPoint), tyreRecord);
    EXPECT_EQ(tyreRecord->status, game::WheelStatus::SoloLlanta) << "the record keeps the wheel's state";
    Seconds(1.0f);
    ASSERT_TRUE(wheel->wc);
    // After a second of play the wheel collider has taken the rim's own radius, so the truck
    // stands lower on that corner.
    EXPECT_NEAR(wheel->wc->radius(), offered[lowProfile]->wcRadius, 1e-4f) << "it rolls on the bare rim";

    // That wheel's tyre point now offers only low-profile tyres; one goes on, full.
    game::PointPartSelector* tyrePoint = nullptr;
    // Searches by axle and side, since the tyre and the rim of one wheel have separate points that
    // share only those two values.
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == PointPartSelectorType::Tyre &&
                                                    p->axleIndex == rimPoint->axleIndex &&
                                                    p->isLeftWheel == rimPoint->isLeftWheel)
            tyrePoint = p;
    ASSERT_NE(tyrePoint, nullptr);
    // Clicked directly because the point is already known. TapPoint would need its number among
    // the shown points.
    tyrePoint->OnClick();
    Frames(2);
    catalogue = OpenCatalogueOfSelected();
    // The position comes from the rim, as the wheel has no tyre left to ask.
    const auto lowTyres = TyresFor(offered[lowProfile]->position, true);
    ASSERT_EQ(catalogue->cards.size(), lowTyres.size());
    ASSERT_FALSE(lowTyres.empty());
    BuyCard(*catalogue, 0);
    EXPECT_EQ(wheel->tyreSpecs, lowTyres.front());
    EXPECT_EQ(wheel->status, game::WheelStatus::Normal);
    EXPECT_FLOAT_EQ(wheel->airVolume, game::Wheel::kFullAirVolume);
    Seconds(1.0f);
    // The collider grows back from the rim's radius to the tyre's, again after a second of play.
    EXPECT_NEAR(wheel->wc->radius(), lowTyres.front()->radius, 0.01f) << "back on a tyre's radius";
    const auto stored = Stored();
    const auto& axle = *stored->currentJob->truck->chasisData->axlesData[rimPoint->axleIndex];
    // Rim and tyre are read from the same stored axle: the new pair must be saved together, or the
    // next run would start with parts that do not fit each other.
    EXPECT_EQ((rimPoint->isLeftWheel ? axle.rimL : axle.rimR)->specsId, offered[lowProfile]->name());
    EXPECT_EQ((rimPoint->isLeftWheel ? axle.tyreL : axle.tyreR)->specsId, lowTyres.front()->name());
}

// Holds a discount and coins at once, tries the purchase with too few coins, then with enough, and
// checks that neither the money nor the discount was touched.
TEST_F(WorkshopWheelsScenario, APremiumTyreCostsCoinsAndKeepsTheDiscount) {
    ASSERT_NO_FATAL_FAILURE(Park());
    Profile().bonus->discountTaller = true;
    Profile().moneyPremium = 100.0f;
    TapMode(game::PanelTaller::kRuedasButton);
    game::PointPartSelector* point = TapWheel(PointPartSelectorType::Tyre, /*front=*/false);
    ASSERT_NE(point, nullptr) << "a rear tyre point";
    WindowPartBuy* catalogue = OpenCatalogueOfSelected();
    const auto offered = TyresFor(point->LiveWheel()->tyreSpecs->position, point->LiveWheel()->rimSpecs->isLowProfile);
    ASSERT_EQ(catalogue->cards.size(), offered.size());
    // The position in this list is also the card's index, because both follow the order of the
    // options.
    const auto premium = std::find_if(offered.begin(), offered.end(), [](auto* s) { return s->buyWithPremiumMoney; });
    ASSERT_NE(premium, offered.end()) << "the shipped rear tyres include a premium one";
    const size_t index = static_cast<size_t>(premium - offered.begin());
    // The full price although a discount is held, cut down to whole coins.
    const int coins = static_cast<int>(Options().tyresPriceMultiplier * static_cast<float>((*premium)->price));
    EXPECT_EQ(catalogue->cards[index].finalPrice, coins) << "no workshop discount on coins";
    EXPECT_FALSE(catalogue->cards[index].discounted);

    // Short of coins: the confirmation stays open and nothing changes.
    Profile().moneyPremium = static_cast<float>(coins) - 0.5f;
    // The balance is now half a coin short: for a price of 30 it is 29.5. Comparing a rounded
    // balance would let this through.
    const game::TyreSpecs* fitted = point->LiveWheel()->tyreSpecs;
    // BuyCard taps Yes and comes back even when the purchase is refused, which leaves the question
    // open for the checks that follow.
    BuyCard(*catalogue, index);
    EXPECT_TRUE(game::WindowPartBuyConfirmation::Ensure()->gameObject()->activeSelf());
    EXPECT_EQ(point->LiveWheel()->tyreSpecs, fitted);
    Profile().moneyPremium = 100.0f;
    // The same question answered again, now with enough coins, so the refusal must not have
    // spoiled it.
    Tap(game::WindowPartBuyConfirmation::Ensure()->btnYesPremium.get());
    EXPECT_EQ(point->LiveWheel()->tyreSpecs, *premium);
    EXPECT_FLOAT_EQ(Profile().moneyPremium, 100.0f - static_cast<float>(coins));
    EXPECT_EQ(Profile().money, kMoney) << "paid in coins, not money";
    EXPECT_TRUE(Profile().bonus->discountTaller) << "coins keep the workshop discount";
}

// Buys three things in a row on one truck and reads the stored profile once at the end, so a later
// purchase that lost an earlier one would be noticed.
TEST_F(WorkshopWheelsScenario, ABatteryOilAndCoolantAreBoughtAndACompanyTruckGetsOnlyFluids) {
    ASSERT_NO_FATAL_FAILURE(Park());
    Profile().bonus->discountTaller = true;
    TapMode(game::PanelTaller::kMecanicaButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Battery), nullptr);
    WindowPartBuy* catalogue = OpenCatalogueOfSelected();
    // Batteries are not filtered by truck: every one in the options has a card, in the same order.
    ASSERT_EQ(catalogue->cards.size(), Options().batteries.size());
    size_t pick = 0;
    while (pick + 1 < Options().batteries.size() && Options().batteries[pick].get() == truck->battery.specs) ++pick;
    // The loop above stops at the first battery that is not fitted, or at the last one if it finds
    // no other.
    const game::BattSpecs* battery = Options().batteries[pick].get();
    // Lives are rated against the longest on offer: the longest lights all ten, a shorter one fewer.
    int longest = 0;
    for (const auto& ref : Options().batteries) longest = std::max(longest, ref.get()->startsUsefulLife);
    for (size_t i = 0; i < catalogue->cards.size(); ++i) {
        ASSERT_EQ(catalogue->cards[i].ratings.size(), 1u);
        const int starts = Options().batteries[i].get()->startsUsefulLife;
        // Whole-number division, so a part of a light is dropped: 3000 starts against a longest of
        // 4000 gives 30000 / 4000 = 7 lights.
        EXPECT_EQ(catalogue->cards[i].ratings[0].lit, starts * 10 / longest) << starts;
        if (starts < longest) EXPECT_LT(catalogue->cards[i].ratings[0].lit, 10);
    }
    // Drained before buying, so a tension of 24 afterwards comes from the new battery and is not
    // left over from the old one.
    truck->battery.Discharge(60.0f);
    const int batteryPrice = catalogue->cards[pick].finalPrice;
    BuyCard(*catalogue, pick);
    EXPECT_EQ(truck->battery.specs, battery);
    EXPECT_NEAR(truck->battery.tension, 24.0f, 0.01f) << "a new battery comes charged";
    EXPECT_EQ(level->currentVehicleData->batteryData->specsId, battery->name());
    EXPECT_EQ(Profile().money, kMoney - batteryPrice);
    EXPECT_FALSE(Profile().bonus->discountTaller);
    EXPECT_EQ(shownAfterBuy, battery->Name) << "the inspection shows the new battery";

    // Oil is priced for four fifths of this engine's sump: 3 a litre and 40 L cost 96.
    EXPECT_EQ(game::PartPurchase::FinalPrice(1.0f, game::PartPurchase::FluidBase(3, 40), false, 20), 96);
    // The engine's inspection, its fluids tab and the fresh-oil card: the oil catalogue.
    ASSERT_NE(TapPoint(PointPartSelectorType::Engine), nullptr);
    Tap(panel->buttonRepair.get());
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    ASSERT_TRUE(inspect->gameObject()->activeSelf());
    ASSERT_GE(inspect->tabs->children().size(), 2u);
    // The second tab is the fluids. The size check before it keeps a missing tab from being read
    // past the end.
    Tap(inspect->tabs->children()[1]->GetComponent<engine::Button>());
    // The oil's card opens the oil's window, whose health card offers fresh oil.
    Tap(inspect->strip->children()[0]->GetComponent<engine::Button>());
    // The oil has a window of its own, separate from the engine's inspection, so both have to be
    // closed at the end.
    game::WindowPartInspect* oilWindow = inspect->FluidWindow();
    ASSERT_NE(oilWindow, nullptr);
    ASSERT_FALSE(oilWindow->cards.empty());
    // `instead` is what the card does when tapped. If it were null, the tap below would have
    // nothing to open.
    ASSERT_NE(oilWindow->cards[0].instead, nullptr) << "the oil's health offers fresh oil";
    Tap(oilWindow->strip->children()[0]->GetComponent<engine::Button>());
    catalogue = WindowPartBuy::Ensure();
    ASSERT_TRUE(catalogue->gameObject()->activeSelf());
    EXPECT_FALSE(oilWindow->gameObject()->activeSelf()) << "the oil's window hands over to the catalogue";
    ASSERT_EQ(catalogue->cards.size(), Options().lubricants.size());
    const game::LubricantSpecs* oil = Options().lubricants.back().get();
    const int sump = truck->engine.specs->carterCapacity;
    // No discount here, since the battery has spent it. The price is the multiplier times the
    // price per litre times four fifths of the sump, cut to a whole number.
    EXPECT_EQ(catalogue->cards.back().finalPrice,
              static_cast<int>(Options().lubricantsPriceMultiplier * static_cast<float>(oil->priceXLiter) *
                               static_cast<float>(sump) * 0.8f));
    EXPECT_EQ(catalogue->cards.back().ratings.size(), 3u) << "viscosity, duration, protection";
    // The shipped oils' lives tell apart: the longest-lasting lights ten, the mineral oil fewer.
    std::vector<int> durations;
    // Entry 1 of the three ratings is the duration; at() throws instead of reading past the end if
    // a card has fewer.
    for (const auto& card : catalogue->cards) durations.push_back(card.ratings.at(1).lit);
    EXPECT_EQ(*std::max_element(durations.begin(), durations.end()), 10);
    EXPECT_LT(*std::min_element(durations.begin(), durations.end()), 10);
    // Even the shortest-lived oil lights at least one, so the division has not cut it down to
    // nothing.
    EXPECT_GT(*std::min_element(durations.begin(), durations.end()), 0);
    // Half empty and 400 hours old, set just before the purchase so that the checks for 100 and 0
    // show that it resets both.
    truck->engine.SetLubricantLevel(50.0f);
    truck->engine.lubricantHs = 400.0f;
    const int moneyBefore = Profile().money;
    const int oilPrice = catalogue->cards.back().finalPrice;
    const std::string asked = BuyCard(*catalogue, catalogue->cards.size() - 1);
    // Oil is changed, not fitted as a part, so the question starts with another text than for a
    // tyre or rim.
    EXPECT_EQ(asked.rfind(game::Traductor::Instance()->Translate("change_question"), 0), 0u) << asked;
    EXPECT_EQ(truck->engine.lubricantSpecs, oil);
    EXPECT_FLOAT_EQ(truck->engine.lubricantLevel, 100.0f);
    EXPECT_FLOAT_EQ(truck->engine.lubricantHs, 0.0f);
    EXPECT_EQ(Profile().money, moneyBefore - oilPrice);
    // Unlike a part, which leads to the main inspection, oil bought from its own window returns
    // there, and that window must have been refreshed to the new brand.
    EXPECT_TRUE(oilWindow->gameObject()->activeSelf()) << "back at the oil's window after the purchase";
    EXPECT_EQ(oilWindow->specLines.front(), oil->brand) << "showing the oil bought";
    oilWindow->OnClickClose();
    inspect->OnClickClose();

    // Opened by kind without tapping through the windows. Fluids belong to the engine, so no point
    // has to be selected for it here.
    catalogue = WindowPartBuy::Open(WindowPartBuy::Kind::Refrigerant);
    ASSERT_NE(catalogue, nullptr);
    const game::RefrigerantSpecs* coolant = Options().refrigerants.back().get();
    ASSERT_EQ(catalogue->cards.back().ratings.size(), 1u);
    // The coolant's lights are its protection level as it stands, not a share of the best on offer
    // as with the batteries.
    EXPECT_EQ(catalogue->cards.back().ratings[0].lit, coolant->protectionLevel);
    truck->engine.SetRefrigerantLevel(40.0f);
    BuyCard(*catalogue, catalogue->cards.size() - 1);
    EXPECT_EQ(truck->engine.refrigerantSpecs, coolant);
    EXPECT_FLOAT_EQ(truck->engine.refrigerantLevel, 100.0f);

    // One reload after all three purchases: battery, oil and coolant have to be in the same saved
    // truck.
    const auto stored = Stored();
    const game::TruckSaveData& saved = *stored->currentJob->truck;
    EXPECT_EQ(saved.batteryData->specsId, battery->name());
    EXPECT_EQ(saved.engineData->lubricantId, oil->name());
    EXPECT_EQ(saved.engineData->refrigerantId, coolant->name());
    EXPECT_FLOAT_EQ(saved.engineData->lubricantLevel, 100.0f);
}

// Refuses tyres and a battery for a truck the player does not own, but still opens the oil
// catalogue. The refusals are null results, so callers must check them.
TEST_F(WorkshopWheelsScenario, ACompanyTruckIsSoldOilButNoTyresOrBattery) {
    ASSERT_NO_FATAL_FAILURE(Park(/*owned=*/false));
    // The panel shows a lent truck no wheels to change; a tyre point selected all the same is
    // refused by the catalogue too.
    selector->ShowPoints(PointPartSelectorType::Tyre);
    // A tyre point is really selected, so the null that follows cannot be put down to a missing
    // selection.
    ASSERT_NE(TapWheel(PointPartSelectorType::Tyre, true), nullptr);
    EXPECT_EQ(WindowPartBuy::Open(WindowPartBuy::Kind::Tyre), nullptr);
    EXPECT_EQ(WindowPartBuy::Open(WindowPartBuy::Kind::Battery), nullptr);
    WindowPartBuy* oil = WindowPartBuy::Open(WindowPartBuy::Kind::Lubricant);
    ASSERT_NE(oil, nullptr) << "oil goes into any truck";
    EXPECT_FALSE(oil->cards.empty());
    oil->OnClickClose();
    // Looking at the catalogue and closing it again costs nothing.
    EXPECT_EQ(Profile().money, kMoney);
}
