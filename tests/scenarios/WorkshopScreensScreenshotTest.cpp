// What the player sees on foot at a USA-WEST gas station, in English and in German: the pump panel
// while pouring with the nozzle in hand, the oil can and the coolant jug at the hood, the engine's inspection and the
// repair window's question, the older actions list and engine panel, no text past its box.

#include <cstdlib>
#include <optional>

#include "FuelPumpFixture.h"
#include "LevelShots.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/truck/Wheel.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/WindowTyrePSI.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/data/Bonus.h"
#include "TextFit.h"
#include "engine/ui/Text.h"
#include "game/data/PartSaveData.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/translator/Traductor.h"
#include "game/workshop/ActionsMenu.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PanelSurtidor.h"
#include "game/workshop/PropAction.h"
#include "game/workshop/Taller.h"
#include "engine/ui/Toggle.h"
#include "game/ui/widgets/ToggleGroupWithAction.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/WindowPartRepairRefill.h"

namespace {

struct Device {
    const char* locale;
    const char* code;
};

class WorkshopScreensScreenshot : public AtThePump<LevelPictureScenario>,
                                  public ::testing::WithParamInterface<Device> {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("LC_ALL")) savedLocale = old;
        setenv("LC_ALL", GetParam().locale, 1);
        LevelScenario::SetUp();
    }
    void TearDown() override {
        LevelScenario::TearDown();
        if (savedLocale) {
            setenv("LC_ALL", savedLocale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    void Picture(const std::string& screen, const engine::Component* on) {
        const std::string file = std::string("workshop_") + GetParam().code + "_" + screen + ".png";
        EXPECT_TRUE(Shoot(file.c_str())) << file;
        std::string past;
        for (const std::string& line : TextsPastTheirBoxes(on->transform())) past += "  " + line + "\n";
        EXPECT_TRUE(past.empty()) << screen << " in " << GetParam().code << ":\n" << past;
    }
    std::optional<std::string> savedLocale;
};

}  // namespace

TEST_P(WorkshopScreensScreenshot, ThePumpWhilePouringTheInspectionAndTheRepairQuestion) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    truck->chasis.fuelLeft = 120.0f;
    player->profile->money = 20000;
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* panel = game::PanelSurtidor::Existing();
    ASSERT_NE(panel, nullptr);
    Picture("pump_choice", panel);
    panel->OnClickChargeFuel();
    Press(Filler());
    Seconds(1.5f);
    ASSERT_TRUE(panel->fuelAction->isCharging);
    Picture("pump_pouring", panel);
    Release();
    panel->Close();
    // The oil can held at the open hood while it pours.
    truck->engine.SetLubricantLevel(40.0f);
    truck->engine.SetRefrigerantLevel(30.0f);
    ASSERT_NO_FATAL_FAILURE(WalkTo("Capot"));
    game::PanelCapot* hood = game::PanelCapot::Existing();
    ASSERT_NE(hood, nullptr);
    hood->OnClickChargeOil();
    Press(Filler());
    Seconds(1.0f);
    ASSERT_TRUE(hood->oilAction->isCharging);
    Picture("hood_oil_pouring", hood);
    Release();
    hood->Close();
    // The coolant jug the same.
    hood->OnClickChargeCoolant();
    Press(Filler());
    Seconds(0.5f);
    ASSERT_TRUE(hood->coolantAction->isCharging) << "at " << truck->engine.refrigerantLevel << " %";
    ASSERT_TRUE(hood->coolantAction->IsHeld());
    EXPECT_EQ(hood->coolantAction->prop->name(), "CoolantJug");
    Picture("hood_coolant_pouring", hood);
    Release();
    hood->Close();

    if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
    truck->engine.DamageRecord(game::Engine::kAirFilter, 40.0f);
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    inspect->Open();
    inspect->Display(*level->currentVehicleData->engineData);
    Seconds(0.2f);
    Picture("inspect_engine", inspect);
    inspect->Close();
    game::WindowPartRepairRefill* window = game::WindowPartRepairRefill::Ensure();
    window->Open();
    game::Traductor* texts = game::Traductor::Instance();
    window->Display(texts->Translate("air_filter"), texts->Translate("repair_question"),
                    {texts->Translate("air_filter_explanation")}, 0.0f,
                    &truck->engine.OnAirFilterHealthChanged, game::RepairRefillType::Repair,
                    game::TruckPartType::AirFilter);
    Seconds(0.2f);
    Picture("repair_question", window);
    window->Close();

    // The inflator's window over a front tyre, its target moved, the walker out of the pump's area
    // (leaving an area lets go of the tapped point).
    game::CameraManager::Existing()->firstPersonController->rb->MovePosition(
        truck->transform()->position() + truck->transform()->right() * 4.0f + engine::Vector3(0, 0.2f, 0));
    Seconds(0.5f);
    game::WindowTyrePSI* tyre = game::WindowTyrePSI::OpenForSelectedTyre();
    selector->ShowPoints(game::PointPartSelectorType::Tyre);
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == game::PointPartSelectorType::Tyre) {
            // The tap as it lands (the pump's panel may still be under the mouse).
            game::PointPartSelector::OnClickPointPart.Invoke(*p);
            break;
        }
    tyre->ResetInflator();
    Frames(1);
    tyre->PSIUp();
    Seconds(0.2f);
    EXPECT_NE(game::PointPartSelector::Current(), nullptr) << "the tyre stays selected";
    EXPECT_FALSE(tyre->displayTxt->text().empty()) << "the pressure shows";
    Picture("tyre_pressure", tyre);
    tyre->OnClickClose();

    // The gearbox catalogue with the workshop discount held, then a purchase's question.
    player->profile->bonus->discountTaller = true;
    game::WindowPartBuy* catalogue = game::WindowPartBuy::Open(game::PointPartSelectorType::Gearbox);
    ASSERT_NE(catalogue, nullptr);
    Seconds(0.2f);
    Picture("catalogue_gearbox", catalogue);
    ASSERT_FALSE(catalogue->cards.empty());
    catalogue->cards.front().buy();
    Seconds(0.2f);
    Picture("buy_question", game::WindowPartBuyConfirmation::Ensure());
    game::WindowPartBuyConfirmation::Ensure()->NoAction();

    // The oil catalogue with its rating bars, then the question to change it.
    catalogue = game::WindowPartBuy::Open(game::WindowPartBuy::Kind::Lubricant);
    ASSERT_NE(catalogue, nullptr);
    Seconds(0.2f);
    Picture("catalogue_oil", catalogue);
    ASSERT_FALSE(catalogue->cards.empty());
    catalogue->cards.back().buy();
    Seconds(0.2f);
    Picture("change_question", game::WindowPartBuyConfirmation::Ensure());
}

