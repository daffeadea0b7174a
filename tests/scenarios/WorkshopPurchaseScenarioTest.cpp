// Buying a gearbox and a final drive for the player's own truck in the shipped level: the new part
// replaces the old one in the live truck and in the saved record, comes with full oil, is paid for
// (spending a held workshop discount) and survives a restart of the profile.

#include "FuelPumpFixture.h"
#include "game/data/Bonus.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/translator/Traductor.h"
#include "game/workshop/PartPurchase.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/workshop/WindowPartInspect.h"

using WorkshopPurchaseScenario = AtThePump<>;

namespace {

// The first listed part that is not the one fitted.
template <class Specs>
const Specs* OtherThan(const std::vector<game::DataRef<Specs>>& list, const Specs* fitted) {
    // Empty references in the list are skipped. When the list holds nothing but the fitted part
    // the result is null, which the caller has to check before using it.
    for (const auto& ref : list)
        if (ref.get() && ref.get() != fitted) return ref.get();
    return nullptr;
}

}  // namespace

// Goes through PartPurchase directly, without windows: a refused gearbox, a bought one with the
// discount, a final drive at full price, then a reload of the profile to see what was saved.
TEST_F(WorkshopPurchaseScenario, ABoughtGearboxAndFinalDriveAreFittedFullOfOilPaidForAndKept) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    const game::GameOptions& options = *game::ResourcesManager::Options();
    // Chosen relative to what the truck has now, so the test does not depend on which part it
    // starts with.
    const game::GearBoxSpecs* gearbox = OtherThan(options.gearboxes, truck->gearBox.specs);
    const game::DifferentialSpecs* drive = OtherThan(options.differentials, truck->differential.specs);
    ASSERT_TRUE(gearbox && drive) << "the catalogue offers another gearbox and final drive";
    player->profile->money = 100000;
    player->profile->bonus->discountTaller = true;
    // Worn oil on the old parts: the new ones do not inherit it.
    truck->gearBox.oilLevel = 35.0f;
    // 35 and 40 are both far from 100, so the later checks for 100 can only pass if the purchase
    // itself filled the part.
    truck->differential.oilLevel = 40.0f;

    // The price is worked out here and handed to BuyGearbox. The `true` asks for the discount of
    // menuRepairBonus per cent: with a bonus of 20, a part of 1000 would cost 800.
    const int gearboxPrice = game::PartPurchase::FinalPrice(options.gearboxesPriceMultiplier,
                                                            static_cast<float>(gearbox->price), true,
                                                            options.menuRepairBonus);
    // Refused without the money: nothing changes.
    player->profile->money = gearboxPrice - 1;
    // One unit short is the tightest case that must fail. The refusal has to leave the fitted part
    // and the held discount as they were, or the player would lose the discount for nothing.
    EXPECT_FALSE(game::PartPurchase::BuyGearbox(*truck, *gearbox, gearboxPrice));
    EXPECT_NE(truck->gearBox.specs, gearbox);
    EXPECT_TRUE(player->profile->bonus->discountTaller);
    player->profile->money = 100000;

    ASSERT_TRUE(game::PartPurchase::BuyGearbox(*truck, *gearbox, gearboxPrice));
    EXPECT_EQ(truck->gearBox.specs, gearbox) << "the live truck drives the new gearbox";
    EXPECT_FLOAT_EQ(truck->gearBox.oilLevel, 100.0f) << "a new gearbox comes full of oil";
    EXPECT_EQ(player->profile->money, 100000 - gearboxPrice);
    EXPECT_FALSE(player->profile->bonus->discountTaller) << "a money-priced part spends the discount";
    ASSERT_TRUE(level->currentVehicleData->gearboxData);
    // The record names the part by its id, not by pointer, so it can be matched to the catalogue
    // again after a load.
    EXPECT_EQ(level->currentVehicleData->gearboxData->specsId, gearbox->name());
    EXPECT_FLOAT_EQ(level->currentVehicleData->gearboxData->oilLevel, 100.0f);

    // The gearbox has just used up the discount, so the final drive is priced with `false` and a
    // bonus of 0.
    const int drivePrice = game::PartPurchase::FinalPrice(options.differentialsPriceMultiplier,
                                                          static_cast<float>(drive->price), false, 0);
    ASSERT_TRUE(game::PartPurchase::BuyDifferential(*truck, *drive, drivePrice));
    EXPECT_EQ(truck->differential.specs, drive);
    EXPECT_FLOAT_EQ(truck->differential.oilLevel, 100.0f) << "a new final drive comes full of oil";
    // The two parts are bought by separate calls, and the second must not disturb what the first
    // one fitted.
    EXPECT_EQ(truck->gearBox.specs, gearbox) << "the gearbox keeps its own part";
    EXPECT_EQ(player->profile->money, 100000 - gearboxPrice - drivePrice);
    Seconds(1.0f);
    // The simulation has run for a second by now, long enough for an update to copy an old level
    // back over the new one. The limit is 99, not 100, to leave room for a little use.
    EXPECT_GT(truck->gearBox.oilLevel, 99.0f) << "the level stays full, not a stale record's 0";

    // After a restart the saved truck has both parts, full.
    const int money = player->profile->money;
    // LoadProfile puts a freshly read profile in player->profile. The live one is held here and
    // put back at the end, so that the running level finishes with the profile it was playing on.
    auto live = player->profile;
    player->LoadProfile();
    EXPECT_EQ(player->profile->money, money);
    ASSERT_TRUE(player->profile->currentJob && player->profile->currentJob->truck);
    const game::TruckSaveData& saved = *player->profile->currentJob->truck;
    ASSERT_TRUE(saved.gearboxData && saved.differentialData);
    EXPECT_EQ(saved.gearboxData->specsId, gearbox->name());
    EXPECT_EQ(saved.differentialData->specsId, drive->name());
    EXPECT_GT(saved.gearboxData->oilLevel, 99.0f);
    EXPECT_GT(saved.differentialData->oilLevel, 99.0f);
    player->profile = live;
}

