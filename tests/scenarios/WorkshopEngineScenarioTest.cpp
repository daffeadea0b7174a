// A new engine at a USA-WEST workshop on foot: the engine point's inspection leads to the engines the
// truck model takes, at their prices; declining goes back to them; the bought engine runs in the live
// truck with its stock oil and coolant, full and new, keeps the removed limiter, is in the saved
// record and is the one the truck has after a restart. A company truck is sold no engine.

#include <algorithm>

#include "WorkshopFixture.h"
#include "engine/ui/Text.h"
#include "game/data/Bonus.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/DeformableMesh.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/translator/Traductor.h"
#include "game/workshop/PartPurchase.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/workshop/WindowPartInspect.h"

using game::PointPartSelectorType;
using game::WindowPartBuy;

namespace {

constexpr int kMoney = 300000;

class WorkshopEngineScenario : public AtTheWorkshop<> {
  protected:
    void Park(bool owned = true) {
        ASSERT_NO_FATAL_FAILURE(ParkWithMoney(kMoney, owned));
    }
    // The mechanics mode, the engine point and the panel's part button: the engine's inspection.
    game::WindowPartInspect* InspectEngine() {
        TapMode(game::PanelTaller::kMecanicaButton);
        EXPECT_NE(TapPoint(PointPartSelectorType::Engine), nullptr);
        Tap(panel->buttonRepair.get());
        game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
        EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "the part button opens the engine's inspection";
        return inspect;
    }
};

TEST_F(WorkshopEngineScenario, ABoughtEngineRunsNewInTheTruckAndIsKeptAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Park());
    const game::GameOptions& options = game::ResourcesManager::OptionsOrDefaults();
    const game::TruckSpecs* model = level->currentVehicleData->GetSpecs();
    ASSERT_NE(model, nullptr);
    player->profile->bonus->discountTaller = true;
    // A worn engine low on fluids with its limiter taken out: only the limiter carries over.
    truck->engine.isLimiterRemoved = true;
    truck->engine.DamageRecord(game::Engine::kRings, 40.0f);
    truck->engine.DamageRecord(game::Engine::kAirFilter, 40.0f);
    truck->engine.lubricantLevel = 30.0f;
    truck->engine.refrigerantLevel = 40.0f;
    const game::EngineSpecs* old = truck->engine.specs;
    Frames(2);
    ASSERT_GT(truck->engine.GetRingsPrice(), 0.0f) << "worn rings cost a repair";

    game::WindowPartInspect* inspect = InspectEngine();
    ASSERT_FALSE(inspect->specLines.empty());
    EXPECT_EQ(inspect->specLines.front(), old->Name);
    // A bent engine bay in a damaged body takes no new engine until the body is mended.
    ASSERT_FALSE(truck->engine.deformableParts.empty());
    game::DeformableMesh* bay = truck->engine.deformableParts.front().get();
    ASSERT_NE(bay, nullptr);
    bay->meshDeformation = 0.5f;
    truck->bodywork.totalDamage = 10.0f;
    Tap(inspect->viewMore.get());
    EXPECT_FALSE(WindowPartBuy::Ensure()->gameObject()->activeSelf()) << "the body is mended first";
    EXPECT_TRUE(inspect->gameObject()->activeSelf());
    bay->meshDeformation = 0.0f;
    truck->bodywork.totalDamage = 0.0f;
    Tap(inspect->viewMore.get());
    WindowPartBuy* catalogue = WindowPartBuy::Ensure();
    ASSERT_TRUE(catalogue->gameObject()->activeSelf()) << "view more opens the engines";
    EXPECT_FALSE(inspect->gameObject()->activeSelf());
    ASSERT_EQ(catalogue->cards.size(), model->compatibleEngines.size()) << "every engine the model takes";
    size_t pick = model->compatibleEngines.size();
    for (size_t i = 0; i < model->compatibleEngines.size(); ++i) {
        const game::EngineSpecs& specs = *model->compatibleEngines[i].specs.get();
        const WindowPartBuy::Card& card = catalogue->cards[i];
        const float full = options.enginesPriceMultiplier * static_cast<float>(specs.price);
        EXPECT_EQ(card.finalPrice, static_cast<int>(full - full * static_cast<float>(options.menuRepairBonus) / 100.0f))
            << specs.Name;
        EXPECT_TRUE(card.discounted);
        ASSERT_EQ(card.lines.size(), 8u);
        EXPECT_EQ(card.lines[2], game::Traductor::Instance()->Translate("power") + ": " +
                                     std::to_string(specs.horsePower) + " hp");
        if (&specs != old && pick == model->compatibleEngines.size()) pick = i;
    }
    ASSERT_LT(pick, model->compatibleEngines.size()) << "the model takes another engine than the fitted one";
    const game::CompatibleEngines& wanted = model->compatibleEngines[pick];
    const game::EngineSpecs* bought = wanted.specs.get();
    const int price = catalogue->cards[pick].finalPrice;

