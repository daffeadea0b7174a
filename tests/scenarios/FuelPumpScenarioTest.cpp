// On foot at a USA-WEST gas station with the player's own truck: the pump panel opens at the fuel
// cap, a held press pours while the balance falls live, a payment arriving mid-pour is not charged
// twice, the fuel discount prices the litres and is spent, and what was paid for is saved with the
// truck's record. At the hood, oil pours at the pump and is only read elsewhere.

#include "FuelPumpFixture.h"
#include "LanguageLeftovers.h"
#include "TextFit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OneShotAudio.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/InteractableArea.h"
#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"
#include "game/data/PartSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/InteractableZone.h"
#include "game/world/VelkorObjectGame.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PanelSurtidor.h"
#include "game/workshop/PourPanelLook.h"
#include "game/ui/translator/Traductor.h"
#include "game/workshop/PartPointLayout.h"
#include "game/workshop/PropAction.h"
#include "game/workshop/PropActionCheckFluid.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/WindowPartRepairRefill.h"
#include "game/ui/framework/UIFactory.h"

using engine::Vector3;

using FuelPumpScenario = AtThePump<>;

// The discount, balance and fuel level are set before the walk, so the panel opens with them in
// place. One press then spans two seconds with a payment in the middle, and the expected balance
// comes from what the pour says is owed, so the test doesn't depend on an exact pour rate.
TEST_F(FuelPumpScenario, HoldingAtTheCapPoursChargesLiveAndKeepsWhatWasPaidFor) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    const game::GameOptions& options = *game::ResourcesManager::Options();
    // With a price of zero the balance could not fall, and the checks below would fail for a
    // reason unrelated to pouring.
    ASSERT_GT(options.priceLtsNafta, 0);
    // The fraction is deliberate: it lets the StartLitres check tell a start at whole litres
    // (100.0) from one at the raw level (100.4).
    truck->chasis.fuelLeft = 100.4f;
    player->profile->money = 20000;
    player->profile->bonus->discountFuel = true;

    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* panel = game::PanelSurtidor::Existing();
    ASSERT_NE(panel, nullptr) << "the pump panel opens at the fuel cap";
    ASSERT_TRUE(panel->botones->activeSelf());
    panel->OnClickChargeFuel();
    game::PropAction* fuel = panel->fuelAction.get();
    ASSERT_TRUE(fuel->IsOpen());
    // Integer arithmetic drops the fraction of the discount, not of the price: at a price of 15
    // and a bonus of 25, 375 / 100 gives 3 and the unit is 12, where exact arithmetic would give
    // 11.25. Reordering the expression would change the result.
    const int unit = options.priceLtsNafta - options.priceLtsNafta * options.menuFuelBonus / 100;
    EXPECT_FLOAT_EQ(fuel->UnitPrice(), static_cast<float>(unit)) << "the discount prices the litre";
    EXPECT_EQ(fuel->labelPrecio->text(), std::to_string(unit) + " x lts");
    EXPECT_FLOAT_EQ(fuel->Pour().StartLitres(), 100.0f) << "the counter starts from whole litres";
    // The fuel point is shown while its action is open, and the same count has to be back at zero
    // after Close.
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::FuelBoca), 1);

    ASSERT_NE(Filler(), nullptr);
    Press(Filler());
    ASSERT_TRUE(fuel->isCharging);
    Seconds(1.0f);
    // Read while the press is still held, so a charge made only at release would leave 20000 here
    // and fail.
    const int afterOneSecond = player->profile->money;
    EXPECT_LT(afterOneSecond, 20000) << "the balance falls while pouring";
    // From 100.4 this asks for more than 4.6 litres in the first second.
    EXPECT_GT(truck->chasis.fuelLeft, 105.0f);
    // A payment arrives mid-pour: it stays whole.
    player->AddMoney(500, false);
    // The press has to outlast the payment: a pour that rewrote the balance from the one it
    // started with would wipe out the 500 only on a later frame.
    Seconds(1.0f);
    Release();
    EXPECT_FALSE(fuel->isCharging);
    const double owed = fuel->Pour().Owed();
    // In the default rounding mode nearbyint takes exact halves to the even number, while the
    // label check below uses lround, which takes them away from zero. With 12.5 owed the balance
    // would be 20488 (12 charged) and the label 13; for other amounts the two agree.
    EXPECT_EQ(player->profile->money, 20000 + 500 - static_cast<int>(std::nearbyint(owed)));
    EXPECT_EQ(fuel->labelImporte->text(), std::to_string(static_cast<int>(std::lround(owed))));

    // Taken before Close, so the record and the stored profile are both compared with the litres
    // in the tank at the end of the pour.
    const float poured = truck->chasis.fuelLeft;
    fuel->Close();
    EXPECT_FALSE(player->profile->bonus->discountFuel) << "a discounted filling spends the discount";
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::FuelBoca), 0);
    EXPECT_FLOAT_EQ(level->currentVehicleData->chasisData->fuelLeft, poured) << "the record has the litres";
    // A quit now loses nothing: the stored profile has the payment and the fuel.
    const int money = player->profile->money;
    // LoadProfile replaces player->profile with the stored one, so the profile in use is held here
    // and put back at the end of the test.
    auto live = player->profile;
    player->LoadProfile();
    EXPECT_EQ(player->profile->money, money);
    // The stored job must have a truck before the next line reads through it.
    ASSERT_TRUE(player->profile->currentJob->truck);
    EXPECT_FLOAT_EQ(player->profile->currentJob->truck->chasisData->fuelLeft, poured);
    player->profile = live;
}

