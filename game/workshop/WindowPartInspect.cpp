/*
 * Builds the workshop's part window and fills it from a save record, a fluid's specs or the live
 * truck. A Display call goes through ShowSpecs for the figures, SetTabs for the tabs and FillStrip
 * for the cards, whose bars listen to the truck's own events. Open has to come before Display,
 * because it fetches the vehicle that the card views read. A tap ends in OnClickCard, which runs
 * the card's own callback or hands over to the repair window, and the callbacks left there and in
 * the catalogue reopen this window. Oil and coolant get a second instance of the same class,
 * stacked above the engine's and destroyed on close.
 */
#include "game/workshop/WindowPartInspect.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BattSpecs.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/data/PartSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/translator/Traductor.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/ui/widgets/UICardPSI.h"
#include "game/ui/widgets/UICardVertical.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/ui/widgets/UIVerticalList.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/RepairService.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartRepairRefill.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kWidth = 1200.0f;      // canvas units
constexpr float kHeight = 560.0f;      // canvas units
// The widest a card gets; FillStrip narrows the cards when the strip would overflow.
constexpr float kCardWidth = 150.0f;   // canvas units
constexpr float kCardHeight = 150.0f;  // canvas units
constexpr float kSpecsIcon = 110.0f;   // canvas units: the part's picture beside its figures
constexpr int kSortingOrder = 19;
constexpr int kFluidSortingOrder = 21;  // above the engine's window and the other workshop windows
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kGrey(115 / 255.0f, 115 / 255.0f, 115 / 255.0f, 1.0f);

// Without a translator the id itself is shown, so labels are still told apart.
std::string Text(const char* id) {
    Traductor* texts = Traductor::Existing();
    return texts ? texts->Translate(id) : std::string(id);
}

// A null parent is accepted, which lets callers clear first and test their own reference
// afterwards.
void ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->children()) engine::Object::Destroy(child->gameObject());
}

}  // namespace

// The comparisons are strict: 70, 70 and 20 raise no alert, while 69.9, 100 and 100 do. One low
// reading is enough.
bool WindowPartInspect::FluidsNeedAttention(float oilLevel, float coolantLevel, float oilHealth) {
    return oilLevel < 70.0f || coolantLevel < 70.0f || oilHealth < 20.0f;
}

// Looks for a window in three steps: the hub's, then the one kept in `built_`, then a new one. The
// cast gives null when the hub holds nothing or another kind of window, and the search goes on. A
// new window is recorded in both places, so the next call finds it.
WindowPartInspect* WindowPartInspect::Ensure() {
    UIManager* hub = UIManager::Existing();
    if (hub)
        if (auto* open = dynamic_cast<WindowPartInspect*>(hub->partInspect.get())) return open;
    // A level without the hub (a test ground) keeps its one window here.
    if (WindowPartInspect* built = built_.get()) return built;
    WindowPartInspect* window = Build("WindowPartInspect", kSortingOrder);
    if (hub) hub->partInspect = window;
    built_ = window;
    return window;
}

