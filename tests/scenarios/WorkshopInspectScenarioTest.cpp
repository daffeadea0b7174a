// The inspection of the gearbox, the final drive, the battery, a tyre and a rim at a USA-WEST
// workshop on foot: the panel's part button shows the part's figures and a card per sub-part; a card
// opens its service, which charges its price, says "done" and then costs nothing; the tyre's leak
// card shows only on a leaking tyre and its patch mends it.

#include <algorithm>
#include <cmath>

#include "WorkshopFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/data/BattSpecs.h"
#include "game/data/Bonus.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/workshop/WindowPartActions.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowTyrePSI.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/data/PartSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/RimSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TyreSpecs.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/ui/widgets/UICardPSI.h"
#include "game/ui/widgets/UICardSpecsHorizontal.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/ui/widgets/UIVerticalList.h"
#include "engine/ui/Image.h"
#include "game/ui/translator/Traductor.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/PartIconLoads.h"
#include "game/workshop/WindowPartRepairRefill.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameIcons.h"
#include "game/ui/hud/HudIcons.h"
#include "game/world/TallerActivator.h"

using game::PointPartSelectorType;
using game::TruckPartType;

namespace {

// Plays the inspection windows mostly through simulated taps and checks what they show against the
// truck's live parts, its saved record and the player's money. Inspect opens a part's window from
// the panel, CardOf finds a card in it, and BuyService pays for that card's work in the repair
// window and comes back. Rows and Figures turn a part block into plain strings, so that the same
// part can be compared across the inspection, repair and purchase windows. The windows are reused
// from step to step, so a step has to close what it opened before the next one begins.
constexpr int kMoney = 100000;

// What the game wrote to the log while the test ran.
class LineSink : public engine::LogSink {
  public:
    // The level is dropped and the text copied, since a string_view doesn't own its characters and
    // they may be gone after the call.
    void Write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    // Matches whole lines: a longer line that merely contains the wanted text isn't counted.
    size_t Count(std::string_view wanted) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), wanted));
    }
    std::vector<std::string> lines;
};

// Expected texts come from the translator by key, so the checks don't depend on the wording of one
// language.
std::string T(const char* id) {
    return game::Traductor::Instance()->Translate(id);
}

// The rows a part block shows, as the player reads them: each line's text, each rating as its label
// and lit segments.
std::vector<std::string> Rows(const game::UIPartSpecs* block) {
    std::vector<std::string> rows;
    // A missing block or a hidden list gives an empty result, not a failure, so callers check the
    // number of rows before they index them.
    if (!block || !block->verticalList || !block->verticalList->gameObject()->activeSelf()) return rows;
    // Takes the direct children in their order; Figures relies on that order when it drops the
    // name lines by count.
    for (engine::Transform* row : block->verticalList->transform()->children()) {
        if (const auto* text = row->GetComponent<engine::Text>()) rows.push_back(text->text());
        // A rating becomes one string, so label and value are compared together: a bar titled
        // "Grip" with 7 lit segments reads "Grip 7/10".
        for (const auto* bar : row->gameObject()->GetComponentsInChildren<game::UIBarDivided>())
            rows.push_back(bar->title->text() + " " + std::to_string(bar->LitCount()) + "/10");
    }
    return rows;
}

// Gives null for a missing area, which Rows then turns into an empty list.
const game::UIPartSpecs* BlockUnder(engine::Transform* area) {
    return area ? area->gameObject()->GetComponentInChildren<game::UIPartSpecs>() : nullptr;
}

// The rows without the part's first `names` name lines.
std::vector<std::string> Figures(std::vector<std::string> rows, size_t names) {
    // The min keeps the erase within the list: four rows with two names leave the last two, and
    // one row with two names leaves none. The rows came in by value, so the caller's list stays
    // whole for later comparisons.
    rows.erase(rows.begin(), rows.begin() + static_cast<long>(std::min(names, rows.size())));
    return rows;
}

