// The workshop's older screens, played on foot at USA-WEST with scripted taps: at a gas station the
// pump panel's "Actions" list charges the fuel and the engine's oil and coolant, hiding itself while
// a pour runs; at a workshop the mechanics mode's engine panel shows the engine's figures and live
// bars of its parts and fluids, in the player's language, and changes nothing.

#include <string>
#include <vector>

#include "FuelPumpFixture.h"
#include "UiTap.h"
#include "WorkshopFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/control/CameraManager.h"
#include "game/core/TextArgs.h"
#include "game/data/Bonus.h"
#include "game/data/EngineSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/truck/Vehicle.h"
#include "game/core/GameplaySettings.h"
#include "game/ui/translator/Traductor.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/ToggleGroupWithAction.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/workshop/ActionsMenu.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PanelSurtidor.h"
#include "game/workshop/PanelTaller.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/PropAction.h"
#include "game/workshop/Taller.h"

using game::PointPartSelectorType;

namespace {

// Taps through two older screens and compares them with the live truck. At the pump, the actions
// list is filled for the point tapped last, and its entries open pour windows that belong to the
// pump panel or the hood panel; the list has to hide while one is open and return afterwards. At
// the workshop, wear and levels are changed directly on the engine while its panel is up, and the
// bars must follow. Expected texts are translated when they are compared, so they follow the
// language that the second test sets and later puts back.
std::string T(const char* id) {
    return game::Traductor::Instance()->Translate(id);
}

// Headings are entries too, so comparing the result with a list checks the heading, the actions,
// their order and that nothing else is there.
std::vector<std::string> Texts(const game::ActionsMenu& menu) {
    std::vector<std::string> texts;
    for (const auto& entry : menu.entries) texts.push_back(entry.text);
    return texts;
}

engine::Button* EntryButton(const game::ActionsMenu& menu, const std::string& text) {
    // The heading is an entry that isn't a button, so it is passed over even if its text matches.
    // The first match is taken.
    for (const auto& entry : menu.entries)
        if (entry.button && entry.text == text && entry.object) return entry.object->GetComponent<engine::Button>();
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

bool EntriesShown(const game::ActionsMenu& menu) {
    // One entry that is missing, or hidden itself or through a parent, makes the answer false; an
    // empty menu doesn't count as shown either.
    for (const auto& entry : menu.entries)
        if (!entry.object || !entry.object->activeInHierarchy()) return false;
    return !menu.entries.empty();
}

class OlderActionsAtThePump : public AtThePump<> {
  protected:
    // TapControl is handed the way to let frames pass. The lambda captures nothing, so Frames has
    // to be callable without the fixture object.
    void Tap(engine::Component* control) { TapControl(control, [](int n) { Frames(n); }); }
    game::PointPartSelector* TapPoint(PointPartSelectorType type) {
        // The list can hold hidden points and empty references, so the first live point of the
        // kind that is shown is taken. Its OnClick is called directly, followed by two frames for
        // the screens to react.
        for (const auto& ref : selector->points)
            if (game::PointPartSelector* p = ref.get(); p && p->type == type && p->gameObject()->activeInHierarchy()) {
                p->OnClick();
                Frames(2);
                return p;
            }
        ADD_FAILURE() << "no shown point of kind " << static_cast<int>(type);
        return nullptr;
    }
};

}  // namespace

TEST_F(OlderActionsAtThePump, TheActionsListChargesFuelOilAndCoolantAndHidesWhileAPourRuns) {
    ASSERT_NO_FATAL_FAILURE(ParkAtPump());
    // A known start: no fuel discount, 100 in the tank and half the oil gone, as SetLubricantLevel
    // takes the points lost. The pours have room, and a charge shows as a fall from 20000.
    player->profile->money = 20000;
    player->profile->bonus->discountFuel = false;
    truck->chasis.fuelLeft = 100.0f;
    truck->engine.SetLubricantLevel(50.0f);
    ASSERT_NO_FATAL_FAILURE(WalkTo("FuelTank"));
    game::PanelSurtidor* pump = game::PanelSurtidor::Existing();
    ASSERT_TRUE(pump && pump->IsOpen());
    engine::Button* actions = nullptr;
    // The button is recognised by its translated label, since the panel is searched and not asked
    // for it by name.
    for (engine::Button* b : pump->botones->GetComponentsInChildren<engine::Button>(false))
        if (engine::Text* label = b->gameObject()->GetComponentInChildren<engine::Text>(); label && label->text() == T("part_actions"))
            actions = b;
    ASSERT_NE(actions, nullptr) << "the pump panel offers the actions list";
    Tap(actions);
    game::ActionsMenu* menu = game::ActionsMenu::Existing();
    ASSERT_TRUE(menu && menu->IsOpen());
    EXPECT_EQ(Texts(*menu), (std::vector<std::string>{T("fuel_tank"), T("charge")})) << "the fuel tank at a pump";
    EXPECT_FALSE(menu->entries[0].button);
    EXPECT_EQ(selector->ShownCount(PointPartSelectorType::Engine), 1) << "the points it lists show";

    // "Charge": the list and its way back hide while the pour's window is up.
    Tap(EntryButton(*menu, T("charge")));
    // The list opens a window owned by the pump panel, so it is reached through `pump` and not
    // through the menu.
    game::PropAction* fuel = pump->fuelAction.get();
    ASSERT_TRUE(fuel->IsOpen());
    EXPECT_FALSE(EntriesShown(*menu));
    EXPECT_FALSE(menu->btnBackToTruck->gameObject()->activeSelf());
    // Fuel flows while the filler is held down, so the time passes between Press and Release, and
    // the amounts are read after it has stopped.
    Press(Filler());
    Seconds(1.0f);
    Release();
    // From 100 at the start, this asks for more than 5 to have gone in during the one second.
    EXPECT_GT(truck->chasis.fuelLeft, 105.0f);
    EXPECT_LT(player->profile->money, 20000) << "the ordinary fuel's charge";
    Tap(fuel->closeButton.get());
    EXPECT_FALSE(fuel->IsOpen());
    EXPECT_TRUE(EntriesShown(*menu)) << "back when the pour's window closes";
    EXPECT_TRUE(menu->btnBackToTruck->gameObject()->activeSelf());

    // The engine at a pump: its coolant and oil, poured through the hood.
    TapPoint(PointPartSelectorType::Engine);
    EXPECT_EQ(Texts(*menu), (std::vector<std::string>{T("engine"), T("refrigerant"), T("oil")}));
    // Both are noted after the fuel was paid for, so the differences below belong to the oil
    // alone.
    const float oilBefore = truck->engine.lubricantLts;
    const int moneyBefore = player->profile->money;
    Tap(EntryButton(*menu, T("oil")));
    game::PropAction* oil = game::PanelCapot::Existing()->oilAction.get();
    ASSERT_TRUE(oil->IsOpen());
    EXPECT_FALSE(EntriesShown(*menu));
    Press(Filler());
    Seconds(0.5f);
    Release();
    EXPECT_GT(truck->engine.lubricantLts, oilBefore);
    EXPECT_LT(player->profile->money, moneyBefore);
    Tap(oil->closeButton.get());
    EXPECT_TRUE(EntriesShown(*menu));

    // Away from a workshop a tyre has its title only.
    TapPoint(PointPartSelectorType::Tyre);
    EXPECT_EQ(Texts(*menu), (std::vector<std::string>{T("older_tyre")}));

    // Back to the truck: the list closes and the driver sits in the cab again.
    Tap(menu->btnBackToTruck.get());
    // The menu object outlives its closing, which is why its entries and picture loads can still
    // be read below.
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(game::CameraManager::Existing()->isFirstPersonCamera);
    EXPECT_TRUE(menu->entries.empty()) << "leaving the walker clears the list";
    EXPECT_EQ(menu->IconLoads(), 0u) << "its picture loads are given back";
}

// Adds nothing to the workshop fixture; it gives the test a suite name of its own.
class OlderEnginePanel : public AtTheWorkshop<> {};

TEST_F(OlderEnginePanel, TheEnginePanelShowsTheFiguresAndLiveBarsInThePlayersLanguageAndRepairsNothing) {
    ASSERT_NO_FATAL_FAILURE(ParkWithMoney(100000));
    // Set before the panel opens, so that its texts are made in German.
    game::Traductor::Instance()->SetLanguage(game::Languages::German);
    TapMode(game::PanelTaller::kMecanicaButton);
    ASSERT_NE(TapPoint(PointPartSelectorType::Engine), nullptr);
    ASSERT_TRUE(panel->buttonEnginePanel->gameObject()->activeSelf()) << "the engine point offers its panel";
    // Worn by 40 points before the panel opens, which leaves about 60. That is confirmed first, so
    // the bar is compared with a value known to differ from full.
    truck->engine.DamageRecord(game::Engine::kAirFilter, 40.0f);
    Seconds(0.1f);
    const float airFilter = truck->engine.RecordHealth(game::Engine::kAirFilter);
    ASSERT_NEAR(airFilter, 60.0f, 0.5f);
    const int money = player->profile->money;
    engine::Camera* camera = game::CameraManager::Existing()->CameraGame();
    // The camera's state is remembered, so that closing can be checked against how it was and not
    // against an assumed "on". Without a camera these checks are skipped.
    const bool cameraOn = camera && camera->gameObject()->activeSelf();
    Tap(panel->buttonEnginePanel.get());
    game::Taller* taller = game::Taller::Existing();
    ASSERT_TRUE(taller && taller->IsOpen());
    if (camera) EXPECT_FALSE(camera->gameObject()->activeSelf()) << "the game camera rests under the panel";

    const game::EngineSpecs* specs = truck->engine.specs;
    ASSERT_NE(specs, nullptr);
    ASSERT_EQ(taller->specLines.size(), 7u);
    EXPECT_EQ(taller->specLines[0], specs->Name);
    EXPECT_EQ(taller->specLines[1], game::TextArgs::Fill(T("older_power"), {std::to_string(specs->horsePower)}));
    // rfind from position 0 can match only at the start, so it gives 0 when the line begins with
    // the word. The comparison above would pass in any language; this one proves that German is in
    // force.
    EXPECT_EQ(taller->specLines[1].rfind("Leistung", 0), 0u) << "in German: " << taller->specLines[1];
    // The order counts: rows are compared by index, and row 0 is then used as the air filter.
    const std::vector<std::string> parts = {T("air_filter"),   T("radiator"),    T("alternator"),
                                            T("cooling_fan"),  T("water_pump"),  T("older_carter"),
                                            T("older_rings"),  T("connecting_rods"), T("air_compressor")};
    ASSERT_EQ(taller->rows.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(taller->rows[i].title, parts[i]);
        EXPECT_TRUE(taller->rows[i].health && !taller->rows[i].level);
    }
    // fillAmount runs from 0 to 1, so a health of 60 must show as 0.60.
    EXPECT_NEAR(taller->rows[0].health->amountBar->barValue->fillAmount(), airFilter / 100.0f, 0.01f)
        << "the air filter's bar shows its health";
    // The bar follows the engine while the panel is up.
    truck->engine.DamageRecord(game::Engine::kAirFilter, 30.0f);
    // Another 30 points are gone and nothing is tapped, so the bar has to move by itself, to about
    // 0.30.
    Seconds(0.2f);
    EXPECT_NEAR(taller->rows[0].health->amountBar->barValue->fillAmount(),
                truck->engine.RecordHealth(game::Engine::kAirFilter) / 100.0f, 0.01f);

    // "Fluids": the lubricant's health and level, the coolant's level.
    ASSERT_EQ(taller->toggleGroup->toggles.size(), 2u);
    // The second toggle swaps the nine part rows for two fluid rows, so the indexes start anew.
    Tap(taller->toggleGroup->toggles[1].get());
    ASSERT_EQ(taller->rows.size(), 2u);
    EXPECT_EQ(taller->rows[0].title, T("older_lubricant"));
    EXPECT_TRUE(taller->rows[0].health && taller->rows[0].level);
    EXPECT_EQ(taller->rows[1].title, T("refrigerant"));
    EXPECT_TRUE(!taller->rows[1].health && taller->rows[1].level);
    truck->engine.SetLubricantLevel(45.0f);  // 45 points lost
    Seconds(0.2f);
    // With 45 of 100 points lost, 55 are left and the bar stands at 0.55.
    EXPECT_NEAR(taller->rows[0].level->amountBar->barValue->fillAmount(), 0.55f, 0.01f);

    // A tyre point leaves the panel as it is; closing gives the camera back and costs nothing.
    selector->ShowPoints(PointPartSelectorType::Tyre);
    // The first live tyre point is handed straight to SelectPart, without a tap, to show that the
    // panel ignores a part it isn't made for.
    for (const auto& ref : selector->points)
        if (game::PointPartSelector* p = ref.get(); p && p->type == PointPartSelectorType::Tyre) {
            taller->SelectPart(*p);
            break;
        }
    // Two rows and the engine's name mean that both the chosen tab and the figures survived the
    // call.
    EXPECT_EQ(taller->rows.size(), 2u);
    EXPECT_EQ(taller->specLines[0], specs->Name);
    engine::Button* close = nullptr;
    for (engine::Button* b : taller->panel->GetComponentsInChildren<engine::Button>(false))
        if (engine::Text* label = b->gameObject()->GetComponentInChildren<engine::Text>(); label && label->text() == T("close"))
            close = b;
    Tap(close);
    EXPECT_FALSE(taller->IsOpen());
    if (camera) EXPECT_EQ(camera->gameObject()->activeSelf(), cameraOn);
    EXPECT_EQ(taller->IconLoads(), 0u);
    EXPECT_EQ(player->profile->money, money) << "the panel repairs and sells nothing";
    // The translator is one shared instance, so later tests would read German texts if this were
    // left out.
    game::Traductor::Instance()->SetLanguage(game::Languages::English);
}