// Lays out the empty frame and wires its buttons; the texts, tabs and cards come later from
// Display. It records the window nowhere, which is what lets OpenFluid make a second one beside
// the one Ensure keeps.
WindowPartInspect* WindowPartInspect::Build(const std::string& name, int sortingOrder) {
    engine::Canvas* canvas = UICanvas::Create(name, sortingOrder);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    UICanvas::Place(box, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* window = canvas->gameObject()->AddComponent<WindowPartInspect>();
    engine::Text* heading = UICanvas::Label(box->transform(), "", 32.0f, kInk, true);
    UICanvas::Place(heading->gameObject(), {0.5f, 1.0f}, {0, -16.0f}, {kWidth - 160.0f, 44.0f});
    UICanvas::FitText(heading, 18.0f);
    window->title = heading;
    engine::Button* close =
        engine::DefaultControls::CreateButton(box->transform(), UIText("close", "Close"), engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {1.0f, 1.0f}, {-14.0f, -14.0f}, {190.0f, 48.0f});
    close->onClick += [window] { window->OnClickClose(); };
    // New parts of the kind shown, from the catalogue.
    engine::Button* more = engine::DefaultControls::CreateButton(box->transform(), UIText("view_more", "View more"),
                                                                 engine::ButtonLook::Primary);
    UICanvas::Place(more->gameObject(), {1.0f, 1.0f}, {-14.0f, -72.0f}, {230.0f, 48.0f});
    more->onClick += [window] { window->OnClickViewMore(); };
    window->viewMore = more;
    engine::GameObject* specs = UICanvas::Node("Specs", box->transform());
    UICanvas::Place(specs, {0.0f, 1.0f}, {30.0f, -70.0f}, {kWidth - 60.0f, 190.0f});
    window->specsList = specs->transform();
    engine::GameObject* tabs = UICanvas::Node("Tabs", box->transform());
    UICanvas::Place(tabs, {0.5f, 0.0f}, {0, 206.0f}, {kWidth - 60.0f, 46.0f});
    window->tabs = tabs->transform();
    engine::GameObject* strip = UICanvas::Node("Strip", box->transform());
    // Offsets here count from the panel's bottom: 24 plus the strip's height of 170 gives 194,
    // which stays under the tabs' 206. A taller card needs the tabs moved up too.
    UICanvas::Place(strip, {0.5f, 0.0f}, {0, 24.0f}, {kWidth - 40.0f, kCardHeight + 20.0f});
    window->strip = strip->transform();
    // Left inactive until Open, so building a window does not put an empty panel on screen.
    canvas->gameObject()->SetActive(false);
    return window;
}

// The vehicle is looked up again at each opening, so a change of truck is picked up. With no level
// it becomes null, and the views that need a truck then have no live values to show.
void WindowPartInspect::Open() {
    Window::Open();
    const LevelManager* level = LevelManager::Existing();
    vehicle_ = level ? level->currentVehicle.get() : nullptr;
    // The truck publishes its parts' values for the bars while the window is up.
    if (Vehicle* truck = vehicle_.get()) truck->shouldNotifyChanges = true;
}

// CloseAction is optional. It runs after Close, so whatever it opens comes up with this window
// already closed.
void WindowPartInspect::OnClickClose() {
    Close();
    if (CloseAction) CloseAction();
    if (Vehicle* truck = vehicle_.get()) truck->shouldNotifyChanges = false;
}

// Replaces the heading and the block of figures, and remembers `kind` so that "View more" opens
// the matching catalogue. A null `part` gives the kind's drawn symbol instead of a picture.
void WindowPartInspect::ShowSpecs(const std::string& heading, PartFigures shown, WindowPartBuy::Kind kind,
                                  const IconDataAsset* part) {
    buyKind_ = kind;
    if (engine::Text* t = title.get()) t->SetText(heading);
    // The figures and lines are stored before the early return below, so they describe the current
    // part even when there is no factory or list to draw them in.
    figures = std::move(shown);
    specLines = figures.lines;
    ClearChildren(specsList.get());
    // Lets go of the previous part's icon once its block has been cleared, before the new one is
    // loaded.
    icons_.Release();
    UIFactory* factory = UIFactory::Instance();
    if (!specsList || !factory) return;
    UIPartSpecs* block = factory->PartSpecs(specsList.get());
    // The part's picture on the left, the figures beside it, clear of the catalogue button on the
    // right.
    static_cast<engine::RectTransform*>(block->transform())->SetRect({0, 0}, {1, 1}, {-120.0f, 0}, {-240.0f, 0});
    if (UIPartIcon* picture = block->icon.get()) {
        UICanvas::Place(picture->gameObject(), {0.0f, 1.0f}, {0, 0}, {kSpecsIcon, kSpecsIcon});
        const AssetReferenceSprite none;
        picture->SetPicture(icons_.Load(part ? part->assetIcon : none, WindowPartBuy::Symbol(kind)));
    }
    // The same trick the other way round: 110 of picture plus a gap of 16 makes 126 less width,
    // and a shift of 63 to the right keeps the right edge in place while the left one clears the
    // picture.
    static_cast<engine::RectTransform*>(block->verticalList->transform())
        ->SetRect({0, 0}, {1, 1}, {(kSpecsIcon + 16.0f) * 0.5f, 0}, {-(kSpecsIcon + 16.0f), 0});
    PartFigures::Look look;
    look.nameSize = 24.0f;
    look.figureSize = 18.0f;
    look.nameHeight = 28.0f;
    look.figureHeight = 22.0f;
    look.spacing = 0.0f;
    look.greyFigures = true;
    look.ratingsAbreast = 3;
    figures.Show(*block, look);
}

// Rebuilds the row of tabs from label and action pairs; an empty list leaves the row bare. No
// action is run here, so the caller shows the first tab's content itself, and does so afterwards
// because that content may switch the alert mark created here.
void WindowPartInspect::SetTabs(const std::vector<std::pair<std::string, std::function<void()>>>& made) {
    ClearChildren(tabs.get());
    tabTexts.clear();
    // The mark was a child of the row just cleared, so the old reference must not be used again.
    fluidsAlert = nullptr;
    if (!tabs) return;
    const float step = 240.0f;
    // Centres the row on zero: two tabs give -120 and 120, a single one gives 0. The test for an
    // empty list keeps the unsigned `size() - 1` from wrapping round.
    const float left = -0.5f * step * static_cast<float>(made.size() > 0 ? made.size() - 1 : 0);
    for (size_t i = 0; i < made.size(); ++i) {
        AddTab(made[i].first, left + step * static_cast<float>(i), made[i].second);
        tabTexts.push_back(made[i].first);
    }
    if (made.size() == 2) {
        // The alert mark sits on the second tab, the fluids.
        engine::Image* alert = UICanvas::Rectangle(tabs.get(), engine::Color(0.95f, 0.3f, 0.2f, 1), 8.0f);
        // With two tabs this is -120 + 240 + 106 = 226, near the right end of the second tab,
        // whose centre is at 120 and whose half width is 115. It starts hidden until a view asks
        // for it.
        UICanvas::Place(alert->gameObject(), {0.5f, 0.5f}, {left + step + 106.0f, 14.0f}, {18.0f, 18.0f});
        alert->gameObject()->SetActive(false);
        fluidsAlert = alert->gameObject();
    }
}

// Does nothing when the current tabs carry no mark, so views can call it without checking.
void WindowPartInspect::ShowFluidsAlert(bool show) {
    if (engine::GameObject* alert = fluidsAlert.get()) alert->SetActive(show);
}

// Asks for the current point at each call instead of keeping a wheel, so the answer follows the
// selection. Callers must allow for null.
Wheel* WindowPartInspect::SelectedWheel() const {
    const PointPartSelector* point = PointPartSelector::Current();
    return point ? point->LiveWheel() : nullptr;
}

void WindowPartInspect::Display(const EngineSaveData& engine) {
    const EngineSpecs* specs = engine.GetSpecs();
    ShowSpecs(Text("engine"), specs ? WindowPartBuy::FiguresOf(*specs) : PartFigures{}, WindowPartBuy::Kind::Engine,
              specs);
    // The tabs come before the content: ShowEngineParts sets the alert mark, which SetTabs has
    // just made anew.
    SetTabs({{Text("parts"), [this] { ShowEngineParts(); }}, {Text("fluids"), [this] { ShowEngineFluids(); }}});
    ShowEngineParts();
}

void WindowPartInspect::Display(const TyreSaveData& tyre) {
    const Wheel* wheel = SelectedWheel();
    // What is fitted on the live wheel wins over the saved record, which serves when there is no
    // wheel or it has no specs.
    const TyreSpecs* specs = wheel && wheel->tyreSpecs ? wheel->tyreSpecs : tyre.GetSpecs();
    // A wheel running on its rim has no tyre to describe.
    const bool onRim = wheel && wheel->status == WheelStatus::SoloLlanta;
    ShowSpecs(Text("tyre"), !onRim && specs ? WindowPartBuy::FiguresOf(*specs) : PartFigures{{"", ""}, 1, {}},
              WindowPartBuy::Kind::Tyre, onRim ? nullptr : specs);
    SetTabs({{Text("status"), [this] { ShowTyreStatus(); }}, {Text("air"), [this] { ShowTyreAir(); }}});
    ShowTyreStatus();
}

void WindowPartInspect::Display(const RimSaveData& rim) {
    const Wheel* wheel = SelectedWheel();
    const RimSpecs* specs = wheel && wheel->rimSpecs ? wheel->rimSpecs : rim.GetSpecs();
    ShowSpecs(Text("rim"), specs ? WindowPartBuy::FiguresOf(*specs) : PartFigures{}, WindowPartBuy::Kind::Rim, specs);
    SetTabs({});
    // A rim has figures but no cards, so the strip is emptied of whatever the previous part left
    // there.
    FillStrip({});
}

void WindowPartInspect::Display(const GearboxSaveData& gearbox) {
    const GearBoxSpecs* specs = gearbox.GetSpecs();
    ShowSpecs(Text("gearbox"), specs ? WindowPartBuy::FiguresOf(*specs) : PartFigures{},
              WindowPartBuy::Kind::Gearbox, specs);
    SetTabs({{Text("parts"), [this] { ShowGearboxParts(); }}, {Text("fluids"), [this] { ShowGearboxFluids(); }}});
    ShowGearboxParts();
}

void WindowPartInspect::Display(const DifferentialSaveData& differential) {
    const DifferentialSpecs* specs = differential.GetSpecs();
    ShowSpecs(Text("differential"), specs ? WindowPartBuy::FiguresOf(*specs) : PartFigures{},
              WindowPartBuy::Kind::Differential, specs);
    SetTabs({});
    Vehicle* truck = vehicle_.get();
    if (!truck) return FillStrip({});
    Differential& d = truck->differential;
    // The repair window's title for the oil card. The card itself reads "oil health", which would
    // not say whose oil it is once the inspection is hidden.
    const std::string oil = Text("differential") + " - " + Text("oil");
    FillStrip({
        {Text("health"), &d.OnHealthChanged, TruckPartType::Differential, RepairRefillType::Repair,
         Text("repair_question"), Text("differential_explanation"), {}, Text("differential")},
        {Text("oil") + " " + Text("health"), &d.OnOilHealthChanged, TruckPartType::DifferentialLubricant,
         RepairRefillType::Repair, Text("change_question"), Text("differentialOil_explanation"), {}, oil},
    });
}

void WindowPartInspect::Display(const BatterySaveData& battery) {
    const BattSpecs* specs = battery.GetSpecs();
    ShowSpecs(Text("battery"), specs ? WindowPartBuy::FiguresOf(*specs) : PartFigures{},
              WindowPartBuy::Kind::Battery, specs);
    SetTabs({});
    Vehicle* truck = vehicle_.get();
    if (!truck) return FillStrip({});
    Battery& b = truck->battery;
    FillStrip({
        {Text("health"), &b.OnHealthChanged, TruckPartType::BatteryChargeLevel, RepairRefillType::Repair, "", "",
         [this] { BuyNew(WindowPartBuy::Kind::Battery); }},
        {Text("charge"), &b.OnChargeChanged, TruckPartType::BatteryChargeLevel, RepairRefillType::Recharge,
         Text("recharge_question"), Text("recharge_battery_advice"), {}, Text("battery")},
    });
}

// Selects the point first and builds the view second, since the tyre and rim views find their
// wheel through the current point and not through `part`. A point without its record leaves the
// window's content as it was.
void WindowPartInspect::SelectPart(PointPartSelector& part) {
    if (UIManager* hub = UIManager::Existing()) hub->SelectPointPart(&part);
    switch (part.type) {
        case PointPartSelectorType::Engine:
            if (part.engineSaveData) Display(*part.engineSaveData);
            break;
        case PointPartSelectorType::Gearbox:
            if (part.gearboxSaveData) Display(*part.gearboxSaveData);
            break;
        case PointPartSelectorType::Differential:
            if (part.differentialSaveData) Display(*part.differentialSaveData);
            break;
        case PointPartSelectorType::Battery:
            if (part.batterySaveData) Display(*part.batterySaveData);
            break;
        case PointPartSelectorType::Rim:
        case PointPartSelectorType::RimTrailer:
            if (part.rimSaveData) Display(*part.rimSaveData);
            break;
        case PointPartSelectorType::Tyre:
        case PointPartSelectorType::TyreTrailer:
            if (part.tyreSaveData) Display(*part.tyreSaveData);
            break;
        default:
            break;
    }
}

void WindowPartInspect::ShowTyreStatus() {
    ShowFluidsAlert(false);
    Wheel* wheel = SelectedWheel();
    if (!wheel) return FillStrip({});
    std::vector<Card> made = {{Text("wear"), &wheel->OnTyreHealthChanged, TruckPartType::Tyre,
                               RepairRefillType::Repair, "", "", [this] { BuyNew(WindowPartBuy::Kind::Tyre); }}};
    // The leak card exists only while air is escaping, so a view rebuilt after a successful patch
    // no longer has it.
    if (wheel->airLeak > 0.0f)
        made.push_back({Text("air_leak"), &wheel->OnTyreAirLeakChanged, TruckPartType::Tyre, RepairRefillType::Patch,
                        Text("patch_question"), "", {}, wheel->tyreSpecs ? wheel->tyreSpecs->Name : Text("tyre")});
    FillStrip(std::move(made));
}

void WindowPartInspect::ShowTyreAir() {
    ShowFluidsAlert(false);
    // The callback is empty but set, which matters: OnClickCard then runs it and stops, so a tap
    // on the pressure card does nothing instead of opening the repair window.
    Card air{Text("air"), nullptr, TruckPartType::Tyre, RepairRefillType::Refill, "", "", [] {}};
    air.pressure = true;
    FillStrip({air});
}

void WindowPartInspect::ShowGearboxParts() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return FillStrip({});
    // Only the oil's health counts for the gearbox, with the same limit of 20 as the engine's oil;
    // exactly 20 shows no mark.
    ShowFluidsAlert(truck->gearBox.GetOilHealthPercentage() < 20.0f);
    FillStrip({
        {Text("gears"), &truck->gearBox.OnHealthChanged, TruckPartType::Gears, RepairRefillType::Repair,
         Text("repair_question"), Text("gears_explanation")},
        {Text("clutch"), &truck->clutch.OnHealthChanged, TruckPartType::Clutch, RepairRefillType::Repair,
         Text("changeForNewOne_question"), Text("clutch_explanation")},
    });
}