// A failed ASSERT leaves just the function it stands in, so the tests wrap Park and BuyService in
// ASSERT_NO_FATAL_FAILURE to stop along with them.
class WorkshopInspectScenario : public AtTheWorkshop<> {
  protected:
    void Park(bool owned = true) {
        // Returns here if parking failed, before the player's profile is touched below.
        ASSERT_NO_FATAL_FAILURE(ParkWithMoney(kMoney, owned));
        // With the discount off the tests can expect plain prices, as the tyre test does when it
        // takes exactly priceParcheCubierta from the starting money.
        player->profile->bonus->discountTaller = false;
    }
    // A part point of `type` tapped in `mode`, then the panel's part button.
    game::WindowPartInspect* Inspect(const char* mode, PointPartSelectorType type) {
        // The order matters: the mode, then the point, then the button, because the panel's button
        // opens the inspection of the point tapped last.
        TapMode(mode);
        // Reported without stopping, as the ASSERT macros can't be used in a function that returns
        // a value.
        EXPECT_NE(TapPoint(type), nullptr) << "a point of the kind shows";
        Tap(panel->buttonRepair.get());
        game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
        EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "the part button opens the inspection";
        return inspect;
    }
    // Passes over cards marked `instead`, which offer a new part and not a service. When nothing
    // matches, the failure is recorded and 0 returned, so a later complaint about the first card
    // may merely follow from this one.
    size_t CardOf(const game::WindowPartInspect& inspect, TruckPartType part) {
        for (size_t i = 0; i < inspect.cards.size(); ++i)
            if (inspect.cards[i].part == part && !inspect.cards[i].instead) return i;
        ADD_FAILURE() << "no card for part " << static_cast<int>(part);
        return 0;
    }
    // A card's service bought: its price charged, "done", then nothing more to pay.
    void BuyService(game::WindowPartInspect& inspect, size_t card) {
        // The same index serves for inspect.cards and for the strip's children, so both have to
        // keep the same order. The bound is checked before the child is fetched.
        ASSERT_LT(card, inspect.strip->children().size());
        Tap(inspect.strip->children()[card]->GetComponent<engine::Button>());
        game::WindowPartRepairRefill* repair = game::WindowPartRepairRefill::Ensure();
        ASSERT_TRUE(repair->gameObject()->activeSelf());
        EXPECT_FALSE(inspect.gameObject()->activeSelf());
        // The window gets two frames before its price is read, and two more after the payment
        // before it is read again.
        Frames(2);
        // Price and money are copied before Yes is tapped, because the payment changes both: the
        // money falls by the price and the window's price falls to 0.
        const float price = repair->price;
        EXPECT_GT(price, 0.0f) << inspect.cards[card].title << " is worn and has its price";
        const int before = player->profile->money;
        Tap(repair->btnYes.get());
        // The price is a float but money is whole, so the fraction is cut, not rounded: a price of
        // 149.7 takes 149.
        EXPECT_EQ(player->profile->money, before - static_cast<int>(price)) << inspect.cards[card].title;
        // The window stays open after the payment and puts the result where its question stood.
        EXPECT_EQ(repair->question->text(), T("done"));
        Frames(2);
        EXPECT_EQ(repair->price, 0.0f) << "a mended part costs nothing more";
        // Returning here is part of the helper's contract: callers go straight on to another card
        // of the same inspection.
        Tap(repair->btnBack.get());
        EXPECT_TRUE(inspect.gameObject()->activeSelf()) << "Back comes to the inspection";
    }
};