TEST_P(WorkshopScreensScreenshot, TheInspectionsOfTheOtherPartsTheEnginesAndTheOlderScreens) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
    player->profile->money = 300000;
    truck->gearBox.Damage(30.0f);
    truck->battery.Discharge(40.0f);
    game::WindowPartInspect* inspect = game::WindowPartInspect::Ensure();
    inspect->Open();
    const auto show = [&](game::PointPartSelectorType type, const char* screen) {
        for (const auto& ref : selector->points)
            if (game::PointPartSelector* p = ref.get(); p && p->type == type) {
                // Selected as a tap selects it, so the wheel views find their wheel.
                game::PointPartSelector::OnClickPointPart.Invoke(*p);
                inspect->SelectPart(*p);
                break;
            }
        Seconds(0.2f);
        Picture(screen, inspect);
    };
    show(game::PointPartSelectorType::Gearbox, "inspect_gearbox");
    show(game::PointPartSelectorType::Differential, "inspect_differential");
    show(game::PointPartSelectorType::Battery, "inspect_battery");
    selector->ShowPoints(game::PointPartSelectorType::Tyre);
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == game::PointPartSelectorType::Tyre) {
            if (game::Wheel* wheel = p->LiveWheel()) wheel->PunctureTyre(10.0f);
            break;
        }
    show(game::PointPartSelectorType::Tyre, "inspect_tyre");

    // The engine's fluids, then the oil's and the coolant's own windows stacked over it.
    truck->engine.SetLubricantLevel(60.0f);
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == game::PointPartSelectorType::Engine) {
            game::PointPartSelector::OnClickPointPart.Invoke(*p);
            inspect->SelectPart(*p);
            break;
        }
    inspect->ShowEngineFluids();
    Seconds(0.2f);
    Picture("inspect_engine_fluids", inspect);
    game::WindowPartInspect* oil = inspect->OnClickLubricant();
    ASSERT_NE(oil, nullptr);
    Seconds(0.2f);
    Picture("inspect_oil", oil);
    oil->OnClickClose();
    game::WindowPartInspect* coolant = inspect->OnClickCoolant();
    ASSERT_NE(coolant, nullptr);
    Seconds(0.2f);
    Picture("inspect_coolant", coolant);
    coolant->OnClickClose();
    inspect->Close();

    // The engines the truck takes, and the question of one of them.
    game::WindowPartBuy* catalogue = game::WindowPartBuy::Open(game::WindowPartBuy::Kind::Engine);
    ASSERT_NE(catalogue, nullptr);
    Seconds(0.2f);
    Picture("catalogue_engine", catalogue);
    ASSERT_FALSE(catalogue->cards.empty());
    catalogue->cards.back().buy();
    Seconds(0.2f);
    Picture("engine_question", game::WindowPartBuyConfirmation::Ensure());
    game::WindowPartBuyConfirmation::Ensure()->NoAction();
    catalogue->OnClickClose();

    // The older screens: the pump's actions list on the fuel tank and the engine.
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* pump = game::PanelSurtidor::Existing();
    ASSERT_NE(pump, nullptr);
    pump->OnClickActions();
    game::ActionsMenu* menu = game::ActionsMenu::Existing();
    ASSERT_TRUE(menu && menu->IsOpen());
    Seconds(0.2f);
    Picture("actions_fuel", menu);
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == game::PointPartSelectorType::Engine) {
            p->OnClick();
            break;
        }
    Seconds(0.2f);
    EXPECT_EQ(menu->entries.size(), 3u);
    Picture("actions_engine", menu);
    menu->Close();
    pump->Close();

    // The engine panel on its parts, some worn, then on its fluids.
    truck->engine.DamageRecord(game::Engine::kAirFilter, 40.0f);
    truck->engine.DamageRecord(game::Engine::kRings, 15.0f);
    truck->engine.SetLubricantLevel(65.0f);
    game::Taller* taller = game::Taller::Ensure();
    taller->Open();
    taller->SetupForEngine(level->currentVehicleData->engineData);
    Seconds(0.2f);
    Picture("taller_parts", taller);
    // The fluids' tab, turned on as a tap turns it.
    taller->toggleGroup->toggles[1]->SetIsOn(true);
    Seconds(0.2f);
    Picture("taller_fluids", taller);
    taller->Close();

    // A tyre's air card in the inspection, read live from the wheel.
    inspect->Open();
    selector->ShowPoints(game::PointPartSelectorType::Tyre);
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == game::PointPartSelectorType::Tyre) {
            game::PointPartSelector::OnClickPointPart.Invoke(*p);
            inspect->SelectPart(*p);
            break;
        }
    inspect->ShowTyreAir();
    Seconds(0.2f);
    Picture("inspect_tyre_air", inspect);
    inspect->Close();
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkshopScreensScreenshot,
                         ::testing::Values(Device{"en_US.UTF-8", "eng"}, Device{"de_DE.UTF-8", "ale"}),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.code); });