    // Declining an engine goes back to the engines, their cards as they were.
    Tap(catalogue->cards[pick].priceButton.get()->GetComponent<engine::Button>());
    game::WindowPartBuyConfirmation* confirm = game::WindowPartBuyConfirmation::Ensure();
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->finalPrice, price);
    Tap(confirm->btnNo.get());
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    ASSERT_TRUE(catalogue->gameObject()->activeSelf()) << "No on an engine brings the engines back";
    EXPECT_EQ(catalogue->cards.size(), model->compatibleEngines.size());
    EXPECT_EQ(truck->engine.specs, old);

    // Short of money, Yes leaves everything as it was.
    Tap(catalogue->cards[pick].priceButton.get()->GetComponent<engine::Button>());
    player->profile->money = price - 1;
    Tap(confirm->btnYes.get());
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(truck->engine.specs, old);
    EXPECT_EQ(player->profile->money, price - 1);

    player->profile->money = kMoney;
    Tap(confirm->btnYes.get());
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(truck->engine.specs, bought) << "the live truck runs the new engine";
    EXPECT_EQ(truck->engine.lubricantSpecs, bought->stockEngineLubricant.get());
    EXPECT_EQ(truck->engine.refrigerantSpecs, bought->stockRefrigerant.get());
    EXPECT_FLOAT_EQ(truck->engine.lubricantLevel, 100.0f);
    EXPECT_FLOAT_EQ(truck->engine.refrigerantLevel, 100.0f);
    EXPECT_FLOAT_EQ(truck->engine.lubricantHs, 0.0f);
    EXPECT_FLOAT_EQ(truck->engine.GetRingsPrice(), 0.0f) << "every part of it new";
    EXPECT_FLOAT_EQ(truck->engine.GetAirFilterPrice(), 0.0f);
    EXPECT_TRUE(truck->engine.isLimiterRemoved) << "a removed limiter stays removed";
    EXPECT_EQ(player->profile->money, kMoney - price);
    EXPECT_FALSE(player->profile->bonus->discountTaller) << "a money-priced part spends the discount";
    // The inspection shows the new engine, and the engine point holds its record.
    EXPECT_TRUE(inspect->gameObject()->activeSelf());
    ASSERT_FALSE(inspect->specLines.empty());
    EXPECT_EQ(inspect->specLines.front(), bought->Name);
    const std::shared_ptr<game::EngineSaveData> record = level->currentVehicleData->engineData;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->specsId, bought->name());
    EXPECT_EQ(record->lubricantId, bought->stockEngineLubricant.get()->name());
    EXPECT_FLOAT_EQ(record->lubricantLevel, 100.0f);
    EXPECT_TRUE(record->isLimiterRemoved);
    EXPECT_EQ(record->spawnPoint, wanted.spawnPoint);
    for (const auto& ref : selector->points)
        if (const game::PointPartSelector* p = ref.get(); p && p->type == PointPartSelectorType::Engine)
            EXPECT_EQ(p->engineSaveData, record);

    // A while later it still runs full, and after a restart the truck has it.
    Seconds(2.0f);
    EXPECT_EQ(truck->engine.specs, bought);
    const int money = player->profile->money;
    inspect->OnClickClose();
    game::Vehicle* again = RestartIntoLevel(money);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->engine.specs, bought) << "the restarted truck runs the bought engine";
    EXPECT_EQ(again->engine.lubricantSpecs, bought->stockEngineLubricant.get());
    EXPECT_GT(again->engine.lubricantLevel, 99.0f);
    EXPECT_TRUE(again->engine.isLimiterRemoved);
}

TEST_F(WorkshopEngineScenario, ACompanyTruckIsSoldNoEngine) {
    ASSERT_NO_FATAL_FAILURE(Park(/*owned=*/false));
    ASSERT_FALSE(level->currentVehicleData->isOwned);
    const game::EngineSpecs* fitted = truck->engine.specs;
    game::WindowPartInspect* inspect = InspectEngine();
    Tap(inspect->viewMore.get());
    EXPECT_FALSE(WindowPartBuy::Ensure()->gameObject()->activeSelf()) << "no engines for a lent truck";
    EXPECT_TRUE(inspect->gameObject()->activeSelf()) << "the inspection stays";
    EXPECT_EQ(WindowPartBuy::Open(WindowPartBuy::Kind::Engine), nullptr);
    EXPECT_EQ(truck->engine.specs, fitted);
    EXPECT_EQ(player->profile->money, kMoney);
    // Oil and coolant are still sold for it.
    WindowPartBuy* oil = WindowPartBuy::Open(WindowPartBuy::Kind::Lubricant);
    ASSERT_NE(oil, nullptr);
    EXPECT_FALSE(oil->cards.empty());
    oil->OnClickClose();
    inspect->OnClickClose();
}

}  // namespace