void WindowPartInspect::ShowGearboxFluids() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return FillStrip({});
    // The mark points at this tab, so it goes out once the player is looking at it.
    ShowFluidsAlert(false);
    FillStrip({{Text("oil") + " " + Text("health"), &truck->gearBox.OnOilHealthChanged,
                TruckPartType::GearboxLubricant, RepairRefillType::Repair, Text("change_question"),
                Text("gearboxOil_explanation"), {}, Text("gearbox") + " - " + Text("oil")}});
}

void WindowPartInspect::OnClickViewMore() {
    BuyNew(buyKind_);
}

// The callback given to the catalogue reopens this window with its content as it was left. Closing
// waits for the catalogue's answer, or a refusal would leave the player with no window.
void WindowPartInspect::BuyNew(WindowPartBuy::Kind kind) {
    // Refused (a company truck, a bent bay): the catalogue says why and this window stays.
    if (!WindowPartBuy::Open(kind, [this] { Open(); })) return;
    Close();
}

// `x` is the tab's centre measured from the middle of the row. At 230 wide, with SetTabs stepping
// by 240, neighbours stay 10 apart.
void WindowPartInspect::AddTab(const std::string& text, float x, const std::function<void()>& action) {
    engine::Button* tab = engine::DefaultControls::CreateButton(tabs.get(), text, engine::ButtonLook::Phantom);
    UICanvas::Place(tab->gameObject(), {0.5f, 0.5f}, {x, 0}, {230.0f, 44.0f});
    tab->onClick += action;
}