// Takes three parts in turn through one inspection, closing it in between, and checks after a
// purchase that the part itself was mended and not just the window's text.
TEST_F(WorkshopInspectScenario, TheGearboxFinalDriveAndBatteryShowTheirFiguresAndTheirServicesAreDone) {
    ASSERT_NO_FATAL_FAILURE(Park());
    // Whatever is bought below has to be worn first, since BuyService demands a price above zero.
    // Gears and final drive lose health points, the clutch and the two oils get very high use
    // counters, and the battery loses charge.
    truck->gearBox.Damage(40.0f);
    truck->clutch.useHs = 1.0e6f;
    truck->gearBox.oilHs = 1.0e6f;
    truck->differential.Damage(30.0f);
    truck->differential.oilHs = 1.0e6f;
    truck->battery.Discharge(50.0f);
    Frames(2);

    // The gearbox: its lines, two tabs, the gears and the clutch; its oil on the fluids tab.
    game::WindowPartInspect* inspect = Inspect(game::PanelTaller::kMecanicaButton, PointPartSelectorType::Gearbox);
    const game::GearBoxSpecs& box = *truck->gearBox.specs;
    // Sizes are asserted before lines or cards are indexed, so a short list ends the test and
    // isn't read past its end.
    ASSERT_EQ(inspect->specLines.size(), 4u);
    EXPECT_EQ(inspect->specLines[0], box.Name);
    // The gears of both lists are added up: 8 entries in gearsRatioHi and 4 in gearsRatioLo must
    // read as 12.
    EXPECT_EQ(inspect->specLines[2],
              T("speeds") + ": " + std::to_string(box.gearsRatioHi.size() + box.gearsRatioLo.size()));
    EXPECT_EQ(inspect->tabTexts, (std::vector<std::string>{T("parts"), T("fluids")}));
    ASSERT_EQ(inspect->cards.size(), 2u);
    EXPECT_EQ(inspect->cards[0].part, TruckPartType::Gears);
    EXPECT_EQ(inspect->cards[1].part, TruckPartType::Clutch);
    // The inspection must bring back the same cards in the same order after the service, since the
    // clutch is bought next by its index 1.
    ASSERT_NO_FATAL_FAILURE(BuyService(*inspect, 0));
    EXPECT_FLOAT_EQ(truck->gearBox.GetHealthPercentage(), 100.0f);
    ASSERT_NO_FATAL_FAILURE(BuyService(*inspect, 1));
    EXPECT_FLOAT_EQ(truck->clutch.GetHealthPercentage(), 100.0f);
    ASSERT_GE(inspect->tabs->children().size(), 2u);
    // Another tab replaces inspect->cards and the strip, so indexes from the parts tab don't carry
    // over: 0 is now the gearbox's oil.
    Tap(inspect->tabs->children()[1]->GetComponent<engine::Button>());
    ASSERT_EQ(inspect->cards.size(), 1u);
    EXPECT_EQ(inspect->cards[0].part, TruckPartType::GearboxLubricant);
    ASSERT_NO_FATAL_FAILURE(BuyService(*inspect, 0));
    EXPECT_FLOAT_EQ(truck->gearBox.oilHs, 0.0f);
    // Read straight after the purchase with no saving step in between, so the service itself has
    // to write to the record as well as to the truck.
    EXPECT_FLOAT_EQ(level->currentVehicleData->gearboxData->oilHs, 0.0f) << "the service is kept in the record";
    inspect->OnClickClose();

    // The final drive: one ratio line or two, no tabs, its health and its oil.
    inspect = Inspect(game::PanelTaller::kMecanicaButton, PointPartSelectorType::Differential);
    const game::DifferentialSpecs& drive = *truck->differential.specs;
    // The number of lines depends on the fitted drive: a ratioLo of 0 leaves out one ratio line
    // and gives three, any other value gives four.
    EXPECT_EQ(inspect->specLines.size(), drive.ratioLo != 0.0f ? 4u : 3u);
    EXPECT_TRUE(inspect->tabTexts.empty());
    ASSERT_EQ(inspect->cards.size(), 2u);
    // Here the cards are looked up by part, once per purchase, so this stretch doesn't depend on
    // their order.
    ASSERT_NO_FATAL_FAILURE(BuyService(*inspect, CardOf(*inspect, TruckPartType::Differential)));
    EXPECT_FLOAT_EQ(truck->differential.GetHealthPercentage(), 100.0f);
    ASSERT_NO_FATAL_FAILURE(BuyService(*inspect, CardOf(*inspect, TruckPartType::DifferentialLubricant)));
    inspect->OnClickClose();

    // The battery: its lines and life rating; its health card leads to new ones, its charge recharges.
    inspect = Inspect(game::PanelTaller::kMecanicaButton, PointPartSelectorType::Battery);
    const game::BattSpecs& battery = *truck->battery.specs;
    ASSERT_EQ(inspect->specLines.size(), 4u);
    EXPECT_EQ(inspect->specLines[3], T("capacity") + ": " + std::to_string(battery.capacity) + " Ah");
    ASSERT_EQ(inspect->cards.size(), 2u);
    // This card isn't put through BuyService, because it leads to buying a battery and not to a
    // service; the recharge at index 1 is the one paid for.
    EXPECT_TRUE(inspect->cards[0].instead) << "the health card offers a new battery";
    EXPECT_EQ(inspect->cards[1].service, game::RepairRefillType::Recharge);
    ASSERT_NO_FATAL_FAILURE(BuyService(*inspect, 1));
    EXPECT_NEAR(truck->battery.tension, 24.0f, 0.01f);
    inspect->OnClickClose();
    // After six paid services and the last close, the truck must have no change still waiting to
    // be announced.
    EXPECT_FALSE(truck->shouldNotifyChanges);
}