// The panel is opened three times: once to close without a press, once to set the level, and once
// to pour until the tank is full.
TEST_F(FuelPumpScenario, AFillingWithoutPayingKeepsTheDiscountAndAFullTankStopsThePour) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    player->profile->bonus->discountFuel = true;
    player->profile->money = 5000;
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* panel = game::PanelSurtidor::Existing();
    ASSERT_NE(panel, nullptr);
    panel->OnClickChargeFuel();
    // No press came between opening and closing, so no litre was bought and the discount must
    // survive.
    panel->Close();
    EXPECT_TRUE(player->profile->bonus->discountFuel) << "nothing was bought at its price";

    panel->Open();
    panel->OnClickChargeFuel();
    game::PropAction* fuel = panel->fuelAction.get();
    // Two litres short of full keeps the pour brief. The action is then closed and opened again,
    // because its counter takes its starting litres on opening.
    truck->chasis.fuelLeft = static_cast<float>(truck->chasis.fuelCapacity) - 2.0f;
    fuel->Close();
    panel->Open();
    panel->OnClickChargeFuel();
    Press(Filler());
    // The press is still held here and is released only at the end, so the full tank alone can end
    // the pour within the five seconds.
    ASSERT_TRUE(Until([&] { return !fuel->isCharging; }, 5.0f)) << "a full tank stops the pour";
    ASSERT_NE(fuel->audioSource.get(), nullptr);
    EXPECT_FALSE(fuel->audioSource->isPlaying());
    // The pitch tells the two endings apart: a full tank leaves kStopPitch on the source, whereas
    // a pour ended by hand sounds its shut-off at 1.0.
    EXPECT_FLOAT_EQ(fuel->audioSource->pitch(), game::PropAction::kStopPitch) << "the shut-off of a full tank";
    // The last step of the pour may overshoot the capacity, but by less than a litre: a 400 litre
    // tank may end at 400.6, not at 401.
    EXPECT_GE(truck->chasis.fuelLeft, static_cast<float>(truck->chasis.fuelCapacity));
    EXPECT_LT(truck->chasis.fuelLeft, static_cast<float>(truck->chasis.fuelCapacity) + 1.0f);
    Release();
}