// With no truck the mark stays as SetTabs left it, hidden.
void WindowPartInspect::UpdateFluidsAlert() {
    if (const Vehicle* truck = vehicle_.get())
        ShowFluidsAlert(FluidsNeedAttention(truck->engine.lubricantLevel, truck->engine.refrigerantLevel,
                                            truck->engine.RecordHealth(Engine::kLubricant)));
}

void WindowPartInspect::ShowEngineParts() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return;
    UpdateFluidsAlert();
    Engine& e = truck->engine;
    const char* replace = "changeForNewOne_question";
    const char* repair = "repair_question";
    // One row per sub-part. The id serves twice, as the card's title and, with "_explanation"
    // added, as the repair window's text: "radiator" also needs "radiator_explanation". A new row
    // therefore needs both texts.
    const struct {
        const char* id;
        FloatEvent* reading;
        TruckPartType part;
        const char* question;
    } rows[] = {
        {"air_filter", &e.OnAirFilterHealthChanged, TruckPartType::AirFilter, replace},
        {"radiator", &e.OnRadiatorHealthChanged, TruckPartType::Radiator, repair},
        {"alternator", &e.OnAlternatorHealthChanged, TruckPartType::Alternator, repair},
        {"cooling_fan", &e.OnCoolingFanHealthChanged, TruckPartType::CoolingFan, replace},
        {"water_pump", &e.OnWaterPumpHealthChanged, TruckPartType::WaterPump, replace},
        {"carter", &e.OnCarterHealthChanged, TruckPartType::Carter, repair},
        {"rings", &e.OnRingsHealthChanged, TruckPartType::Rings, repair},
        {"connecting_rods", &e.OnConnectingRodsHealthChanged, TruckPartType::ConnectingRods, repair},
        {"air_compressor", &e.OnAirCompressorHealthChanged, TruckPartType::AirCompressor, repair},
    };
    std::vector<Card> made;
    for (const auto& row : rows)
        made.push_back({Text(row.id), row.reading, row.part, RepairRefillType::Repair, Text(row.question),
                        Text((std::string(row.id) + "_explanation").c_str())});
    FillStrip(std::move(made));
}