// Follows a chain of windows: the engine's inspection opens a fluid's window, which opens the
// repair window or the catalogue, and closing or finishing one must lead back to the one before
// it.
TEST_F(WorkshopInspectScenario, TheEnginesOilAndCoolantOpenWindowsOfTheirOwnOverTheEngines) {
    ASSERT_NO_FATAL_FAILURE(Park());
    const game::GameOptions& options = game::ResourcesManager::OptionsOrDefaults();
    // SetLubricantLevel takes the points lost, not the points left, so half the oil is gone and
    // its top-up has a price. After the top-up the lubricantLevel field reads about 100.
    truck->engine.SetLubricantLevel(50.0f);
    truck->engine.SetRefrigerantLevel(40.0f);
    Frames(2);
    game::WindowPartInspect* inspect = Inspect(game::PanelTaller::kMecanicaButton, PointPartSelectorType::Engine);
    ASSERT_GE(inspect->tabs->children().size(), 2u);
    Tap(inspect->tabs->children()[1]->GetComponent<engine::Button>());
    ASSERT_EQ(inspect->cards.size(), 2u) << "the oil and the coolant";
    EXPECT_EQ(inspect->cards[0].title, T("oil"));
    EXPECT_NE(inspect->cards[0].level, nullptr) << "the oil's card shows its health and its level";
    EXPECT_EQ(inspect->cards[1].title, T("refrigerant"));

    // The oil: its brand, grade and type, three ratings, a card for fresh oil and one for a top-up.
    Tap(inspect->strip->children()[0]->GetComponent<engine::Button>());
    // Fetched after the tap that opens it. It is a second inspection window stacked over the
    // engine's, so `oil` and `inspect` are different objects of the same type.
    game::WindowPartInspect* oil = inspect->FluidWindow();
    ASSERT_NE(oil, nullptr);
    EXPECT_TRUE(oil->gameObject()->activeSelf());
    EXPECT_FALSE(inspect->gameObject()->activeSelf()) << "the engine's window hands over";
    // Bound to the specs themselves, so it goes on meaning the first oil after the purchase points
    // the engine at another.
    const game::LubricantSpecs& fitted = *truck->engine.lubricantSpecs;
    EXPECT_EQ(oil->title->text(), T("oil"));
    ASSERT_EQ(oil->specLines.size(), 3u);
    EXPECT_EQ(oil->specLines[0], fitted.brand);
    // The two numbers are joined around a W: a viscosityW of 15 and a viscositySAE of 40 give
    // "SAE: 15W40".
    EXPECT_EQ(oil->specLines[1],
              "SAE: " + std::to_string(fitted.viscosityW) + "W" + std::to_string(fitted.viscositySAE));
    EXPECT_TRUE(oil->tabTexts.empty());
    ASSERT_EQ(oil->cards.size(), 2u);
    EXPECT_EQ(oil->cards[0].title, T("health"));
    EXPECT_EQ(oil->cards[1].title, T("level"));
    // Index 1 is the level card. The card at 0 goes to the catalogue, where BuyService would not
    // find the repair window it waits for.
    ASSERT_NO_FATAL_FAILURE(BuyService(*oil, 1));
    EXPECT_NEAR(truck->engine.lubricantLevel, 100.0f, 0.5f);
    EXPECT_NEAR(level->currentVehicleData->engineData->lubricantLevel, 100.0f, 0.5f) << "kept in the record";

    // Fresh oil from the catalogue: back in the oil window, which now shows the oil bought.
    Tap(oil->strip->children()[0]->GetComponent<engine::Button>());
    // This purchase runs through the catalogue and a confirmation, so its steps are written out
    // here.
    game::WindowPartBuy* catalogue = game::WindowPartBuy::Ensure();
    ASSERT_TRUE(catalogue->gameObject()->activeSelf());
    EXPECT_FALSE(oil->gameObject()->activeSelf());
    // The catalogue has one card per lubricant of the options, in the same order, which is why an
    // index found in options.lubricants can pick a card below.
    ASSERT_EQ(catalogue->cards.size(), options.lubricants.size());
    // Finds the first oil that isn't fitted, by address, since the engine points at the options'
    // own entries. With the fitted oil first, `other` stops at 1; if it were the sole entry,
    // `other` would reach the size and the next check would end the test.
    size_t other = 0;
    while (other < options.lubricants.size() && options.lubricants[other].get() == &fitted) ++other;
    ASSERT_LT(other, options.lubricants.size()) << "another oil is on offer";
    const game::LubricantSpecs* bought = options.lubricants[other].get();
    // Money and price are noted before the purchase, so the sum can be checked once the catalogue
    // has closed.
    const int before = player->profile->money;
    const int price = catalogue->cards[other].finalPrice;
    ASSERT_NE(catalogue->cards[other].priceButton.get(), nullptr);
    Tap(catalogue->cards[other].priceButton->GetComponent<engine::Button>());
    // The price button leads to a question; money and oil are compared after its Yes.
    game::WindowPartBuyConfirmation* confirm = game::WindowPartBuyConfirmation::Ensure();
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    Tap(confirm->btnYes.get());
    // Compares pointers: the engine has to refer to the very entry of the options, not to an equal
    // one.
    EXPECT_EQ(truck->engine.lubricantSpecs, bought);
    EXPECT_EQ(player->profile->money, before - price);
    ASSERT_TRUE(oil->gameObject()->activeSelf()) << "the purchase comes back to the oil";
    // `oil` was taken before the purchase, so this also shows that the same window was refilled
    // and not replaced.
    EXPECT_EQ(oil->specLines.front(), bought->brand);

    // Closing it brings the engine's window back and takes the oil's away.
    engine::Ref<engine::GameObject> oilObject = oil->gameObject();
    // The Ref taken above turns empty once its object is destroyed, which makes it fit for the
    // check below. The plain pointer `oil` must not be used after this call.
    oil->OnClickClose();
    EXPECT_TRUE(inspect->gameObject()->activeSelf());
    // The frame lets the destruction take effect before the Ref is tested.
    Frames(1);
    EXPECT_FALSE(oilObject) << "the stacked window is gone";

    // The coolant: its name, its protection, and its level card's top-up.
    Tap(inspect->tabs->children()[1]->GetComponent<engine::Button>());
    Tap(inspect->strip->children()[1]->GetComponent<engine::Button>());
    // Asked for anew, as the oil's window no longer exists and `oil` can't be reused for the
    // coolant.
    game::WindowPartInspect* coolant = inspect->FluidWindow();
    ASSERT_NE(coolant, nullptr);
    EXPECT_EQ(coolant->title->text(), T("refrigerant"));
    EXPECT_EQ(coolant->specLines, (std::vector<std::string>{truck->engine.refrigerantSpecs->Name}));
    // The coolant has no health card, so its level card sits at 0 where the oil's sat at 1.
    ASSERT_EQ(coolant->cards.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(BuyService(*coolant, 0));
    EXPECT_NEAR(truck->engine.refrigerantLevel, 100.0f, 0.5f);
    coolant->OnClickClose();
    EXPECT_TRUE(inspect->gameObject()->activeSelf());
    inspect->OnClickClose();
    EXPECT_FALSE(truck->shouldNotifyChanges);
}

// The older list of a point's actions: what it offers where the truck stands, and the inspection
// it opens coming back to it.
TEST_F(WorkshopInspectScenario, TheOlderActionsListOffersWhatTheWorkshopDoesAndComesBackFromTheInspection) {
    ASSERT_NO_FATAL_FAILURE(Park());
    game::WindowPartActions* actions = game::WindowPartActions::Ensure();
    TapMode(game::PanelTaller::kMecanicaButton);
    // The point is kept for the whole test: it is displayed again at the end, when the truck has
    // left the workshop.
    game::PointPartSelector* engine = TapPoint(PointPartSelectorType::Engine);
    ASSERT_NE(engine, nullptr);
    // Open brings the list up and Display fills it for a point. For the tyre further down Display
    // alone is enough, since the list is still open then.
    actions->Open();
    actions->Display(*engine);
    EXPECT_EQ(actions->heading, T("engine"));
    ASSERT_EQ(actions->actions, (std::vector<std::string>{T("inspect")})) << "at a workshop the engine is inspected";
    Frames(2);
    // The container's first child isn't an action, so action 0 sits at child 1 and at least two
    // children are needed.
    ASSERT_GE(actions->container->children().size(), 2u);
    Tap(actions->container->children()[1]->GetComponent<engine::Button>());
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    ASSERT_TRUE(inspect->gameObject()->activeSelf());
    EXPECT_FALSE(actions->gameObject()->activeSelf());
    EXPECT_EQ(inspect->specLines.front(), truck->engine.specs->Name);
    inspect->OnClickClose();
    ASSERT_TRUE(actions->gameObject()->activeSelf()) << "closing the inspection comes back to the list";
    EXPECT_EQ(actions->heading, T("engine"));

    // A tyre: inspected, or its air; the air window's close comes back too.
    selector->ShowPoints(PointPartSelectorType::Tyre);
    game::PointPartSelector* tyre = TapPoint(PointPartSelectorType::Tyre);
    ASSERT_NE(tyre, nullptr);
    actions->Display(*tyre);
    EXPECT_EQ(actions->heading, T("older_tyre"));
    ASSERT_EQ(actions->actions, (std::vector<std::string>{T("inspect"), T("air")}));
    // This index counts within `actions`, without the extra first child of the container, so 1 is
    // the air.
    actions->OnClickAction(1);
    game::WindowTyrePSI* air = game::WindowTyrePSI::Ensure();
    ASSERT_TRUE(air->gameObject()->activeSelf());
    air->OnClickClose();
    ASSERT_TRUE(actions->gameObject()->activeSelf());
    EXPECT_EQ(actions->actions, (std::vector<std::string>{T("inspect"), T("air")}));
    actions->OnClickClose();
    EXPECT_FALSE(actions->gameObject()->activeSelf());
    // Closing lets go of the point, so a later opening has to be given one by Display.
    EXPECT_EQ(actions->currentPointPart.get(), nullptr);

    // Away from the workshop the engine has its title only.
    truck->Teleport(zone->transform()->position() + zone->transform()->forward() * 60.0f,
                    zone->transform()->eulerAngles());
    // The selector gets two seconds to notice that the truck is gone. The check after it secures
    // the precondition, as the empty list expected below belongs to a truck outside the zone.
    Seconds(2.0f);
    ASSERT_NE(selector->currentZone.get(), zone);
    actions->Open();
    actions->Display(*engine);
    EXPECT_EQ(actions->heading, T("engine"));
    EXPECT_TRUE(actions->actions.empty());
    actions->OnClickClose();
}

// One inspection window shows a sound tyre, the same tyre leaking and then a rim. No money is
// spent before the patch, so the amount left can be worked out from kMoney.
TEST_F(WorkshopInspectScenario, ATyreShowsItsLeakOnlyWhenLeakingAndItsPatchMendsItARimHasNoCards) {
    ASSERT_NO_FATAL_FAILURE(Park());
    const game::GameOptions& options = game::ResourcesManager::OptionsOrDefaults();
    game::WindowPartInspect* inspect = Inspect(game::PanelTaller::kRuedasButton, PointPartSelectorType::Tyre);
    // Current is the point tapped last, and LiveWheel leads to the wheel on the truck itself, so
    // what is changed on it below reaches the cards.
    game::PointPartSelector* point = game::PointPartSelector::Current();
    ASSERT_TRUE(point && point->LiveWheel());
    game::Wheel* wheel = point->LiveWheel();
    ASSERT_TRUE(wheel->tyreSpecs);
    EXPECT_EQ(inspect->specLines.front(), wheel->tyreSpecs->Name);
    EXPECT_EQ(inspect->tabTexts, (std::vector<std::string>{T("status"), T("air")}));
    ASSERT_EQ(inspect->cards.size(), 1u) << "a sound tyre shows its wear only";
    EXPECT_EQ(inspect->cards[0].title, T("wear"));
    inspect->ShowTyreAir();
    ASSERT_EQ(inspect->cards.size(), 1u);
    EXPECT_TRUE(inspect->cards[0].pressure);
    // The air card reads the wheel live, in whole PSI to the nearest.
    game::UICardPSI* psi = inspect->strip->gameObject()->GetComponentInChildren<game::UICardPSI>();
    ASSERT_NE(psi, nullptr);
    // The air is taken from the wheel behind the window's back, so the card can match the new
    // pressure only by reading the wheel again.
    wheel->airVolume *= 0.98f;
    Seconds(0.2f);
    // lround goes to the nearest whole number, so 107.6 must read as 108, where a plain cast would
    // give 107.
    EXPECT_EQ(psi->psiValue->text(), std::to_string(std::lround(wheel->airPressure)));
    // Without this bound the comparison above would also pass if the pressure had never moved.
    EXPECT_LT(wheel->airPressure, 109.0f) << "the card's reading moved with the wheel";
    inspect->OnClickClose();

    // The tyre is still the selected point, so the panel's button reopens its inspection without
    // another tap on it. The window was closed on the air card but comes back with the status
    // cards.
    wheel->PunctureTyre(20.0f);
    Tap(panel->buttonRepair.get());
    ASSERT_TRUE(inspect->gameObject()->activeSelf());
    ASSERT_EQ(inspect->cards.size(), 2u) << "a leaking tyre shows its leak too";
    EXPECT_EQ(inspect->cards[1].service, game::RepairRefillType::Patch);
    Tap(inspect->strip->children()[1]->GetComponent<engine::Button>());
    game::WindowPartRepairRefill* repair = game::WindowPartRepairRefill::Ensure();
    ASSERT_TRUE(repair->gameObject()->activeSelf());
    EXPECT_EQ(repair->title->text(), wheel->tyreSpecs->Name);
    // The expected price comes from the options and doesn't depend on the 20 passed to
    // PunctureTyre.
    EXPECT_FLOAT_EQ(repair->price, static_cast<float>(options.priceParcheCubierta));
    Tap(repair->btnYes.get());
    EXPECT_FLOAT_EQ(wheel->airLeak, 0.0f) << "the patch mends the leak";
    EXPECT_EQ(player->profile->money, kMoney - options.priceParcheCubierta);
    Tap(repair->btnBack.get());
    ASSERT_TRUE(inspect->gameObject()->activeSelf());
    EXPECT_EQ(inspect->cards.size(), 1u) << "back at the tyre, its leak card gone";
    inspect->OnClickClose();

    // The rim: its lines, no tabs and no cards.
    ASSERT_NE(TapPoint(PointPartSelectorType::Rim), nullptr);
    Tap(panel->buttonRepair.get());
    ASSERT_TRUE(inspect->gameObject()->activeSelf());
    // Current is asked again, because the rim's point has taken the tyre's place and `point` still
    // means the tyre.
    const game::Wheel* rimWheel = game::PointPartSelector::Current()->LiveWheel();
    ASSERT_TRUE(rimWheel && rimWheel->rimSpecs);
    EXPECT_EQ(inspect->specLines.front(), rimWheel->rimSpecs->Name);
    EXPECT_TRUE(inspect->tabTexts.empty());
    EXPECT_TRUE(inspect->cards.empty());
    inspect->OnClickClose();
}

}  // namespace