// Oil and coolant each pour at the hood while at a pump, charge for what went in and are kept in
// the truck's record; away from the pump the same buttons only read the level.
TEST_F(FuelPumpScenario, AtTheHoodOilAndCoolantPourAtThePumpAndAreOnlyReadAwayFromIt) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    truck->engine.lubricantLevel = 30.0f;
    // Coolant is held both as a level out of 100 and as litres, so both are set to the same 30
    // percent. A radiator capacity of 40 would give 12 litres.
    truck->engine.refrigerantLevel = 30.0f;
    truck->engine.refrigerantLts = 0.3f * static_cast<float>(truck->engine.specs->radiatorCapacity);
    player->profile->money = 5000;
    ASSERT_NO_FATAL_FAILURE(WalkTo("Capot"));
    game::PanelCapot* hood = game::PanelCapot::Existing();
    ASSERT_NE(hood, nullptr) << "the engine-bay panel opens at the hood";
    // Pointers to members let one loop body run both fluids: the panel's button handler, the
    // action that pours, the check that only reads, the engine's live level and the matching field
    // in the truck's record. Another fluid would need only another row.
    struct Fluid {
        const char* name;
        void (game::PanelCapot::*open)();
        engine::Ref<game::PropAction> game::PanelCapot::*action;
        engine::Ref<game::PropActionCheckFluid> game::PanelCapot::*check;
        float game::Engine::*level;
        float game::EngineSaveData::*kept;
    };
    const Fluid fluids[] = {
        {"oil", &game::PanelCapot::OnClickChargeOil, &game::PanelCapot::oilAction, &game::PanelCapot::oilCheck,
         &game::Engine::lubricantLevel, &game::EngineSaveData::lubricantLevel},
        {"coolant", &game::PanelCapot::OnClickChargeCoolant, &game::PanelCapot::coolantAction,
         &game::PanelCapot::coolantCheck, &game::Engine::refrigerantLevel, &game::EngineSaveData::refrigerantLevel},
    };
    for (const Fluid& f : fluids) {
        SCOPED_TRACE(f.name);
        // Taken afresh for each fluid, since the coolant starts with what the oil left of the
        // balance.
        const int before = player->profile->money;
        (hood->*f.open)();
        game::PropAction* action = (hood->*f.action).get();
        ASSERT_TRUE(action->IsOpen());
        // At the pump the button must open the pouring action alone, not the reading panel as
        // well.
        EXPECT_FALSE((hood->*f.check)->IsOpen());
        Press(Filler());  // any pressed object pours oil or coolant
        Seconds(0.5f);
        Release();
        // Both levels start at 30, so half a second has to add more than one point.
        EXPECT_GT(truck->engine.*f.level, 31.0f);
        EXPECT_LT(player->profile->money, before) << "what went in is paid for";
        const float poured = truck->engine.*f.level;
        hood->Close();
        EXPECT_FALSE(action->IsOpen());
        // The record is compared with the level read before the close. Half a point of difference
        // is allowed: for 42.3 poured, 42.0 passes and 41.0 does not.
        EXPECT_NEAR(level->currentVehicleData->engineData.get()->*f.kept, poured, 0.5f) << "kept in the record";
    }

    // Away from the pump the same buttons only show the level.
    selector->currentZone = nullptr;
    // The truck and the player have not moved; only the selector's current zone is now null. That
    // alone must turn the same handlers from pouring to reading.
    for (const Fluid& f : fluids) {
        SCOPED_TRACE(f.name);
        hood->Open();
        (hood->*f.open)();
        EXPECT_FALSE((hood->*f.action)->IsOpen());
        EXPECT_TRUE((hood->*f.check)->IsOpen());
        // The gauge gets a moment to take up the level before it is compared.
        Seconds(0.1f);
        // The level runs to 100 and the fill to 1, so a level of 45 must show as 0.45.
        EXPECT_NEAR((hood->*f.check)->fillAmount, truck->engine.*f.level / 100.0f, 1e-4f);
        hood->Close();
    }
}

