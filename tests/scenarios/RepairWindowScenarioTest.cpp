// The workshop's repair window on the player's truck in the level: the live price, the charge,
// "done" and the next price 0; the workshop discount priced in and spent only by a discounted
// charge; a company truck's free service; a player short of money; the tyre patch's own price.

#include "CameraScenarioFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/truck/PartPrices.h"
#include "game/ui/framework/UIFactory.h"
#include "game/workshop/RepairService.h"
#include "game/workshop/WindowPartRepairRefill.h"

namespace {

using game::TruckPartType;

// Holds the steps shared by the tests that go through the window; the tyre test calls
// RepairService directly and leaves `window` null.
class RepairWindowScenario : public CameraScenario {
  protected:
    // Puts the truck, the player and the filter in the wanted state before the window is
    // displayed, so what it shows is worked out from that state. A failed ASSERT returns from this
    // function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Open(bool owned, int money, bool discount, float airFilterHealth) {
        ASSERT_NO_FATAL_FAILURE(StartLevel());
        // Open runs once per case in the discount test, so the factory is created only when none
        // exists yet.
        if (!game::UIFactory::Existing())
            engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
        game::LevelManager::Instance()->currentVehicleData->isOwned = owned;
        player->profile->money = money;
        player->profile->bonus->discountTaller = discount;
        // The argument is the damage, not the health: a health of 50 passes 50 and a health of 100
        // passes 0.
        vehicle->engine.DamageRecord(game::Engine::kAirFilter, 100.0f - airFilterHealth);
        window = game::WindowPartRepairRefill::Ensure();
        ASSERT_NE(window, nullptr);
        window->Open();
        window->Display("Air filter", "Replace the air filter?", {"Keeps the dust out of the engine."},
                        0.0f, &vehicle->engine.OnAirFilterHealthChanged, game::RepairRefillType::Repair,
                        TruckPartType::AirFilter);
        Frames(2);
    }
    // A null button counts as not shown, so callers need no null check of their own.
    bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->gameObject()->activeSelf(); }

    game::WindowPartRepairRefill* window = nullptr;
};

}  // namespace

// Follows one charge from the shown price to the click, then checks that nothing more is taken
// afterwards.
TEST_F(RepairWindowScenario, APricedRepairChargesSaysDoneAndIsThenFree) {
    ASSERT_NO_FATAL_FAILURE(Open(/*owned=*/true, 100000, /*discount=*/false, 50.0f));
    // Copied before the click, because the click leaves window->price at 0 and the money checks
    // below still need the amount charged.
    const float price = window->price;
    ASSERT_GT(price, 0.0f);
    EXPECT_FLOAT_EQ(price, game::RepairService::Price(*vehicle, TruckPartType::AirFilter));
    EXPECT_TRUE(Shown(window->btnYes));
    EXPECT_TRUE(Shown(window->btnNo));
    EXPECT_FALSE(Shown(window->btnBack));
    // The cast drops the fraction, so a price of 120.7 is looked for as "120"; the money checks
    // use the same whole amount.
    EXPECT_NE(window->question->text().find(std::to_string(static_cast<int>(price))), std::string::npos);
    window->btnYes->onClick.Invoke();
    EXPECT_EQ(player->profile->money, 100000 - static_cast<int>(price));
    EXPECT_EQ(window->question->text(), "Done");
    EXPECT_FALSE(Shown(window->btnYes));
    EXPECT_TRUE(Shown(window->btnBack));
    EXPECT_FLOAT_EQ(window->price, 0.0f) << "the next price";
    EXPECT_GE(vehicle->engine.RecordHealth(game::Engine::kAirFilter), 98.0f);
    // Two more frames give a charge repeated by a later update the chance to show up.
    Frames(2);
    EXPECT_EQ(player->profile->money, 100000 - static_cast<int>(price)) << "charged once";
}