// Drives the same purchase through the windows: the catalogue's cards are checked against the
// options, then one card is declined, refused for lack of money and bought, and last a catalogue
// is opened with no discount left.
TEST_F(WorkshopPurchaseScenario, TheCatalogueListsThePartsAtTheirPriceAndItsConfirmationBuysOrGoesBack) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    // The windows need a UIFactory in the scene, and this creates one only when there is none yet.
    if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
    const game::GameOptions& options = *game::ResourcesManager::Options();
    player->profile->money = 100000;
    player->profile->bonus->discountTaller = true;
    // Counts how often the catalogue's close callback runs. The lambdas hold it by reference, so
    // it has to outlive both catalogues opened with it.
    int closed = 0;
    game::WindowPartBuy* catalogue =
        game::WindowPartBuy::Open(game::PointPartSelectorType::Gearbox, [&closed] { ++closed; });
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->gameObject()->activeSelf());
    ASSERT_EQ(catalogue->cards.size(), options.gearboxes.size()) << "a card per gearbox, the fitted one too";
    for (size_t i = 0; i < catalogue->cards.size(); ++i) {
        const game::GearBoxSpecs& specs = *options.gearboxes[i].get();
        const game::WindowPartBuy::Card& card = catalogue->cards[i];
        const float full = options.gearboxesPriceMultiplier * static_cast<float>(specs.price);
        // The card's price is cut down to a whole number after the discount, not rounded: a full
        // price of 999 with a bonus of 15 gives 849.15 and shows 849.
        EXPECT_EQ(card.finalPrice, static_cast<int>(full - full * options.menuRepairBonus / 100.0f)) << specs.Name;
        EXPECT_TRUE(card.discounted);
        // Fatal, because the next check reads lines[2].
        ASSERT_GE(card.lines.size(), 4u);
        // High and low range gears are counted together, so eight ratios in each would read as 16.
        EXPECT_EQ(card.lines[2], game::Traductor::Instance()->Translate("speeds") + ": " +
                                     std::to_string(specs.gearsRatioHi.size() + specs.gearsRatioLo.size()));
    }
    // A final drive with a low range shows both ratios, one without it a single ratio.
    for (const auto& ref : options.differentials) {
        const std::vector<std::string> lines = game::WindowPartBuy::Lines(*ref.get());
        // A ratioLo of 0 means there is no low range, and the card then has one line fewer.
        EXPECT_EQ(lines.size(), ref.get()->ratioLo != 0.0f ? 4u : 3u) << ref.get()->Name;
    }

    // The last gearbox's price opens its confirmation; declining goes where closing would.
    size_t pick = catalogue->cards.size() - 1;
    // Steps back one when the last gearbox is the fitted one: with five on the list, index 4
    // becomes 3. A list of one keeps index 0.
    if (options.gearboxes[pick].get() == truck->gearBox.specs && pick > 0) --pick;
    const game::GearBoxSpecs* wanted = options.gearboxes[pick].get();
    // Calls the card's action itself instead of tapping its button. The catalogue hides and the
    // confirmation takes over with the card's price.
    catalogue->cards[pick].buy();
    game::WindowPartBuyConfirmation* confirm = game::WindowPartBuyConfirmation::Ensure();
    EXPECT_FALSE(catalogue->gameObject()->activeSelf());
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->finalPrice, catalogue->cards[pick].finalPrice);
    // Declining runs the callback given to Open, which is why `closed` goes from 0 to 1 although
    // the catalogue was not closed by hand.
    confirm->NoAction();
    EXPECT_EQ(closed, 1);
    EXPECT_NE(truck->gearBox.specs, wanted);

    // Short of money, Yes leaves it open and changes nothing; with it, the gearbox is fitted.
    catalogue = game::WindowPartBuy::Open(game::PointPartSelectorType::Gearbox, [&closed] { ++closed; });
    // `pick` still points at the same gearbox, since the cards follow the order of the options and
    // the declined purchase changed nothing.
    catalogue->cards[pick].buy();
    // Set after buy(), once the confirmation carries this card's price: one unit too little.
    player->profile->money = confirm->finalPrice - 1;
    confirm->OnClickYes();
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_NE(truck->gearBox.specs, wanted);
    player->profile->money = 100000;
    // The refused question is still open, so the same Yes is tried again with enough money and no
    // second trip through the catalogue.
    confirm->OnClickYes();
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(truck->gearBox.specs, wanted);
    EXPECT_EQ(player->profile->money, 100000 - confirm->finalPrice);
    EXPECT_FALSE(player->profile->bonus->discountTaller);
    // This catalogue was also opened with the counting callback, yet the count stays at 1: a
    // completed purchase leads to the inspection instead of running it.
    EXPECT_EQ(closed, 1) << "a bought part does not go back where the catalogue was opened from";
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "but to the new gearbox's inspection";
    ASSERT_FALSE(inspect->specLines.empty());
    EXPECT_EQ(inspect->specLines.front(), wanted->Name);
    inspect->OnClickClose();

    // Without the discount the price is the full one and no badge shows.
    catalogue = game::WindowPartBuy::Open(game::PointPartSelectorType::Differential);
    ASSERT_FALSE(catalogue->cards.empty());
    // The gearbox bought above spent the discount, so this catalogue has none to show.
    EXPECT_FALSE(catalogue->cards.front().discounted);
    EXPECT_EQ(catalogue->cards.front().finalPrice,
              static_cast<int>(options.differentialsPriceMultiplier *
                               static_cast<float>(options.differentials.front().get()->price)));
    catalogue->OnClickClose();
}

// A truck the player does not own gets no catalogue for a gearbox, final drive or engine. Open
// answers null instead of showing a window, so callers must check the result.
TEST_F(WorkshopPurchaseScenario, ACompanyTruckIsSoldNoParts) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump(/*owned=*/false));
    if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
    // Makes sure the refusals below come from ownership: without this, a fixture that parked an
    // owned truck would only show up as puzzling failures.
    ASSERT_FALSE(level->currentVehicleData->isOwned);
    player->profile->money = 100000;
    const game::GearBoxSpecs* fitted = truck->gearBox.specs;
    EXPECT_EQ(game::WindowPartBuy::Open(game::PointPartSelectorType::Gearbox), nullptr);
    EXPECT_EQ(game::WindowPartBuy::Open(game::PointPartSelectorType::Differential), nullptr);
    EXPECT_EQ(game::WindowPartBuy::Open(game::PointPartSelectorType::Engine), nullptr);
    EXPECT_EQ(truck->gearBox.specs, fitted);
    EXPECT_EQ(player->profile->money, 100000);
}
