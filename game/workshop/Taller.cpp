/*
 * Builds the engine panel in code and fills it for one engine. Ensure creates the widgets once and
 * leaves them hidden; Open then fetches the factory, icons and truck that the Populate methods
 * depend on, so it belongs before SelectPart. SelectPart leads through SetupForEngine to the
 * figures, the two tabs and the first list of rows. The figures come from the engine's saved
 * record, while the bars listen to events of the live truck's engine. Pictures loaded through
 * loads_ are held until Close releases them.
 */
#include "game/workshop/Taller.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIStyle.h"
#include "game/core/QRN2Manager.h"
#include "game/core/TextArgs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameIcons.h"
#include "game/data/PartSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/widgets/PartButton.h"
#include "game/ui/widgets/ToggleGroupWithAction.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/ui/widgets/UITruckPartSpecs.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kSpecsWidth = 400.0f;   // canvas units, the left column
constexpr float kRowHeight = 72.0f;     // canvas units, a row with one bar
constexpr float kTwoBarsHeight = 104.0f;  // canvas units, a row with two
constexpr float kIconSize = 56.0f;      // canvas units
const engine::Color32 kTitleInk(242, 242, 242, 255);

}  // namespace

// Returns the panel already held in built_, or builds a new hidden one when there is none. The
// layout is a left column with picture and figures, and tabs above a scroll on the right.
Taller* Taller::Ensure() {
    if (Taller* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("Taller", 20);
    auto* taller = canvas->gameObject()->AddComponent<Taller>();
    // The whole screen: the game camera rests while it is up (the hub's full-screen rule).
    taller->isFullScreen = true;
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    static_cast<engine::RectTransform*>(box->transform())->Stretch();
    taller->panel = box;
    engine::Image* picture = engine::DefaultControls::CreateImage(box->transform(), nullptr);
    // Centres the picture in the left column, given the left-edge pivot set below: x = 40 + (400 -
    // 160) / 2 = 160, so it covers 160 to 320 of a column running from 40 to 440.
    UICanvas::Place(picture->gameObject(), {0.0f, 1.0f}, {40.0f + (kSpecsWidth - 160.0f) / 2.0f, -30.0f}, {160, 160});
    static_cast<engine::RectTransform*>(picture->transform())->SetPivot({0.0f, 1.0f});
    taller->partImage = picture;
    engine::GameObject* specs = UICanvas::Node("TruckPartSpecs", box->transform());
    auto* specsRect = static_cast<engine::RectTransform*>(specs->transform());
    specsRect->SetPivot({0.0f, 1.0f});
    // Stretches with the screen's height. The top lies 200 down, just under the picture, which
    // ends at 30 + 160 = 190; the height is the parent's less 230, which leaves 30 free at the
    // bottom.
    specsRect->SetRect({0.0f, 0.0f}, {0.0f, 1.0f}, {40.0f, -200.0f}, {kSpecsWidth, -230.0f});
    auto* specsLayout = specs->AddComponent<engine::VerticalLayoutGroup>();
    specsLayout->SetSpacing(6);
    specsLayout->SetChildControlWidth(true);
    specsLayout->SetChildControlHeight(false);
    specsLayout->SetChildForceExpandHeight(false);
    taller->truckPartSpecs = specs->AddComponent<UITruckPartSpecs>();
    // The tabs and the scroll take the rest, right of the figures.
    engine::GameObject* tabs = UICanvas::Node("Tabs", box->transform());
    auto* tabsRect = static_cast<engine::RectTransform*>(tabs->transform());
    tabsRect->SetPivot({0.0f, 1.0f});
    // Starts at 480, 40 right of the figures. The width gives up those 480 plus 260 on the right,
    // room for the close button's 200, its margin of 40 and a gap of 20.
    tabsRect->SetRect({0.0f, 1.0f}, {1.0f, 1.0f}, {kSpecsWidth + 80.0f, -30.0f}, {-(kSpecsWidth + 80.0f) - 260.0f, 48.0f});
    auto* tabsLayout = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    tabsLayout->SetSpacing(24);
    tabsLayout->SetChildControlWidth(false);
    tabsLayout->SetChildControlHeight(true);
    taller->toggleGroup = tabs->AddComponent<ToggleGroupWithAction>();
    engine::ScrollRect* scroll = engine::DefaultControls::CreateScrollView(box->transform());
    auto* scrollRect = static_cast<engine::RectTransform*>(scroll->transform());
    scrollRect->SetPivot({0.0f, 1.0f});
    // Begins 96 down, below the tabs that end at 30 + 48 = 78, and leaves 40 free on the right and
    // 126 - 96 = 30 at the bottom.
    scrollRect->SetRect({0.0f, 0.0f}, {1.0f, 1.0f}, {kSpecsWidth + 80.0f, -96.0f},
                        {-(kSpecsWidth + 80.0f) - 40.0f, -126.0f});
    taller->scrollParts = scroll;
    engine::Button* close = engine::DefaultControls::CreateButton(box->transform(), UIText("close", "Close"),
                                                                  engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {1.0f, 1.0f}, {-40.0f, -30.0f}, {200.0f, 48.0f});
    static_cast<engine::RectTransform*>(close->transform())->SetPivot({1.0f, 1.0f});
    close->onClick += [taller] { taller->Close(); };
    // Hidden until opened; IsOpen reads this same active flag.
    canvas->gameObject()->SetActive(false);
    built_ = taller;
    return taller;
}

bool Taller::IsOpen() const {
    return gameObject()->activeSelf();
}

// Fetches everything afresh on each opening, since the truck may differ from last time. Without a
// truck the panel still opens, but the scroll stays empty.
void Taller::Open() {
    uiFactory = UIFactory::Instance();
    const QRN2Manager* bootstrap = QRN2Manager::Instance();
    gameIcons = bootstrap ? bootstrap->globalIcons : nullptr;
    const LevelManager* level = LevelManager::Existing();
    vehicle = level ? level->currentVehicle.get() : nullptr;
    // The bars follow the engine's news while the panel is up.
    if (Vehicle* truck = vehicle.get()) truck->shouldNotifyChanges = true;
    Window::Open();
    if (UIManager* hub = UIManager::Existing()) hub->SetFullScreen(true);
}

// Switches notifications off on the truck that Open stored, not on whichever is current now, so
// the flag is cleared where it was set.
void Taller::Close() {
    UnloadAssets();
    if (Vehicle* truck = vehicle.get()) truck->shouldNotifyChanges = false;
    Window::Close();
    // The game camera comes back.
    if (UIManager* hub = UIManager::Existing()) hub->SetFullScreen(false);
}

void Taller::UnloadAssets() {
    // Nothing keeps showing a picture given back.
    ClearScrollParts();
    if (engine::Image* picture = partImage.get()) picture->SetSprite(nullptr);
    loads_.Release();
}

// Any other kind of point, or an engine point without a record, leaves the present contents
// untouched.
void Taller::SelectPart(PointPartSelector& point) {
    if (point.type != PointPartSelectorType::Engine || !point.engineSaveData) return;
    SetupForEngine(point.engineSaveData);
}

// Keeps a share of the record for as long as it is shown. A null record is accepted: the specs
// become null, and the figures are emptied.
void Taller::SetupForEngine(std::shared_ptr<EngineSaveData> record) {
    engineData = std::move(record);
    engineSpecs = engineData ? engineData->GetSpecs() : nullptr;
    PopulateEngineSpecs();
    if (ToggleGroupWithAction* tabs = toggleGroup.get()) {
        // Old tabs go first, otherwise choosing a second engine would add another pair beside
        // them.
        tabs->ClearToggles();
        for (engine::Toggle* toggle :
             {tabs->AddToggle(UIText("parts", "Parts"), [this] { PopulateEngineParts(); }),
              tabs->AddToggle(UIText("fluids", "Fluids"), [this] { PopulateEngineFluids(); })})
            static_cast<engine::RectTransform*>(toggle->transform())->SetSizeDelta({200, 44});
    }
    // Fills the scroll for the first tab directly, without waiting for a press.
    PopulateEngineParts();
}

void Taller::PopulateEngineSpecs() {
    const EngineSpecs* specs = engineSpecs;
    // With no specs the general engine icon is used, and nothing is added to loads_.
    if (engine::Image* picture = partImage.get())
        picture->SetSprite(specs ? loads_.Load(specs->assetIcon, HudIcon::Engine) : HudIcons::Get(HudIcon::Engine));
    // Clearing happens before the early return, so an engine without specs doesn't leave the
    // previous one's figures on show.
    specLines.clear();
    UITruckPartSpecs* area = truckPartSpecs.get();
    if (area) area->Clear();
    UIFactory* factory = uiFactory.get();
    if (!specs || !area || !factory) return;
    // Puts one value into a text's {0}: with 420, "Power: {0} hp" reads "Power: 420 hp".
    const auto fill = [](const char* id, const char* english, const std::string& value) {
        return TextArgs::Fill(UIText(id, english), {value});
    };
    specLines = {
        specs->Name,
        fill("older_power", "Power: {0} hp", std::to_string(specs->horsePower)),
        fill("older_torque", "Torque: {0} Nm", std::to_string(specs->torque)),
        fill("older_displacement", "Displacement: {0} Lts", WindowPartBuy::Decimal(specs->displacement)),
        fill("older_type", "Type: {0}", specs->type),
        fill("older_aspiration", "Aspiration: {0}", specs->aspiration),
        fill("older_compression", "Compression Ratio: {0}", specs->compression),
    };
    engine::Transform* into = area->Content();
    factory->TitleBig(specLines[0], into);
    factory->TextHighlight(specLines[1], into);
    for (size_t i = 2; i < specLines.size(); ++i) factory->TextNormal(specLines[i], kTitleInk, into);
}

void Taller::ClearScrollParts() {
    // The rows refer to widgets destroyed below, so they are dropped first, even when there is no
    // scroll to empty.
    rows.clear();
    engine::ScrollRect* scroll = scrollParts.get();
    engine::Transform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    for (engine::Transform* child : content->children()) engine::Object::Destroy(child->gameObject());
}

void Taller::PopulateEngineParts() {
    ClearScrollParts();
    Vehicle* truck = vehicle.get();
    if (!truck) return;
    Engine& e = truck->engine;
    GameIcons* icons = gameIcons;
    // Takes a pointer to a GameIcons field, so the table below can name each picture without
    // reading from a null icon set. With no icon set, each part gets the general engine icon.
    const auto icon = [this, icons](AssetReferenceSprite GameIcons::*field) {
        return icons ? loads_.Load(icons->*field, HudIcon::Engine) : HudIcons::Get(HudIcon::Engine);
    };
    // One line per part, shown in this order. The table is rebuilt on each call because its event
    // addresses belong to the current truck's engine.
    const struct {
        const char* id;
        const char* english;
        AssetReferenceSprite GameIcons::*icon;
        FloatEvent* reading;
    } parts[] = {
        {"air_filter", "Air Filter", &GameIcons::engineAirFilter, &e.OnAirFilterHealthChanged},
        {"radiator", "Radiator", &GameIcons::engineRadiator, &e.OnRadiatorHealthChanged},
        {"alternator", "Alternator", &GameIcons::engineAlternator, &e.OnAlternatorHealthChanged},
        {"cooling_fan", "Cooling Fan", &GameIcons::engineRadiatorFan, &e.OnCoolingFanHealthChanged},
        {"water_pump", "Water Pump", &GameIcons::engineWaterPump, &e.OnWaterPumpHealthChanged},
        {"older_carter", "Carter", &GameIcons::engineCarter, &e.OnCarterHealthChanged},
        {"older_rings", "Rings", &GameIcons::engineRings, &e.OnRingsHealthChanged},
        {"connecting_rods", "Connecting Rods", &GameIcons::engineConnectingRods, &e.OnConnectingRodsHealthChanged},
        {"air_compressor", "Air Compressor", &GameIcons::engineAirCompressor, &e.OnAirCompressorHealthChanged},
    };
    for (const auto& part : parts) CreateHealthButton(UIText(part.id, part.english), icon(part.icon), part.reading);
    // The bars show the engine as it is now, then follow it.
    e.NotifyChanges();
}

void Taller::PopulateEngineFluids() {
    ClearScrollParts();
    Vehicle* truck = vehicle.get();
    if (!truck) return;
    Engine& e = truck->engine;
    GameIcons* icons = gameIcons;
    // Oil has both a condition and an amount, so its row gets two bars; coolant below shows only
    // its level.
    CreateHealthAndLevelButton(UIText("older_lubricant", "Lubricant"),
                               icons ? loads_.Load(icons->engineOilViscosity, HudIcon::OilCan)
                                     : HudIcons::Get(HudIcon::OilCan),
                               &e.OnLubricantHealthChanged, &e.OnLubricantLevelChanged);
    CreateLevelBar(UIText("refrigerant", "Coolant"),
                   icons ? loads_.Load(icons->engineCoolant, HudIcon::Coolant) : HudIcons::Get(HudIcon::Coolant),
                   &e.OnCoolantLevelChanged);
    // Must follow the creation of the rows: bars connected after this call would miss the starting
    // values it sends out.
    e.NotifyChanges();
}

// The three Create methods differ only in which reader they pass; a null reader means that MakeRow
// leaves that bar out.
PartButton* Taller::CreateHealthButton(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                                       FloatEvent* healthReader) {
    return MakeRow(title, std::move(picture), healthReader, nullptr);
}

PartButton* Taller::CreateLevelBar(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                                   FloatEvent* levelReader) {
    return MakeRow(title, std::move(picture), nullptr, levelReader);
}

PartButton* Taller::CreateHealthAndLevelButton(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                                               FloatEvent* healthReader, FloatEvent* levelReader) {
    return MakeRow(title, std::move(picture), healthReader, levelReader);
}

// Builds one row under the scroll's content: picture at the left, title at the top, bars beneath.
// Returns null and records nothing when the scroll or the factory is missing.
PartButton* Taller::MakeRow(const std::string& title, std::shared_ptr<engine::Sprite> picture,
                            FloatEvent* healthReader, FloatEvent* levelReader) {
    engine::ScrollRect* scroll = scrollParts.get();
    engine::Transform* content = scroll ? scroll->content() : nullptr;
    UIFactory* factory = uiFactory.get();
    if (!content || !factory) return nullptr;
    const bool both = healthReader && levelReader;
    const float height = both ? kTwoBarsHeight : kRowHeight;
    engine::Image* back = UICanvas::Rectangle(content, engine::Color(1, 1, 1, 0.06f), 10.0f);
    back->gameObject()->SetName("PartButton");
    static_cast<engine::RectTransform*>(back->transform())->SetSizeDelta({600, height});
    // The height is given twice, as the rectangle's size and as the preferred height that a layout
    // group reads.
    back->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    auto* button = back->gameObject()->AddComponent<PartButton>();
    button->image = engine::DefaultControls::CreateImage(back->transform(), nullptr);
    UICanvas::Place(button->image->gameObject(), {0.0f, 0.5f}, {12.0f, 0}, {kIconSize, kIconSize});
    static_cast<engine::RectTransform*>(button->image->transform())->SetPivot({0.0f, 0.5f});
    button->SetImage(std::move(picture));
    engine::GameObject* holder = UICanvas::Node("Container", back->transform());
    // Leaves the icon's space free. With a centred pivot, a 600 wide row gives a width of 600 - 96
    // = 504 centred at 332, so it runs from 80 to 584, clear of the icon that ends at 12 + 56 =
    // 68.
    static_cast<engine::RectTransform*>(holder->transform())
        ->SetRect({0, 0}, {1, 1}, {kIconSize / 2.0f + 4.0f, 0}, {-(kIconSize + 40.0f), -12.0f});
    button->container = holder->transform();
    engine::Text* label = factory->TitleSmall(title, kTitleInk, holder->transform());
    UICanvas::Place(label->gameObject(), {0.0f, 1.0f}, {0, 0}, {360, 30});
    static_cast<engine::RectTransform*>(label->transform())->SetPivot({0.0f, 1.0f});
    Row row{title, button, nullptr, nullptr};
    // The first bar goes just under the 30 high title.
    float y = 32.0f;
    // Places a bar at the current y, connects it to its event and moves y down 32 for the next.
    // Two bars land at 32 and 64, which is why a two-bar row is 104 - 72 = 32 taller. A level bar
    // on its own takes the first place.
    const auto bar = [&](UIBarIcon* made, FloatEvent* reader) {
        auto* rect = static_cast<engine::RectTransform*>(made->transform());
        rect->SetPivot({0.0f, 1.0f});
        rect->SetRect({0, 1}, {1, 1}, {0, -y}, {0, 30});
        made->AddFloatEvent(reader);
        y += 32.0f;
        return made;
    };
    if (healthReader) row.health = bar(factory->HealthBar(holder->transform()), healthReader);
    if (levelReader) row.level = bar(factory->LevelBar(holder->transform()), levelReader);
    // The list stores a copy, so both bar references have to be set before this.
    rows.push_back(row);
    return button;
}

}  // namespace game