// The hint under the figures names what is pressed: the tank's cap at the pump, the oil filler and
// the coolant cap under the hood, in the player's language.
TEST_F(FuelPumpScenario, ThePourHintNamesTheCapThatIsPressedInEnglishAndGerman) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    ASSERT_NO_FATAL_FAILURE(WalkTo("Capot"));
    game::PanelCapot* hood = game::PanelCapot::Existing();
    ASSERT_NE(hood, nullptr);
    // Looks through the texts under the action's own container and compares whole strings, so a
    // hint with extra or missing words does not count.
    const auto shows = [](game::PropAction* action, const std::string& hint) {
        for (const engine::Text* text : action->uiContainer->GetComponentsInChildren<engine::Text>(true))
            if (text->text() == hint) return true;
        return false;
    };
    using T = game::PropActionType;
    // One fuel text serves both the ordinary and the premium action, while oil and coolant each
    // have their own.
    struct Case {
        game::Languages language;
        const char* fuel;
        const char* oil;
        const char* coolant;
    };
    for (const Case& c : {Case{game::Languages::English, "Press and hold the filler cap to pour",
                               "Press and hold the oil filler cap under the hood to pour",
                               "Press and hold the coolant cap under the hood to pour"},
                          Case{game::Languages::German, "Den Tankdeckel gedrückt halten, um einzufüllen",
                               "Den Öleinfülldeckel unter der Motorhaube gedrückt halten, um einzufüllen",
                               "Den Kühlmitteldeckel unter der Motorhaube gedrückt halten, um einzufüllen"}}) {
        SCOPED_TRACE(c.fuel);
        // The language is set before the panels are made, since this test checks the text they are
        // built with. Switching under a finished panel is covered by the next test.
        game::Traductor::Instance()->SetLanguage(c.language);
        EXPECT_EQ(game::PourPanelLook::HoldHint(T::ChargeFuel), c.fuel);
        EXPECT_EQ(game::PourPanelLook::HoldHint(T::ChargeFuelPremium), c.fuel);
        EXPECT_EQ(game::PourPanelLook::HoldHint(T::ChargeEngineOil), c.oil);
        EXPECT_EQ(game::PourPanelLook::HoldHint(T::ChargeEngineCoolant), c.coolant);
        // Panels made in this language carry the hint of their own fluid.
        engine::GameObject* box = nullptr;
        // Both actions are built under this canvas, so destroying it takes them along and the next
        // language starts with new panels.
        engine::GameObject* canvas = game::PourPanelLook::Canvas("HintCheck", box);
        game::PropAction* oil = game::PourPanelLook::Action(canvas->transform(), T::ChargeEngineOil, "oil", "Oil");
        game::PropAction* fuel = game::PourPanelLook::Action(canvas->transform(), T::ChargeFuel, "fuel", "Fuel");
        EXPECT_TRUE(shows(oil, c.oil));
        // Having the right hint is not enough: a panel showing both hints would pass the line
        // above and fail here.
        EXPECT_FALSE(shows(oil, c.fuel)) << "no filler cap to press at the hood";
        EXPECT_TRUE(shows(fuel, c.fuel));
        engine::Object::Destroy(canvas);
    }
    // The translator is one shared instance, and the level's own panel is expected to read English
    // below.
    game::Traductor::Instance()->SetLanguage(game::Languages::English);
    // The level's own hood panel, opened at the pump.
    hood->OnClickChargeCoolant();
    // The walk to the hood began at the pump and the zone was not cleared, so the button opens the
    // pour rather than the level reading.
    ASSERT_TRUE(hood->coolantAction->IsOpen());
    EXPECT_TRUE(shows(hood->coolantAction.get(), "Press and hold the coolant cap under the hood to pour"));
    hood->Close();
}

