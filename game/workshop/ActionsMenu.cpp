/*
 * Builds the list of titles and buttons for a tapped truck point and carries out what they offer.
 * Display empties the list and refills it by the point's type, and each entry holds the same index
 * in entries and in actions_, so a tap runs the function stored for it. A refill sets refilling_,
 * hides the list and leaves the screen to a pour window, whose close event brings the list back.
 * The event subscriptions last from OnEnable to OnDisable, and disabling also drops the entries
 * and the loaded pictures.
 */
#include "game/workshop/ActionsMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/CameraManager.h"
#include "game/data/BattSpecs.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/ingame/UIManager.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PanelSurtidor.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/PropAction.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WindowPartInspect.h"

namespace game {

namespace {

constexpr float kWidth = 380.0f;      // canvas units
constexpr float kHeight = 380.0f;     // canvas units
constexpr float kLeftMargin = 24.0f;  // canvas units
constexpr float kTitleHeight = 64.0f;   // canvas units
constexpr float kButtonHeight = 56.0f;  // canvas units
constexpr float kGap = 10.0f;           // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);

// Asked again for each list that is built, so the buttons follow where the truck stood at that
// moment.
bool AtPump() {
    return VehiclePartSelector::LevelTruckStandsIn(InteractableZoneType::Surtidor);
}
bool AtWorkshop() {
    return VehiclePartSelector::LevelTruckStandsIn(InteractableZoneType::Taller);
}

}  // namespace

// Returns the menu in built_ if there is one; otherwise builds the canvas, the entry list, the
// back button and the links to the pour windows.
ActionsMenu* ActionsMenu::Ensure() {
    if (ActionsMenu* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("ActionsMenu", 7);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    // At the left edge: the pour windows it opens stand at the right one.
    UICanvas::Place(box, {0.0f, 0.5f}, {kLeftMargin, 0}, {kWidth, kHeight});
    // The component sits on the canvas object, not on the box, and IsOpen reads that object's
    // active flag.
    auto* menu = canvas->gameObject()->AddComponent<ActionsMenu>();
    engine::GameObject* list = UICanvas::Node("Entries", box->transform());
    // The list is 380 - 100 = 280 units high. An engine's title with two fluid buttons takes 74 +
    // 66 + 66 = 206 of them.
    UICanvas::Place(list, {0.5f, 1.0f}, {0, -16.0f}, {kWidth - 32.0f, kHeight - 100.0f});
    menu->container = list->transform();
    engine::Button* back = engine::DefaultControls::CreateButton(
        box->transform(), UIText("back_to_truck", "Back to the truck"), engine::ButtonLook::Secondary);
    UICanvas::Place(back->gameObject(), {0.5f, 0.0f}, {0, 18.0f}, {kWidth - 60.0f, 52.0f});
    back->onClick += [menu] { menu->OnClickBackToTruck(); };
    menu->btnBackToTruck = back;
    // Both panels are built here if need be, because the pours the menu starts belong to them and
    // are taken over just below.
    PanelSurtidor* pump = PanelSurtidor::Ensure();
    PanelCapot* hood = PanelCapot::Ensure();
    menu->fuelAction = pump->fuelAction.get();
    menu->fuelPremiumAction = pump->fuelPremiumAction.get();
    menu->oilAction = hood->oilAction.get();
    menu->coolantAction = hood->coolantAction.get();
    // Switched off before it is handed out: building the menu does not open it, the caller does.
    canvas->gameObject()->SetActive(false);
    built_ = menu;
    return menu;
}

// Adds three event handlers and keeps their handles, which OnDisable needs to remove them again.
void ActionsMenu::OnEnable() {
    // The event belongs to the class, not to one window, so a close is ignored unless this menu
    // has a refill running.
    refillClosed_ = PropAction::onClose += [this](PropActionType) {
        if (!refilling_) return;
        refilling_ = false;
        ShowActions();
        ShowPoints();
    };
    // Leaving first person empties the list, but neither closes the menu nor forgets selectedPart.
    leftWalker_ = CameraManager::OnCameraExitFirstPerson += [this] { ClearActions(); };
    // A truck point tapped while the list is up shows that point's entries.
    // (Not while a refill runs: the filler's own point is tapped to pour.)
    tapped_ = PointPartSelector::OnClickPointPart += [this](PointPartSelector& point) {
        if (!refilling_ && Lists(point.type)) Display(point);
    };
    // A point tapped before the menu was enabled missed the handler above, so the hub's current
    // point is shown now. A hub point of another kind fails the cast and changes nothing.
    const UIManager* hub = UIManager::Existing();
    if (auto* point = hub ? dynamic_cast<PointPartSelector*>(hub->currentPointPart.get()) : nullptr) Display(*point);
}

void ActionsMenu::OnDisable() {
    UnloadAssets();
    // Left set, the flag would make the menu ignore taps on points when it is next enabled.
    refilling_ = false;
    PropAction::onClose -= refillClosed_;
    CameraManager::OnCameraExitFirstPerson -= leftWalker_;
    PointPartSelector::OnClickPointPart -= tapped_;
}

void ActionsMenu::UnloadAssets() {
    // The entries show the pictures given back: they go with them.
    ClearActions();
    loads_.Release();
}

// Empties entries and actions_ together, since an index must mean the same entry in both. It
// destroys all children of the container, so nothing meant to outlive a list may be placed there.
void ActionsMenu::ClearActions() {
    entries.clear();
    actions_.clear();
    icon = nullptr;
    if (engine::Transform* list = container.get())
        for (engine::Transform* child : list->children()) engine::Object::Destroy(child->gameObject());
}

namespace {

// Below the entries already made.
float NextTop(const std::vector<ActionsMenu::Entry>& entries) {
    // After one title and one button the next entry starts at (64 + 10) + (56 + 10) = 140 units
    // below the top.
    float y = 0.0f;
    for (const ActionsMenu::Entry& entry : entries) y += (entry.button ? kButtonHeight : kTitleHeight) + kGap;
    return y;
}

}  // namespace

engine::Image* ActionsMenu::CreateTitleAction(const std::string& text, std::shared_ptr<engine::Sprite> picture) {
    // Measured before the new entry is stored, or the row would count its own height.
    // CreateButtonAction keeps the same order.
    const float y = NextTop(entries);
    engine::GameObject* row = UICanvas::Node("TitleAction", container.get());
    UICanvas::Place(row, {0.5f, 1.0f}, {0, -y}, {kWidth - 32.0f, kTitleHeight});
    engine::Image* image = engine::DefaultControls::CreateImage(row->transform(), std::move(picture), kInk);
    UICanvas::Place(image->gameObject(), {0.0f, 0.5f}, {0, 0}, {kTitleHeight - 8.0f, kTitleHeight - 8.0f});
    static_cast<engine::RectTransform*>(image->transform())->SetPivot({0.0f, 0.5f});
    engine::Text* label = UICanvas::Label(row->transform(), text, 30.0f, kInk, true);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The label is 380 - 32 - 64 - 8 = 276 wide and held by its right edge in a row of 348. That
    // leaves 72 on the left for the picture of 56 and a gap of 16.
    UICanvas::Place(label->gameObject(), {1.0f, 0.5f}, {0, 0}, {kWidth - 32.0f - kTitleHeight - 8.0f, kTitleHeight});
    static_cast<engine::RectTransform*>(label->transform())->SetPivot({1.0f, 0.5f});
    UICanvas::FitText(label, 16.0f);
    entries.push_back({text, false, row});
    // An empty function keeps the indexes in step with entries and makes OnClickEntry answer false
    // for a title.
    actions_.emplace_back();
    icon = image;
    return image;
}

engine::Button* ActionsMenu::CreateButtonAction(const std::string& text, std::function<void()> action) {
    const float y = NextTop(entries);
    UIFactory* factory = UIFactory::Instance();
    // Without a UIFactory instance the engine's default button is used, so the entry exists either
    // way.
    engine::Button* button = factory ? factory->ButtonGreen(text, container.get())
                                     : engine::DefaultControls::CreateButton(container.get(), text,
                                                                             engine::ButtonLook::Positive);
    UICanvas::Place(button->gameObject(), {0.5f, 1.0f}, {0, -y}, {kWidth - 80.0f, kButtonHeight});
    // Taken before the push, so it is this entry's own index. The handler holds the index and not
    // the action, so a tap and a direct call of OnClickEntry take the same path.
    const size_t index = entries.size();
    button->onClick += [this, index] { OnClickEntry(index); };
    entries.push_back({text, true, button->gameObject()});
    actions_.push_back(std::move(action));
    return button;
}

bool ActionsMenu::OnClickEntry(size_t index) {
    // An index past the end and a title's empty function are both refused before anything runs.
    if (index >= actions_.size() || !actions_[index]) return false;
    // A copy: the action may rebuild the list it came from.
    const std::function<void()> action = actions_[index];
    action();
    return true;
}

// Remembers the point for a later inspection, then rebuilds the list. An engine or tyre without
// save data or specs leaves the list empty, while a rim, battery, gearbox or differential still
// gets its title with a general icon.
void ActionsMenu::Display(PointPartSelector& point) {
    selectedPart = &point;
    ClearActions();
    switch (point.type) {
        case PointPartSelectorType::Fuel:
            CreateTitleAction(UIText("fuel_tank", "Fuel Tank"), HudIcons::Get(HudIcon::Fuel));
            // Away from a pump the tank shows its title alone.
            if (AtPump()) CreateButtonAction(UIText("charge", "Charge"), [this] { OnClickChargeFuel(); });
            break;
        case PointPartSelectorType::Engine:
            if (point.engineSaveData)
                if (const EngineSpecs* specs = point.engineSaveData->GetSpecs()) SetupForEngine(*specs);
            break;
        case PointPartSelectorType::Rim: {
            const RimSpecs* specs = point.rimSaveData ? point.rimSaveData->GetSpecs() : nullptr;
            CreateTitleAction(UIText("rim", "Rim"),
                              specs ? loads_.Load(specs->assetIcon, HudIcon::TruckAxleLift)
                                    : HudIcons::Get(HudIcon::TruckAxleLift));
            break;
        }
        case PointPartSelectorType::Tyre:
            if (point.tyreSaveData)
                if (const TyreSpecs* specs = point.tyreSaveData->GetSpecs()) SetupForTyre(*specs);
            break;
        case PointPartSelectorType::Battery: {
            const BattSpecs* specs = point.batterySaveData ? point.batterySaveData->GetSpecs() : nullptr;
            CreateTitleAction(UIText("battery", "Battery"), specs ? loads_.Load(specs->assetIcon, HudIcon::Battery)
                                                                  : HudIcons::Get(HudIcon::Battery));
            break;
        }
        case PointPartSelectorType::Gearbox: {
            const GearBoxSpecs* specs = point.gearboxSaveData ? point.gearboxSaveData->GetSpecs() : nullptr;
            CreateTitleAction(UIText("gearbox", "Gearbox"),
                              specs ? loads_.Load(specs->assetIcon, HudIcon::TruckSystems)
                                    : HudIcons::Get(HudIcon::TruckSystems));
            break;
        }
        case PointPartSelectorType::Differential: {
            const DifferentialSpecs* specs = point.differentialSaveData ? point.differentialSaveData->GetSpecs() : nullptr;
            CreateTitleAction(UIText("differential", "Differential"),
                              specs ? loads_.Load(specs->assetIcon, HudIcon::TruckSystems)
                                    : HudIcons::Get(HudIcon::TruckSystems));
            break;
        }
        default:
            break;
    }
}

// Clears the list itself, so it also works when called without Display. The inspection button acts
// on selectedPart, which Display sets, not on the specs given here.
void ActionsMenu::SetupForEngine(const EngineSpecs& specs) {
    ClearActions();
    CreateTitleAction(UIText("engine", "Engine"), loads_.Load(specs.assetIcon, HudIcon::Engine));
    if (AtWorkshop()) CreateButtonAction(UIText("inspect", "Inspect"), [this] { OnClickInspectPart(); });
    if (AtPump()) {
        CreateButtonAction(UIText("refrigerant", "Coolant"), [this] { OnClickChargeCoolant(); });
        CreateButtonAction(UIText("oil", "Oil"), [this] { OnClickChargeOil(); });
    }
}

// Like the engine's list but without fluids: away from a workshop a tyre shows just its title.
void ActionsMenu::SetupForTyre(const TyreSpecs& specs) {
    ClearActions();
    CreateTitleAction(UIText("older_tyre", "Tyre"), loads_.Load(specs.assetIcon, HudIcon::TruckAxleLift));
    if (AtWorkshop()) CreateButtonAction(UIText("inspect", "Inspect"), [this] { OnClickInspectPart(); });
}

// Reads the same kListed as ShowPoints, so the points brought up and the points whose taps are
// taken stay one set.
bool ActionsMenu::Lists(PointPartSelectorType type) {
    for (PointPartSelectorType listed : kListed)
        if (listed == type) return true;
    return false;
}

// Hides the entries without destroying them, so ShowActions can bring back the same list after a
// refill.
void ActionsMenu::HideActions() {
    if (engine::Button* back = btnBackToTruck.get()) back->gameObject()->SetActive(false);
    for (const Entry& entry : entries)
        if (engine::GameObject* go = entry.object.get()) go->SetActive(false);
}

void ActionsMenu::ShowActions() {
    if (engine::Button* back = btnBackToTruck.get()) back->gameObject()->SetActive(true);
    for (const Entry& entry : entries)
        if (engine::GameObject* go = entry.object.get()) go->SetActive(true);
}

void ActionsMenu::StartRefill(PropAction* action) {
    // Left before any state changes: with no window to open, no close event of its own would come
    // to bring a hidden list back.
    if (!action) return;
    refilling_ = true;
    HideActions();
    // The pour's window lives on its pump or hood panel, which must be up for it to show.
    if (engine::GameObject* panel = action->transform()->parent() ? action->transform()->parent()->gameObject() : nullptr)
        panel->SetActive(true);
    // Opened last, when the flag is set, the list hidden and the parent panel active.
    action->Open();
}

void ActionsMenu::OnClickChargeFuel() {
    // StartRefill may switch the pump panel on; with its botones box already off, the pour comes
    // up without it.
    if (PanelSurtidor* pump = PanelSurtidor::Existing())
        if (engine::GameObject* box = pump->botones.get()) box->SetActive(false);
    StartRefill(fuelAction.get());
}

void ActionsMenu::OnClickChargeOil() {
    ChargeAtHood(PropActionType::ChargeEngineOil);
}

void ActionsMenu::OnClickChargeCoolant() {
    ChargeAtHood(PropActionType::ChargeEngineCoolant);
}

// The buttons that lead here are made at a pump. PanelCapot tests the place again for itself and
// would open a gauge anywhere else.
void ActionsMenu::ChargeAtHood(PropActionType fluid) {
    // The hood opens for its pour, as at the engine bay.
    refilling_ = true;
    HideActions();
    PanelCapot::OpenOn(fluid);
}

void ActionsMenu::OnClickInspectPart() {
    PointPartSelector* point = selectedPart.get();
    // Without a selected point the menu stays open and no inspection starts.
    if (!point) return;
    Close();
    WindowPartInspect* inspect = WindowPartInspect::Ensure();
    inspect->Open();
    inspect->SelectPart(*point);
    // Kept as a Ref and tested on return, so a point that is gone by then is not displayed.
    engine::Ref<PointPartSelector> shown(point);
    // Closing the inspection reopens the menu and builds the point's entries anew, so they follow
    // the part's save data as it is then.
    inspect->CloseAction = [this, shown] {
        Open();
        if (PointPartSelector* again = shown.get()) Display(*again);
    };
}

bool ActionsMenu::IsOpen() const {
    return gameObject()->activeSelf();
}

// Also runs when a refill ends, next to ShowActions. Without a level truck it does nothing.
void ActionsMenu::ShowPoints() {
    VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck();
    if (!selector) return;
    for (PointPartSelectorType type : kListed) selector->ShowPoints(type);
}

void ActionsMenu::OnClickBackToTruck() {
    // Deselected while selectedPart still names the point; the reference is dropped right after.
    if (PointPartSelector* point = selectedPart.get()) point->Deselect();
    selectedPart = nullptr;
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->HidePoints(true);
    ClearActions();
    Close();
    CameraManager* cameras = CameraManager::Existing();
    // Called only while the first-person camera is on. In another view, or without a camera
    // manager, the menu just closes.
    if (cameras && cameras->isFirstPersonCamera) cameras->ClickEnterExitTruckButton();
}

}  // namespace game