void WindowPartInspect::ShowEngineFluids() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return;
    ShowFluidsAlert(false);
    Engine& e = truck->engine;
    // Each fluid opens its own window, with its refill and the catalogue of other ones.
    Card oil{Text("oil"), &e.OnLubricantHealthChanged, TruckPartType::EngineLubricantLevel, RepairRefillType::Repair,
             "", "", [this] { OnClickLubricant(); }};
    // Set apart because Card's constructor does not take it. It makes FillStrip put a second bar
    // under the health one.
    oil.level = &e.OnLubricantLevelChanged;
    FillStrip({oil,
               {Text("refrigerant"), &e.OnCoolantLevelChanged, TruckPartType::EngineCoolantLevel,
                RepairRefillType::Refill, "", "", [this] { OnClickCoolant(); }}});
}

void WindowPartInspect::Display(const LubricantSpecs& oil) {
    ShowSpecs(Text("oil"), WindowPartBuy::FiguresOf(oil), WindowPartBuy::Kind::Lubricant, &oil);
    SetTabs({});
    Vehicle* truck = vehicle_.get();
    if (!truck) return FillStrip({});
    Engine& e = truck->engine;
    // Health and level part ways here: poor oil is replaced through the catalogue, while a low
    // level is topped up in the repair window.
    FillStrip({
        {Text("health"), &e.OnLubricantHealthChanged, TruckPartType::EngineLubricantLevel, RepairRefillType::Repair,
         "", "", [this] { BuyNewFluid(WindowPartBuy::Kind::Lubricant); }},
        {Text("level"), &e.OnLubricantLevelChanged, TruckPartType::EngineLubricantLevel, RepairRefillType::Refill,
         Text("refill_question"), Text("engineOil_explanation"), {}, Text("oil")},
    });
}

