// On foot at the air post of a USA-WEST gas station with the player's own truck: the tyre points show
// once the walker leaves the door, a tapped tyre opens the pressure window, the target moves a PSI
// at a time and Apply brings the wheel there for free; a wheel without its tyre is refused.

#include "FuelPumpFixture.h"
#include "engine/ui/Text.h"
#include "game/truck/Wheel.h"
#include "game/workshop/PanelInflador.h"
#include "game/workshop/RepairService.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/WindowTyrePSI.h"

using TyreInflatorScenario = AtThePump<>;

TEST_F(TyreInflatorScenario, ATappedTyreIsBroughtToTheChosenPressureForFree) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump(true, game::InteractableZoneType::Inflador));
    player->profile->money = 1000;
    game::Wheel& wheel = truck->chasis.axles.front().leftWheel;

    ASSERT_NO_FATAL_FAILURE(WalkTo("DoorLeft"));
    game::PanelInflador* panel = game::PanelInflador::Existing();
    ASSERT_NE(panel, nullptr) << "leaving the truck at the air post opens the inflator";
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::Tyre), 0) << "none while at the door";
    game::FirstPersonController::onExitArea.Invoke(game::InteractableAreaType::TruckDoor);
    const int tyres = selector->ShownCount(game::PointPartSelectorType::Tyre);
    EXPECT_EQ(tyres, selector->Count(game::PointPartSelectorType::Tyre)) << "every truck tyre shows away from it";
    ASSERT_GT(tyres, 0);

    // A rim opens nothing here; the front left tyre opens the window over it.
    game::PointPartSelector* tyre = nullptr;
    for (const auto& ref : selector->points) {
        game::PointPartSelector* p = ref.get();
        if (!p) continue;
        if (p->type == game::PointPartSelectorType::Rim && !tyre) {
            p->gameObject()->SetActive(true);
            p->OnClick();
            EXPECT_FALSE(game::WindowTyrePSI::Ensure()->gameObject()->activeSelf()) << "a rim opens nothing";
        }
    }
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get();
            p && p->type == game::PointPartSelectorType::Tyre && p->LiveWheel() == &wheel)
            tyre = p;
    ASSERT_NE(tyre, nullptr);
    tyre->OnClick();
    game::WindowTyrePSI* window = game::WindowTyrePSI::Ensure();
    ASSERT_TRUE(window->gameObject()->activeSelf());
    Frames(1);
    // The tyre's own pressure, as the window reads it this frame.
    const int start = game::WindowTyrePSI::RoundPSI(wheel.airPressure);
    EXPECT_EQ(window->currentPSI, start);
    EXPECT_EQ(window->displayTxt->text(), std::to_string(start));
    EXPECT_FALSE(window->applyButton->activeSelf()) << "nothing to apply yet";

    window->PSIUp();
    EXPECT_EQ(window->desiredPSI, start + 1);
    Frames(1);
    EXPECT_EQ(window->displayTxt->text(), std::to_string(start + 1)) << "the target shows once moved";
    EXPECT_TRUE(window->applyButton->activeSelf());
    // Well under the tyre's pressure: the inflator lets air out too.
    const int target = start - 12;
    for (int i = 0; i < 13; ++i) window->PSIDown();
    EXPECT_EQ(window->desiredPSI, target);
    window->OnClickApply();
    ASSERT_TRUE(Until([&] { return !window->applyButton->activeSelf(); }, 30.0f))
        << "the wheel is at " << wheel.airPressure << " PSI, the target " << target;
    EXPECT_EQ(window->currentPSI, target);
    EXPECT_EQ(player->profile->money, 1000) << "air is free";

    // Down from a fresh target starts at the wheel's own pressure; the target stays within 0..150.
    window->ResetInflator();
    Frames(1);
    const int now = window->currentPSI;
    window->PSIDown();
    EXPECT_EQ(window->desiredPSI, now - 1);
    for (int i = 0; i < 200; ++i) window->PSIDown();
    EXPECT_EQ(window->desiredPSI, 0);
    for (int i = 0; i < 200; ++i) window->PSIUp();
    EXPECT_EQ(window->desiredPSI, window->maxPSI);

    // A wheel running on its rim takes no air.
    wheel.status = game::WheelStatus::SoloLlanta;
    window->OnClickApply();
    Seconds(1.0f);
    EXPECT_LT(wheel.airPressure, 1.0f) << "no air goes into a wheel without its tyre";
    wheel.status = game::WheelStatus::Normal;

    window->OnClickClose();
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(game::PointPartSelector::Current(), nullptr) << "the tyre is let go";
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::Tyre), tyres) << "the tyres show again";
}

TEST(TyrePressureRounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(game::WindowTyrePSI::RoundPSI(110.5f), 110);
    EXPECT_EQ(game::WindowTyrePSI::RoundPSI(111.5f), 112);
    EXPECT_EQ(game::WindowTyrePSI::RoundPSI(105.2f), 105);
    EXPECT_EQ(game::WindowTyrePSI::RoundPSI(107.6f), 108);
}

TEST_F(TyreInflatorScenario, APaidTyrePatchIsKeptInTheSavedTruck) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump(true, game::InteractableZoneType::Inflador));
    player->profile->money = 1000;
    game::Wheel& wheel = truck->chasis.axles.back().rightWheel;
    wheel.status = game::WheelStatus::Pinchada;
    wheel.PunctureTyre(60.0f);
    const float price = game::RepairService::Price(*truck, game::TruckPartType::Tyre);
    ASSERT_GT(price, 0.0f);
    ASSERT_TRUE(game::RepairService::PayAndRun(*truck, game::TruckPartType::Tyre, price, &wheel));
    EXPECT_EQ(wheel.status, game::WheelStatus::Normal);
    EXPECT_FLOAT_EQ(wheel.airLeak, 0.0f);
    // A quit now loses nothing: the stored truck has the mended tyre and the payment.
    const int money = player->profile->money;
    EXPECT_LT(money, 1000);
    auto live = player->profile;
    player->LoadProfile();
    EXPECT_EQ(player->profile->money, money);
    ASSERT_TRUE(player->profile->currentJob && player->profile->currentJob->truck);
    const auto& axles = player->profile->currentJob->truck->axles();
    ASSERT_FALSE(axles.empty());
    ASSERT_TRUE(axles.back() && axles.back()->tyreR);
    EXPECT_EQ(axles.back()->tyreR->status, game::WheelStatus::Normal);
    EXPECT_FLOAT_EQ(axles.back()->tyreR->airLeak, 0.0f);
    player->profile = live;
}