TEST_F(WorkshopInspectScenario, AWorkshopsZoneLogsARigDrivingOutAndIn) {
    ASSERT_NO_FATAL_FAILURE(Park());
    ASSERT_NE(zone->GetComponent<game::TallerActivator>(), nullptr) << "the map builder put it on the zone";
    auto sink = std::make_shared<LineSink>();
    // Added after parking, so whatever was logged while the truck first came into the zone isn't
    // counted.
    engine::Log::AddSink(sink);
    // The truck starts inside the zone, so the way out comes first and the way back to the zone's
    // centre second; each is given two seconds to be noticed.
    truck->Teleport(zone->transform()->position() + zone->transform()->forward() * 40.0f,
                    zone->transform()->eulerAngles());
    Seconds(2.0f);
    EXPECT_EQ(sink->Count(game::TallerActivator::kExitLine), 1u) << "once for the rig, not per collider";
    truck->Teleport(zone->transform()->position(), zone->transform()->eulerAngles());
    Seconds(2.0f);
    // The sink has to be taken out of the log before the test ends. A failed ASSERT after AddSink
    // would skip this line, so the check in between has to be an EXPECT. The shared pointer keeps
    // the lines readable afterwards.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(sink->Count(game::TallerActivator::kEnterLine), 1u);
}