void WindowPartInspect::Display(const RefrigerantSpecs& coolant) {
    ShowSpecs(Text("refrigerant"), WindowPartBuy::FiguresOf(coolant), WindowPartBuy::Kind::Refrigerant, &coolant);
    SetTabs({});
    Vehicle* truck = vehicle_.get();
    if (!truck) return FillStrip({});
    FillStrip({{Text("level"), &truck->engine.OnCoolantLevelChanged, TruckPartType::EngineCoolantLevel,
                RepairRefillType::Refill, Text("refill_question"), Text("refrigerant_explanation"), {},
                Text("refrigerant")}});
}

WindowPartInspect* WindowPartInspect::OnClickLubricant() {
    return OpenFluid(WindowPartBuy::Kind::Lubricant);
}

WindowPartInspect* WindowPartInspect::OnClickCoolant() {
    return OpenFluid(WindowPartBuy::Kind::Refrigerant);
}

// Makes a new window each time through Build, not Ensure, because Ensure would hand back the
// engine's own. Returns null, with nothing opened, when there is no vehicle.
WindowPartInspect* WindowPartInspect::OpenFluid(WindowPartBuy::Kind kind) {
    if (!vehicle_) return nullptr;
    WindowPartInspect* fluid = Build("WindowPartInspectFluid", kFluidSortingOrder);
    // Must precede ShowFluid, which reads the vehicle that Open fetches.
    fluid->Open();
    // Its close hands back to this window and takes the stacked one away.
    engine::Ref<WindowPartInspect> engineWindow = this;
    engine::Ref<engine::GameObject> made = fluid->gameObject();
    fluid->CloseAction = [engineWindow, made] {
        if (WindowPartInspect* back = engineWindow.get()) back->Open();
        if (engine::GameObject* go = made.get()) engine::Object::Destroy(go);
    };
    fluid->ShowFluid(kind);
    fluidWindow_ = fluid;
    Close();
    return fluid;
}