// A language change during play: the pour panels and the workshop windows, built in English at
// their first opening, read German afterwards, shown or not.
TEST_F(FuelPumpScenario, APourPanelOrWorkshopWindowBuiltBeforeALanguageChangeReadsTheNewLanguage) {
    // Five windows are first opened and closed in English, so that their texts exist before the
    // switch. Only then does the language change, and every window is searched while still closed.
    // Opening one for the first time after the switch would prove nothing, as it would be built in
    // German.
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    truck->engine.SetLubricantLevel(40.0f);
    player->profile->money = 20000;
    game::Traductor* translator = game::Traductor::Instance();
    translator->SetLanguage(game::Languages::English);
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* pump = game::PanelSurtidor::Existing();
    ASSERT_NE(pump, nullptr);
    pump->OnClickChargeFuel();
    Seconds(0.2f);
    pump->Close();
    ASSERT_NO_FATAL_FAILURE(WalkTo("Capot"));
    game::PanelCapot* hood = game::PanelCapot::Existing();
    ASSERT_NE(hood, nullptr);
    hood->OnClickChargeOil();
    Seconds(0.2f);
    hood->Close();
    hood->OnClickChargeCoolant();
    Seconds(0.2f);
    hood->Close();
    // A factory is added only when none exists, and before the workshop windows are requested.
    if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    inspect->Open();
    inspect->Display(*level->currentVehicleData->engineData);
    Frames(2);
    inspect->Close();
    game::WindowPartRepairRefill* repair = game::WindowPartRepairRefill::Ensure();
    repair->Open();
    // The name, question and explanation are handed over already translated, so the window
    // receives English sentences rather than keys. This makes it the harder case for the switch,
    // which still has to turn them into German.
    repair->Display(translator->Translate("air_filter"), translator->Translate("repair_question"),
                    {translator->Translate("air_filter_explanation")}, 0.0f, &truck->engine.OnAirFilterHealthChanged,
                    game::RepairRefillType::Repair, game::TruckPartType::AirFilter);
    Frames(2);
    repair->Close();
    game::WindowPartBuy* catalogue = game::WindowPartBuy::Open(game::WindowPartBuy::Kind::Lubricant);
    ASSERT_NE(catalogue, nullptr);
    Frames(2);
    catalogue->Close();

    // Closed windows are still valid objects, so these pointers can be used after the closes
    // above. The common Component type is enough, as the loop only needs each window's game
    // object.
    const std::initializer_list<std::pair<const char*, engine::Component*>> windows{
        {"the pump's panel", pump}, {"the hood's panel", hood}, {"the inspection", inspect},
        {"the repair window", repair}, {"the catalogue", catalogue}};
    translator->SetLanguage(game::Languages::German);
    Frames(2);
    const auto& englishPack = *game::GameLanguage::BuiltInEnglish();
    // The difference is taken in both directions because a text spelled alike in both languages
    // proves nothing: it must count neither as leftover English nor as evidence of German.
    const auto english = language_leftovers::OnlyIn(englishPack, *translator->currentLang);
    const auto german = language_leftovers::OnlyIn(*translator->currentLang, englishPack);
    for (const auto& [name, window] : windows) {
        // Two checks are needed for each window. An empty window would have no English left and
        // pass the first, so the second asks for at least one German text.
        const auto left = language_leftovers::LeftBehind(english, *window->gameObject());
        EXPECT_TRUE(left.empty()) << name << " still in English:\n" << language_leftovers::Joined(left);
        EXPECT_FALSE(language_leftovers::LeftBehind(german, *window->gameObject()).empty()) << name << " reads German";
    }
    // Opened again, the pour reads German too.
    hood->OnClickChargeCoolant();
    Frames(1);
    bool hintInGerman = false;
    for (const engine::Text* text : hood->coolantAction->uiContainer->GetComponentsInChildren<engine::Text>(true))
        hintInGerman = hintInGerman || text->text() == "Den Kühlmitteldeckel unter der Motorhaube gedrückt halten, um einzufüllen";
    EXPECT_TRUE(hintInGerman) << "the coolant's hint in German";
    // Overflowing texts are gathered into one string, so a failure names all of them at once
    // instead of stopping at the first.
    std::string past;
    for (const std::string& line : TextsPastTheirBoxes(hood->transform())) past += "  " + line + "\n";
    EXPECT_TRUE(past.empty()) << "the German texts fit their boxes:\n" << past;
    hood->Close();
    // Puts the shared translator back to English, so the German set here does not outlast the
    // test.
    translator->SetLanguage(game::Languages::English);
}

// ParkAtPump(false) gives a truck the player does not own. The two halves use separate balances:
// ordinary fuel must leave money alone, while premium fuel must lower moneyPremium on the same
// truck.
TEST_F(FuelPumpScenario, ACompanyTruckPoursForFreeWhilePremiumFuelStillPays) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump(/*owned=*/false));
    truck->chasis.fuelLeft = 50.0f;
    // Starting from zero means any premium fuel found later came from this pour.
    truck->chasis.fuelPremiumLeft = 0.0f;
    player->profile->money = 3000;
    player->profile->moneyPremium = 2.0f;
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* panel = game::PanelSurtidor::Existing();
    ASSERT_NE(panel, nullptr);
    panel->OnClickChargeFuel();
    game::PropAction* fuel = panel->fuelAction.get();
    Press(Filler());
    Seconds(1.0f);
    Release();
    EXPECT_GT(truck->chasis.fuelLeft, 55.0f);
    // The amount is still worked out although nobody is charged, so a free filling must not be
    // made by setting the price to zero.
    EXPECT_GT(fuel->Pour().Owed(), 0.0) << "the panel still shows the amount";
    EXPECT_EQ(player->profile->money, 3000) << "the company pays";
    fuel->Close();

    panel->Open();
    panel->OnClickChargeFuelPremium();
    game::PropAction* premium = panel->fuelPremiumAction.get();
    ASSERT_TRUE(premium->IsOpen());
    Press(Filler());
    Seconds(1.0f);
    Release();
    EXPECT_GT(truck->chasis.fuelPremiumLeft, 5.0f);
    // Unlike the money balance, the premium one is not rounded to whole units: with 0.35 owed, 2.0
    // must become 1.65.
    EXPECT_NEAR(player->profile->moneyPremium, 2.0 - premium->Pour().Owed(), 1e-4);
    // Without this, a pour that owed nothing would satisfy the line above.
    EXPECT_LT(player->profile->moneyPremium, 2.0f);
    premium->Close();
}