// One part reads the same everywhere: the gearbox and the oil as the inspection shows them, the
// repair window on their service (its icon, its explanation) and the purchase question of the same
// part, whose title names it and whose block shows the inspection's figures and ratings.
TEST_F(WorkshopInspectScenario, TheRepairAndPurchaseWindowsShowThePartAsTheInspectionDoes) {
    ASSERT_NO_FATAL_FAILURE(Park());
    // Wear and lost oil give the gears and the oil something to repair. Nothing is bought in this
    // test: each window is left by No or Back.
    truck->gearBox.Damage(30.0f);
    truck->engine.SetLubricantLevel(50.0f);
    Frames(2);
    game::WindowPartInspect* inspect = Inspect(game::PanelTaller::kMecanicaButton, PointPartSelectorType::Gearbox);
    const game::GearBoxSpecs& box = *truck->gearBox.specs;
    // Copied to strings now, since the inspection is hidden by the time the purchase question is
    // compared with these rows.
    const std::vector<std::string> gearbox = Rows(BlockUnder(inspect->specsList.get()));
    ASSERT_EQ(gearbox.size(), 4u) << "name, model and two figures";
    EXPECT_EQ(gearbox[0], box.Name);
    // Each window shows the part's own picture, as the build draws it, not a drawn symbol.
    game::PartIconLoads pictures;
    // Load is handed the drawn engine symbol as its fallback, so getting that very symbol back
    // means the picture wasn't found. The check stops two missing pictures from passing as equal.
    // The result is compared by address.
    const auto picture = [&](const game::AssetReferenceSprite& icon) {
        const auto sprite = pictures.Load(icon, game::HudIcon::Engine);
        EXPECT_NE(sprite, game::HudIcons::Get(game::HudIcon::Engine)) << icon.runtimeKey() << " ships";
        return sprite.get();
    };
    // A block without an icon gives null, which then fails the comparison with a loaded picture
    // and doesn't crash the test.
    const auto shown = [](const game::UIPartSpecs* block) {
        return block && block->icon ? block->icon->image->sprite().get() : nullptr;
    };
    EXPECT_EQ(shown(BlockUnder(inspect->specsList.get())), picture(box.assetIcon)) << "the gearbox beside its figures";

    // The gears' repair: the part's picture over the explanation, above the live bar.
    const size_t gears = CardOf(*inspect, TruckPartType::Gears);
    Tap(inspect->strip->children()[gears]->GetComponent<engine::Button>());
    game::WindowPartRepairRefill* repair = game::WindowPartRepairRefill::Ensure();
    ASSERT_TRUE(repair->gameObject()->activeSelf());
    ASSERT_NE(repair->partSpecs.get(), nullptr);
    // Comparing the whole list also proves that the repair window adds no name or figures to the
    // explanation.
    EXPECT_EQ(Rows(repair->partSpecs.get()), (std::vector<std::string>{T("gears_explanation")}));
    EXPECT_EQ(shown(repair->partSpecs.get()), picture(game::DataCatalogue::gameIcons()->gears)) << "the gears";
    // Leaves without paying: by No where it is shown, otherwise by Back. The pointer is tested
    // before its object is asked, so a window without a No button is fine too.
    Tap(repair->btnNo.get() && repair->btnNo->gameObject()->activeSelf() ? repair->btnNo.get() : repair->btnBack.get());
    ASSERT_TRUE(inspect->gameObject()->activeSelf());

    // The same gearbox's purchase question: the name in the title, the figures in the block.
    Tap(inspect->viewMore.get());
    game::WindowPartBuy* catalogue = game::WindowPartBuy::Ensure();
    ASSERT_TRUE(catalogue->gameObject()->activeSelf());
    // The cards follow the game's list of gearboxes.
    const game::GameOptions& options = game::ResourcesManager::OptionsOrDefaults();
    size_t fitted = 0;
    while (fitted < options.gearboxes.size() && options.gearboxes[fitted].get() != &box) ++fitted;
    // Held against the number of cards, since `fitted` picks a card below; the search above stops
    // at the list's size when the gearbox isn't in it.
    ASSERT_LT(fitted, catalogue->cards.size()) << "the fitted gearbox is listed";
    // The row's last cards are this opening's (a card of an earlier one may still be going).
    const auto row = catalogue->cardsRow->children();
    ASSERT_GE(row.size(), catalogue->cards.size());
    for (size_t i = 0; i < catalogue->cards.size(); ++i) {
        // Counts from the end of the row: with 7 children and 5 cards, i = 0 takes child 2 and i =
        // 4 takes child 6. The size check above keeps the unsigned subtraction from wrapping
        // round.
        const auto* card = row[row.size() - catalogue->cards.size() + i]->GetComponent<game::UICardSpecsHorizontal>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(shown(card->specs.get()), picture(options.gearboxes[i]->assetIcon)) << "card " << i;
    }
    Tap(catalogue->cards[fitted].priceButton->GetComponent<engine::Button>());
    game::WindowPartBuyConfirmation* confirm = game::WindowPartBuyConfirmation::Ensure();
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->title->text(), box.Name + " " + box.Model);
    // Name and model have moved to the title, so the first two of the four rows are dropped and
    // the two figures must match.
    EXPECT_EQ(Rows(confirm->partSpecs.get()), Figures(gearbox, 2));
    EXPECT_EQ(shown(confirm->partSpecs.get()), picture(box.assetIcon)) << "the gearbox, not a truck's symbol";
    Tap(confirm->btnNo.get());
    EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "No goes back where the catalogue came from";
    inspect->OnClickClose();

    // The oil: its window's lines and three ratings, its top-up, and the question of the same oil.
    ASSERT_NE(TapPoint(PointPartSelectorType::Engine), nullptr);
    Tap(panel->buttonRepair.get());
    ASSERT_TRUE(inspect->gameObject()->activeSelf());
    Tap(inspect->tabs->children()[1]->GetComponent<engine::Button>());
    Tap(inspect->strip->children()[0]->GetComponent<engine::Button>());
    game::WindowPartInspect* oil = inspect->FluidWindow();
    ASSERT_NE(oil, nullptr);
    const game::LubricantSpecs& fittedOil = *truck->engine.lubricantSpecs;
    const std::vector<std::string> oilRows = Rows(BlockUnder(oil->specsList.get()));
    ASSERT_EQ(oilRows.size(), 6u) << "brand, grade, type and three ratings";
    EXPECT_EQ(oilRows[0], fittedOil.brand);
    // The top-up is picked by its part, as the oil's health card leads to the catalogue.
    Tap(oil->strip->children()[CardOf(*oil, TruckPartType::EngineLubricantLevel)]->GetComponent<engine::Button>());
    // `repair`, `catalogue` and `confirm` still point to the windows used for the gearbox, which
    // now serve the oil.
    ASSERT_TRUE(repair->gameObject()->activeSelf());
    EXPECT_EQ(Rows(repair->partSpecs.get()), (std::vector<std::string>{T("engineOil_explanation")}));
    EXPECT_EQ(shown(repair->partSpecs.get()), picture(fittedOil.assetIcon)) << "the oil in the engine";
    Tap(repair->btnNo.get() && repair->btnNo->gameObject()->activeSelf() ? repair->btnNo.get() : repair->btnBack.get());
    ASSERT_TRUE(oil->gameObject()->activeSelf());
    Tap(oil->strip->children()[0]->GetComponent<engine::Button>());
    ASSERT_TRUE(catalogue->gameObject()->activeSelf());
    // The index is reused, so it starts from 0 again; the catalogue's cards now follow the
    // lubricants.
    fitted = 0;
    while (fitted < options.lubricants.size() && options.lubricants[fitted].get() != &fittedOil) ++fitted;
    ASSERT_LT(fitted, catalogue->cards.size()) << "the fitted oil is listed";
    Tap(catalogue->cards[fitted].priceButton->GetComponent<engine::Button>());
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->title->text(), fittedOil.brand);
    // An oil's title is its brand alone, so one row is dropped and five of the six remain: grade,
    // type and three ratings.
    EXPECT_EQ(Rows(confirm->partSpecs.get()), Figures(oilRows, 1));
    Tap(confirm->btnNo.get());
    // The stacked oil window closes first, which brings the engine's inspection back to be closed
    // in turn.
    oil->OnClickClose();
    inspect->OnClickClose();
}