// Reads the specs from the live engine, so after a purchase it shows what is fitted now. An engine
// without specs for that fluid, or another kind, leaves the content unchanged.
void WindowPartInspect::ShowFluid(WindowPartBuy::Kind kind) {
    const Vehicle* truck = vehicle_.get();
    if (!truck) return;
    if (kind == WindowPartBuy::Kind::Lubricant && truck->engine.lubricantSpecs)
        Display(*truck->engine.lubricantSpecs);
    else if (kind == WindowPartBuy::Kind::Refrigerant && truck->engine.refrigerantSpecs)
        Display(*truck->engine.refrigerantSpecs);
}

void WindowPartInspect::BuyNewFluid(WindowPartBuy::Kind kind) {
    // The window hands over and keeps its content; after the catalogue it shows the fluid now fitted.
    if (!WindowPartBuy::Open(kind, [this, kind] {
            Open();
            ShowFluid(kind);
        }))
        return;
    Close();
}

// Replaces the strip's cards and builds their widgets. `cards` is stored before the checks, and
// the taps find their card in it by index, so widgets and list must keep the same order.
void WindowPartInspect::FillStrip(std::vector<Card> made) {
    cards = std::move(made);
    ClearChildren(strip.get());
    UIFactory* factory = UIFactory::Instance();
    if (!strip) return;
    // As many cards as the strip holds side by side: narrower ones when there are many.
    const float gap = 8.0f;
    const float room = kWidth - 40.0f;
    // Up to seven cards keep the full step of 158. Nine share the 1160 of room, about 128.9 each,
    // so they come out about 120.9 wide. The test for an empty list avoids dividing by zero.
    const float step = cards.empty() ? kCardWidth : std::min(kCardWidth + gap, room / static_cast<float>(cards.size()));
    const float width = step - gap;
    // The first card's centre, placing the row around the middle: two cards sit at -79 and 79.
    const float left = -0.5f * step * static_cast<float>(cards.size() - 1);
    if (!factory) return;
    for (size_t i = 0; i < cards.size(); ++i) {
        // A small card: the name, then its bars or the tyre's pressure, down the card's list.
        UICardVertical* card = factory->CardVerticalSmall(strip.get());
        card->gameObject()->SetName("Card");
        UICanvas::Place(card->gameObject(), {0.5f, 0.5f}, {left + step * static_cast<float>(i), 0},
                        {width, kCardHeight});
        engine::Transform* list = card->verticalList->transform();
        const float inner = width - 10.0f;
        const bool twoBars = cards[i].level != nullptr;
        engine::Text* name = UICanvas::Label(list, cards[i].title, 16.0f, kInk, true);
        // The name gives up 8 units of height when a second bar has to fit below it.
        static_cast<engine::RectTransform*>(name->transform())->SetSizeDelta({inner, twoBars ? 56.0f : 64.0f});
        UICanvas::FitText(name, 10.0f);
        if (cards[i].pressure) {
            UICardPSI* psi = factory->CardPSI(list);
            static_cast<engine::RectTransform*>(psi->transform())->SetSizeDelta({inner, kCardHeight - 90.0f});
            // A lookup rather than a fixed wheel, so the gauge follows the selected point.
            psi->selectedWheel = [this] { return SelectedWheel(); };
            // The reading at once, then at every physics step.
            psi->FixedUpdate();
        } else {
            // The service picks the bar. Every service a card can carry needs a case here, because
            // `bar` is used right after the switch.
            UIBarIcon* bar = nullptr;
            switch (cards[i].service) {
                case RepairRefillType::Repair: bar = factory->HealthBar(list); break;
                case RepairRefillType::Refill: bar = factory->LevelBar(list); break;
                case RepairRefillType::Patch: bar = factory->AirLeakBar(list); break;
                case RepairRefillType::Recharge: bar = factory->EnergyBar(list); break;
            }
            bar->SetWidth(inner);
            if (cards[i].reading) bar->AddFloatEvent(cards[i].reading);
            // A health-and-level card has its level bar under the health bar.
            if (cards[i].level) {
                UIBarIcon* level = factory->LevelBar(list);
                level->SetWidth(inner);
                level->AddFloatEvent(cards[i].level);
            }
        }
        // The tap keeps the index and not the card, so it reads whatever `cards` holds when it
        // happens; OnClickCard checks the range.
        card->button->onClick += [this, i] { OnClickCard(i); };
    }
}