// What the walker holds: the pump's nozzle while the fuel action is open, tipped to pour and
// sounding the pour's loop while the press lasts, then put back; the hood's oil can and coolant jug
// the same.
TEST_F(FuelPumpScenario, TheNozzleOilCanAndCoolantJugAreHeldWhilePouringSoundTheirPourAndArePutBack) {
    // The same three steps run for each prop: held in view, pouring, put back. The lambdas hold
    // those steps, so the nozzle, the can and the jug are held to identical rules.
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    truck->chasis.fuelLeft = 100.0f;
    truck->engine.lubricantLevel = 30.0f;
    truck->engine.SetRefrigerantLevel(30.0f);
    player->profile->money = 20000;
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::FirstPersonController* walker = game::CameraManager::Existing()->firstPersonController.get();
    ASSERT_NE(walker->playerHand.get(), nullptr);
    game::PanelSurtidor* panel = game::PanelSurtidor::Existing();
    ASSERT_NE(panel, nullptr);
    panel->OnClickChargeFuel();
    game::PropAction* fuel = panel->fuelAction.get();

    // A failed ASSERT inside a lambda leaves only the lambda, not the test. That is why each call
    // is wrapped in ASSERT_NO_FATAL_FAILURE, without which the test would run on with a missing
    // prop.
    const auto heldInView = [&](const game::PropAction& action, const char* name) {
        ASSERT_TRUE(action.IsHeld()) << name << " is in the walker's hand";
        EXPECT_EQ(action.prop->name(), name);
        EXPECT_FALSE(action.prop->GetComponentsInChildren<engine::MeshRenderer>().empty()) << "it has a model";
        // Before the eyes, past the camera's near plane, low and to the right.
        const Vector3 seen = walker->camViewer->InverseTransformPoint(action.prop->transform()->position());
        // In the viewer's own space z points ahead, x right and y up. A prop half a metre ahead,
        // 0.2 to the right and 0.3 down is seen at (0.2, -0.3, 0.5) and passes all three checks.
        EXPECT_GT(seen.z, 0.35f);
        EXPECT_GT(seen.x, 0.0f);
        EXPECT_LT(seen.y, 0.0f);
    };
    // Follows one press from start to end. The pose runs from 0 (upright) to 1 (fully tipped) and
    // must get there within half a second in either direction, so a slower tilt would need longer
    // waits here.
    const auto pours = [&](game::PropAction& action, engine::GameObject* pressed) {
        ASSERT_NE(action.audioSource.get(), nullptr);
        ASSERT_NE(action.actionStaySound, nullptr) << "the pour has its clip";
        EXPECT_FALSE(action.audioSource->isPlaying()) << "silent before the press";
        EXPECT_FLOAT_EQ(action.PourPose(), 0.0f);
        Press(pressed);
        Seconds(0.5f);
        ASSERT_TRUE(action.isCharging);
        EXPECT_TRUE(action.audioSource->isPlaying()) << "the pour sounds while the press lasts";
        // The looping source must carry the stay clip, not the start or end sound.
        EXPECT_EQ(action.audioSource->clip(), action.actionStaySound);
        EXPECT_TRUE(action.audioSource->loop());
        EXPECT_FLOAT_EQ(action.PourPose(), 1.0f) << "tipped to pour";
        EXPECT_NEAR(action.prop->transform()->localEulerAngles().x, game::PropAction::kPourTilt, 0.5f);
        Release();
        // Sound and pose end differently: the loop must already be silent here, while the prop
        // gets another half second to come upright.
        EXPECT_FALSE(action.audioSource->isPlaying()) << "the pour's sound stops with the pour";
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(action.PourPose(), 0.0f) << "upright again";
        EXPECT_TRUE(action.IsHeld()) << "still held until the action closes";
    };
    // Closing must hide the prop and return it to its container rather than destroy it, so the
    // action still has it for the next opening.
    const auto putBack = [&](const game::PropAction& action) {
        EXPECT_FALSE(action.IsHeld());
        ASSERT_NE(action.prop.get(), nullptr);
        EXPECT_FALSE(action.prop->activeSelf());
        EXPECT_EQ(action.prop->transform()->parent(), action.propsContainer->transform()) << "back in its place";
    };

    ASSERT_NO_FATAL_FAILURE(heldInView(*fuel, "FuelNozzle"));
    ASSERT_NO_FATAL_FAILURE(pours(*fuel, Filler()));
    EXPECT_NE(fuel->actionStartSound, nullptr);
    EXPECT_NE(fuel->actionEndSound, nullptr);
    panel->Close();
    ASSERT_NO_FATAL_FAILURE(putBack(*fuel));

    ASSERT_NO_FATAL_FAILURE(WalkTo("Capot"));
    game::PanelCapot* hood = game::PanelCapot::Existing();
    ASSERT_NE(hood, nullptr);
    hood->OnClickChargeOil();
    game::PropAction* oil = hood->oilAction.get();
    ASSERT_NO_FATAL_FAILURE(heldInView(*oil, "OilCan"));
    ASSERT_NO_FATAL_FAILURE(pours(*oil, Filler()));
    // The clips themselves are compared, so two fluids sharing one clip would fail even if each
    // sounded correctly.
    EXPECT_NE(oil->actionStaySound, fuel->actionStaySound) << "oil has a pour of its own";
    EXPECT_GT(truck->engine.lubricantLevel, 31.0f);
    hood->Close();
    ASSERT_NO_FATAL_FAILURE(putBack(*oil));

    hood->OnClickChargeCoolant();
    game::PropAction* coolant = hood->coolantAction.get();
    ASSERT_NO_FATAL_FAILURE(heldInView(*coolant, "CoolantJug"));
    ASSERT_NO_FATAL_FAILURE(pours(*coolant, Filler()));
    EXPECT_NE(coolant->actionStaySound, oil->actionStaySound) << "coolant has a pour of its own";
    EXPECT_GT(truck->engine.refrigerantLevel, 31.0f);
    hood->Close();
    ASSERT_NO_FATAL_FAILURE(putBack(*coolant));
}