TEST_F(RepairWindowScenario, TheDiscountIsSpentOnlyByADiscountedCharge) {
    const game::GameOptions& o = *game::ResourcesManager::Options();
    // With a bonus of 0 the discounted and the full price would be equal, and the comparison below
    // would prove nothing.
    ASSERT_GT(o.menuRepairBonus, 0);
    // One row of the table: the state handed to Open, then whether money is taken and whether the
    // discount is still there afterwards.
    struct Case {
        const char* name;
        bool owned;
        int money;
        float health;
        bool charged, discountLeft;
    };
    const Case cases[] = {
        {"owned and priced: charged, spent", true, 100000, 50.0f, true, false},
        {"a company truck: free, kept", false, 100000, 50.0f, false, true},
        {"nothing to do: kept", true, 100000, 100.0f, false, true},
        {"short of money: nothing happens", true, 1, 50.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(c.owned, c.money, /*discount=*/true, c.health));
        const float price = window->price;
        // Splits the rows by filter health: those at 50 have something to repair and show a price,
        // the one at 100 offers only the way back.
        if (c.health < 98.0f) {
            // Price depends on the flag at the moment of the call, so it is switched off to get
            // the full price. It must be on again before the click, or the discountLeft check
            // would see the test's own change.
            player->profile->bonus->discountTaller = false;
            const float full = game::RepairService::Price(*vehicle, TruckPartType::AirFilter);
            player->profile->bonus->discountTaller = true;
            EXPECT_FLOAT_EQ(price, full - static_cast<float>(game::PartPrices::Percentage(static_cast<int>(full),
                                                                                       o.menuRepairBonus)))
                << "the discount is in the price";
            EXPECT_TRUE(window->bonusImage->activeSelf());
        } else {
            EXPECT_FALSE(Shown(window->btnYes));
            EXPECT_TRUE(Shown(window->btnBack));
        }
        // With nothing to repair there is no Yes button to press, and the checks below then expect
        // the money and the discount untouched.
        if (Shown(window->btnYes)) window->btnYes->onClick.Invoke();
        // Only the first row pays, 100000 less the whole part of the price; the player with 1
        // keeps that 1.
        EXPECT_EQ(player->profile->money, c.money - (c.charged ? static_cast<int>(price) : 0));
        EXPECT_EQ(player->profile->bonus->discountTaller, c.discountLeft);
        window->OnClickNo();
    }
}

TEST_F(RepairWindowScenario, ATyrePatchIsPricedFromTheEconomyAndKeptWithTheRecord) {
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    const game::GameOptions& o = *game::ResourcesManager::Options();
    player->profile->bonus->discountTaller = false;
    EXPECT_FLOAT_EQ(game::RepairService::Price(*vehicle, TruckPartType::Tyre), static_cast<float>(o.priceParcheCubierta));
    player->profile->bonus->discountTaller = true;
    EXPECT_FLOAT_EQ(game::RepairService::Price(*vehicle, TruckPartType::Tyre),
                    static_cast<float>(o.priceParcheCubierta -
                                       game::PartPrices::Percentage(o.priceParcheCubierta, o.menuRepairBonus)));
    // The front left wheel is the live counterpart of tyreL on the first axle of the record, which
    // is read at the end.
    game::Wheel& wheel = vehicle->chasis.axles.front().leftWheel;
    // Both the leak and the status are set, since the patch has to clear both.
    wheel.airLeak = 0.2f;
    wheel.status = game::WheelStatus::Pinchada;
    player->profile->money = 100000;
    // The discount is still on from the check above, so the price passed in is the reduced one and
    // this charge has to use the discount up.
    ASSERT_TRUE(game::RepairService::PayAndRun(*vehicle, TruckPartType::Tyre,
                                               game::RepairService::Price(*vehicle, TruckPartType::Tyre), &wheel));
    EXPECT_EQ(wheel.status, game::WheelStatus::Normal);
    EXPECT_FALSE(player->profile->bonus->discountTaller);
    // The live wheel and the record are separate objects, so a patch that reached only the wheel
    // would pass the status check above and fail here.
    const auto& tyre = game::LevelManager::Instance()->currentVehicleData->chasisData->axlesData.front()->tyreL;
    EXPECT_EQ(tyre->status, game::WheelStatus::Normal) << "the patch is in the record";
    EXPECT_FLOAT_EQ(tyre->airLeak, 0.0f);
}