void WindowPartInspect::OnClickCard(size_t index) {
    Vehicle* truck = vehicle_.get();
    if (!truck || index >= cards.size()) return;
    // A copy, so the card and its callback outlive any refill of `cards` while the callback runs.
    // `heading` below refers into this copy.
    const Card card = cards[index];
    if (card.instead) {
        card.instead();
        return;
    }
    Close();
    WindowPartRepairRefill* repair = WindowPartRepairRefill::Ensure();
    repair->Open();
    const std::string& heading = card.heading.empty() ? card.title : card.heading;
    if (card.service == RepairRefillType::Patch) {
        // A patch has its fixed price and mends the selected tyre; back here its cards are redone.
        Wheel* wheel = SelectedWheel();
        // The patch passes a price and the wheel, and no explanation; the other services pass
        // their explanation and a price of zero.
        repair->Display(heading, card.question, {}, RepairService::Price(*truck, TruckPartType::Tyre), card.reading,
                        card.service, card.part, wheel);
        repair->CloseAction = [this] {
            Open();
            // The cards are rebuilt because the leak card depends on the wheel's state. Other
            // repairs just reopen the window, as the same cards still apply and their bars follow
            // the truck's events.
            ShowTyreStatus();
        };
        return;
    }
    repair->Display(heading, card.question, {card.explanation}, 0.0f, card.reading, card.service, card.part);
    repair->CloseAction = [this] { Open(); };
}

}  // namespace game