// Walking away mid-pour closes the panel: the pour's loop stops with it, while the nozzle's
// shut-off, started by that stop, plays out after the nozzle is put back.
TEST_F(FuelPumpScenario, APourClosedMidPourLetsItsShutOffPlayOut) {
    // The panel is closed while the press is still held and Release comes only afterwards, so the
    // close itself has to end the pour.
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    truck->chasis.fuelLeft = 50.0f;
    player->profile->money = 20000;
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* panel = game::PanelSurtidor::Existing();
    ASSERT_NE(panel, nullptr);
    panel->OnClickChargeFuel();
    game::PropAction* fuel = panel->fuelAction.get();
    Press(Filler());
    Seconds(0.5f);
    ASSERT_TRUE(fuel->isCharging);
    ASSERT_NE(fuel->actionEndSound, nullptr);
    // Searches every audio source for one playing the end clip, because the action's own source is
    // expected to be silent by then. Returns null when none is playing.
    const auto shutOff = [&]() -> engine::AudioSource* {
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->clip() == fuel->actionEndSound && source->isPlaying()) return source;
        return nullptr;
    };
    EXPECT_EQ(shutOff(), nullptr) << "silent while pouring";
    panel->Close();
    Release();
    EXPECT_FALSE(fuel->isCharging);
    EXPECT_FALSE(fuel->IsHeld());
    EXPECT_FALSE(fuel->audioSource->isPlaying()) << "the pour's loop stops with the panel";
    engine::AudioSource* playing = shutOff();
    ASSERT_NE(playing, nullptr) << "the shut-off sounds after the panel closed";
    // The tank was far from full, so the pitch must be the normal 1.0 and not kStopPitch.
    EXPECT_FLOAT_EQ(playing->pitch(), 1.0f) << "a pour ended by hand, not by a full tank";
    // The separate source must use the same mixer group, or the shut-off would escape the volume
    // settings that govern the pour.
    EXPECT_EQ(playing->outputAudioMixerGroup(), fuel->audioSource->outputAudioMixerGroup());
    // The length is read from the clip, so the waits below still fit if the sound is replaced.
    const float length = fuel->actionEndSound->length();
    Seconds(length * 0.5f);
    // The scene is searched again instead of reusing the earlier pointer, since the source may be
    // gone once its clip has ended.
    EXPECT_NE(shutOff(), nullptr) << "still playing halfway";
    // Together with the first wait this makes one and a half clip lengths plus two margins: for a
    // one-second clip, the checks fall at 0.5 s and at 1.5 s plus the margins.
    Seconds(length + 2.0f * engine::OneShotAudio::kMarginSeconds);
    EXPECT_EQ(shutOff(), nullptr) << "gone once played";
}
