/*
 * Builds and runs the inspection panel: a list of part buttons on the left, three tab pages and a
 * tyre inflator on the right. Open lists the parts of the vehicle that MenuTruckViewer shows and
 * empties the tabs; a part button goes through ChoosePart, which offers the part to the stage
 * first and otherwise calls SelectPart to fill the tabs. The list is a snapshot taken at Open,
 * while the live wheel behind a tyre is looked up again at each selection. Close empties the tabs
 * and hides the panel, which is kept for the next Open.
 */
#include "game/dealer/Diagnosis.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/control/CameraOrbit.h"
#include "game/data/PartSaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/data/WheelSaveData.h"
#include "game/dealer/DealerLook.h"
#include "game/dealer/DiagnosisTab.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/dealer/TyreInflatorComponentUI.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Wheel.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

// Over the dealer and the garage, under the message box.
constexpr int kSortingOrder = 130;
// Sets the width of the right panel and, less 32, of the inflator; the tab buttons inside are
// placed with fixed offsets that fit 520.
constexpr float kPanelWidth = 520.0f;
constexpr float kPartRowStep = 44.0f;     // px from one part's button to the next
// Must agree with the height BuildLayout gives the PartList node, or the rows would be spaced for
// a box of another size.
constexpr float kPartListHeight = 490.0f;  // px the part list has

// Skips a panel the menu does not have.
void ShowMenuPanel(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// One button to be: the id serves both as the text id and in the button's object name, and the
// part is what a press selects.
struct PartEntry {
    const char* id;
    const char* english;
    DiagnosisPart part;
};

// The parts of the vehicle on the stage, in the order the points stand on a truck: the engine
// bay, the tank, the battery, the driveline, then each wheel's tyre and rim.
std::vector<PartEntry> PartsOnStage() {
    // Stays empty without a viewer, and the list then shows no buttons.
    std::vector<PartEntry> parts;
    const MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer) return parts;
    std::vector<std::shared_ptr<AxleSaveData>> axles;
    // A truck needs both its save record and its model on the stage; when either is missing the
    // trailer record is tried instead.
    if (const TruckSaveData* truck = viewer->ViewedTruckSaveData.get(); truck && viewer->ViewedTruckMenu()) {
        DiagnosisPart part;
        part.type = PointPartSelectorType::Engine;
        part.engine = truck->engineData;
        parts.push_back({"engine", "Engine", part});
        // Resetting before each entry keeps the previous part's record out of the next one;
        // without it the fuel tank would still carry the engine.
        part = {};
        part.type = PointPartSelectorType::Fuel;
        part.chasis = truck->chasisData;
        parts.push_back({"fuel_tank", "Fuel Tank", part});
        part = {};
        part.type = PointPartSelectorType::Battery;
        part.battery = truck->batteryData;
        parts.push_back({"battery", "Battery", part});
        part = {};
        part.type = PointPartSelectorType::Gearbox;
        part.gearbox = truck->gearboxData;
        part.clutch = truck->clutchData;
        parts.push_back({"gearbox", "Gearbox", part});
        part = {};
        part.type = PointPartSelectorType::Differential;
        part.differential = truck->differentialData;
        parts.push_back({"differential", "Differential", part});
        axles = truck->axles();
    } else if (const TrailerSaveData* trailer = viewer->ViewedTrailerSaveData.get()) {
        axles = trailer->axlesData;
    }
    // Every wheel, the left one of an axle first: a trailer's wheels are tyres and rims like a truck's.
    for (size_t i = 0; i < axles.size(); ++i) {
        const auto& axle = axles[i];
        if (!axle) continue;
        for (const bool left : {true, false}) {
            DiagnosisPart wheel;
            // The index is the place in the save's axle list, counting empty places too, because
            // WheelOnStage uses it to find the same axle on the model.
            wheel.axleIndex = static_cast<int>(i);
            wheel.isLeftWheel = left;
            // Tyre and rim start from the same axle and side, then each takes its own type and
            // record.
            DiagnosisPart tyre = wheel;
            tyre.type = PointPartSelectorType::Tyre;
            tyre.tyre = left ? axle->tyreL : axle->tyreR;
            parts.push_back({"tyre", "Tire", tyre});
            DiagnosisPart rim = wheel;
            rim.type = PointPartSelectorType::Rim;
            rim.rim = left ? axle->rimL : axle->rimR;
            parts.push_back({"rim", "Rim", rim});
        }
    }
    return parts;
}

// The wheel of the vehicle on the stage a tyre part stands for, and that vehicle; none when the
// stage shows no such wheel.
std::pair<Wheel*, engine::Behaviour*> WheelOnStage(const DiagnosisPart& part) {
    // The pointers returned lead into the vehicle's own axle list, so they hold only as long as
    // that vehicle and its list stay as they are.
    MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer || part.type != PointPartSelectorType::Tyre || part.axleIndex < 0) return {nullptr, nullptr};
    const size_t index = static_cast<size_t>(part.axleIndex);
    if (VehicleConcessionary* truck = viewer->ViewedTruckMenu()) {
        // The save may list more axles than the model has; such an index gives no wheel rather
        // than a read past the end.
        if (index < truck->axles.size()) {
            auto& axle = truck->axles[index];
            return {part.isLeftWheel ? &axle.leftWheel : &axle.rightWheel, truck};
        }
    } else if (TrailerConcessionary* trailer = viewer->ViewedTrailerMenu()) {
        if (index < trailer->axles.size()) {
            auto& axle = trailer->axles[index];
            return {part.isLeftWheel ? &axle.leftWheel : &axle.rightWheel, trailer};
        }
    }
    return {nullptr, nullptr};
}

}  // namespace

Diagnosis* Diagnosis::Find() {
    return Existing();  // registered when made
}

// Repeated calls give the same panel; the first one creates the object, whose Awake builds the
// layout and leaves it hidden until Open.
Diagnosis* Diagnosis::Ensure() {
    if (Diagnosis* found = Find()) return found;
    return engine::GameObject::Create("Diagnosis")->AddComponent<Diagnosis>();
}

void Diagnosis::Awake() {
    if (!root_) BuildLayout();
    root_->SetActive(false);
}

// The canvas is an object of its own, so it has to be destroyed explicitly along with the panel.
void Diagnosis::OnDestroy() {
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

// Also false before the layout exists, which lets Close be called at any time.
bool Diagnosis::IsOpen() const {
    return root_ && root_->activeSelf();
}

void Diagnosis::Open() {
    engine::Log::Info("[Diagnosis] Open");
    root_->SetActive(true);
    if (UIMainMenu* menu = UIMainMenu::Existing()) {
        ShowMenuPanel(menu->panelTopMenu, false);
        ShowMenuPanel(menu->panelMoney, false);
        ShowMenuPanel(menu->panelWidgetCurrentVehicles, false);
        ShowMenuPanel(menu->panelRefresh, false);
    }
    FillPartList();
    // The tabs may still hold a part of the vehicle inspected before, so they and the inflator are
    // emptied before the page is shown.
    ClearTabs();
    if (TyreInflatorComponentUI* inflator = tyreInflator.get()) inflator->Setup(nullptr);
    // Comes back to the tab that was in front last time; the first opening shows tab 0.
    ShowTab(shownTab_);
    OnOpenDiagnosis.Invoke();
}

void Diagnosis::Close() {
    if (!IsOpen()) return;
    // Listeners hear of the closing while the panel is still active and the tabs are still filled.
    // The check above keeps a second Close from announcing it again.
    OnCloseDiagnosis.Invoke();
    ClearTabs();
    if (TyreInflatorComponentUI* inflator = tyreInflator.get()) inflator->Setup(nullptr);
    // SelectPart opens the hood for the engine and does not shut it when another part follows, so
    // it is shut here.
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance())
        if (VehicleConcessionary* truck = viewer->ViewedTruckMenu()) truck->CloseHood();
    if (CameraOrbit* camera = CameraOrbit::Instance()) camera->SetCamToInitPos();
    root_->SetActive(false);
    if (UIMainMenu* menu = UIMainMenu::Existing()) {
        ShowMenuPanel(menu->panelTopMenu, true);
        ShowMenuPanel(menu->panelRefresh, true);
    }
}

void Diagnosis::ClearTabs() {
    for (const auto& tab : tabs)
        if (DiagnosisTab* t = tab.get()) t->ClearScroll();
}

// Works on a copy, since the wheel and its owner are filled in here whatever the caller passed.
// For anything but a tyre found on the stage both are null.
void Diagnosis::SelectPart(const DiagnosisPart& chosen) {
    // A tyre of the model on the stage reads that model's air, which the inflator moves.
    DiagnosisPart part = chosen;
    const auto [wheel, vehicle] = WheelOnStage(part);
    part.wheel = wheel;
    part.wheelOwner = vehicle;
    // Each tab rebuilds for the part, the hidden ones too, so a switch of tabs shows the same part.
    for (const auto& tab : tabs)
        if (DiagnosisTab* t = tab.get()) t->OnSelectedPart(part);
    // A null wheel empties the inflator, so going from a tyre to the battery also lets go of the
    // tyre.
    if (TyreInflatorComponentUI* inflator = tyreInflator.get()) inflator->Setup(wheel);
    if (part.type == PointPartSelectorType::Engine)
        if (MenuTruckViewer* viewer = MenuTruckViewer::Instance())
            if (VehicleConcessionary* truck = viewer->ViewedTruckMenu()) truck->OpenHood();
}

// The flag travels by reference through the event: a listener that handles the press sets it, and
// the tabs are then not filled a second time from here.
void Diagnosis::ChoosePart(const DiagnosisPart& part) {
    bool taken = false;
    OnPartButton.Invoke(part, taken);
    if (!taken) SelectPart(part);
}

// Pages and buttons are matched by position in their two lists. The index is kept so that Open can
// return to it; one outside 0..2 would leave no page showing.
void Diagnosis::ShowTab(int index) {
    shownTab_ = index;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (DiagnosisTab* t = tabs[i].get()) t->gameObject()->SetActive(static_cast<int>(i) == index);
        if (i < tabButtons_.size()) DealerLook::MarkTab(tabButtons_[i].get(), static_cast<int>(i) == index);
    }
}

void Diagnosis::FillPartList() {
    engine::Transform* list = partList.get();
    if (!list) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list as soon as
    // it is destroyed.
    for (int i = list->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(list->GetChild(i)->gameObject());
    const std::vector<PartEntry> parts = PartsOnStage();
    const auto isWheel = [](const PartEntry& entry) {
        return entry.part.type == PointPartSelectorType::Tyre || entry.part.type == PointPartSelectorType::Rim;
    };
    // Two columns: the driveline's parts two by two, then a row of tyres and one of rims for each
    // axle, its left wheel on the left. Many axles close up the rows.
    const size_t wheels = static_cast<size_t>(std::count_if(parts.begin(), parts.end(), isWheel));
    // Rounds up so an odd part gets a row of its own: a truck's five parts take (5 + 1) / 2 = 3
    // rows, a trailer's none take 0. Each axle adds four entries, hence two rows.
    const size_t drivelineRows = (parts.size() - wheels + 1) / 2;
    const size_t rows = drivelineRows + wheels / 2;
    // A truck with four axles has 3 + 8 = 11 rows, and 490 / 11 is about 44.5, so the full step of
    // 44 stays. With five axles there are 13 rows and the step falls to about 37.7. The lower
    // bound of 1 avoids dividing by zero for an empty list.
    const float step = std::min(kPartRowStep, kPartListHeight / static_cast<float>(std::max<size_t>(rows, 1)));
    int tyreNumber = 0;
    int drivelinePart = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const PartEntry& entry = parts[i];
        std::string label = UIText(entry.id, entry.english);
        // Only tyres advance the number, and each rim comes right after its tyre, so the two share
        // it: the second axle's left wheel is tyre 3 and rim 3.
        if (entry.part.type == PointPartSelectorType::Tyre) ++tyreNumber;
        if (isWheel(entry)) label += " " + std::to_string(tyreNumber);
        engine::Button* button =
            engine::DefaultControls::CreateButton(list, label, engine::ButtonLook::Secondary);
        if (auto* text = button->GetComponentInChildren<engine::Text>(true)) DealerLook::ShrinkToFit(text);
        button->gameObject()->SetName(std::string("Part_") + entry.id + "_" + std::to_string(i));
        int row = 0;
        bool rightColumn = false;
        if (isWheel(entry)) {
            // Wheel rows follow from the axle, not from the order of creation: with three
            // driveline rows, axle 1 has its tyres in row 5 and its rims in row 6.
            row = static_cast<int>(drivelineRows) + entry.part.axleIndex * 2 +
                  (entry.part.type == PointPartSelectorType::Rim ? 1 : 0);
            rightColumn = !entry.part.isLeftWheel;
        } else {
            // Fills left then right: parts 0 and 1 share row 0, and part 4 stands alone on the
            // left of row 2. The count goes up after the row is read, so the two lines must keep
            // this order.
            row = drivelinePart / 2;
            rightColumn = drivelinePart++ % 2 == 1;
        }
        // Two columns of 176 with 6 px between them end at 358, inside the 362 px list. The height
        // gives up the same 6 px, so rows that close up still do not touch.
        UICanvas::Place(button->gameObject(), {0, 1}, {rightColumn ? 182.0f : 0.0f, -static_cast<float>(row) * step},
                        {176, std::min(38.0f, step - 6.0f)});
        // The press comes long after the local list is gone, so the handler captures a copy of the
        // part and not the entry.
        const DiagnosisPart part = entry.part;
        button->onClick += [this, part] { ChoosePart(part); };
    }
}

// Must run before anything touches root_, which is why Awake calls it first. The tabs are made
// once and only refilled afterwards.
void Diagnosis::BuildLayout() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    root_ = JobsLook::ScreenRoot(*this, "Diagnosis", kSortingOrder, ownCanvas_);
    engine::Transform* root = root_->transform();
    // The parts to choose on the left of the stage, the tabs on the right.
    engine::GameObject* parts = engine::DefaultControls::CreatePanel(root);
    parts->SetName("Parts");
    static_cast<engine::RectTransform*>(parts->transform())->SetPivot({0, 1});
    static_cast<engine::RectTransform*>(parts->transform())->SetRect({0, 1}, {0, 1}, {24, -24}, {390, 560});
    engine::Text* title = JobsLook::Label(parts->transform(), UIText("diagnosis", "Diagnosis"), 24,
                                          style.text, {0, 1}, {16, -12}, {358, 34}, true, -1);
    DealerLook::FollowLanguage(title, "diagnosis");
    engine::GameObject* list = UICanvas::Node("PartList", parts->transform());
    UICanvas::Place(list, {0, 1}, {14, -58}, {362, 490});
    partList = list->transform();

    engine::GameObject* panel = engine::DefaultControls::CreatePanel(root);
    panel->SetName("Tabs");
    static_cast<engine::RectTransform*>(panel->transform())->SetPivot({1, 1});
    static_cast<engine::RectTransform*>(panel->transform())
        ->SetRect({1, 1}, {1, 1}, {-24, -24}, {kPanelWidth, 560});
    engine::Transform* p = panel->transform();
    const char* ids[] = {"levels", "status", "specs"};
    const char* english[] = {"Levels", "Status", "Specs"};
    // The loop index is at once the button's place, the page's place in tabs and the value of its
    // Kind, so the two text arrays and the enumeration must stay in the same order.
    for (int i = 0; i < 3; ++i) {
        engine::Button* tab =
            DealerLook::Button(p, ids[i], english[i], static_cast<int>(engine::ButtonLook::Secondary), {0, 1},
                               {16 + i * 164.0f, -12}, {158, 46});
        tab->onClick += [this, i] { ShowTab(i); };
        tabButtons_.emplace_back(tab);
        engine::GameObject* page = UICanvas::Node(std::string("Tab_") + ids[i], p);
        static_cast<engine::RectTransform*>(page->transform())->SetPivot({0.5f, 1});
        static_cast<engine::RectTransform*>(page->transform())->SetRect({0, 1}, {1, 1}, {0, -70}, {-32, 410});
        auto* view = page->AddComponent<DiagnosisTab>();
        view->kind = static_cast<DiagnosisTab::Kind>(i);
        float top = 0;
        // Only the specifications page has a heading with names and an icon; it pushes the rows
        // down by 92, which leaves them 308 of the 400 px.
        if (view->kind == DiagnosisTab::Kind::Specs) {
            view->partType = JobsLook::Label(page->transform(), "", 16, style.textMuted, {0, 1}, {0, 0},
                                             {300, 24}, false, -1);
            view->partName =
                JobsLook::Label(page->transform(), "", 22, style.text, {0, 1}, {0, -24}, {300, 30}, true, -1);
            view->partModel = JobsLook::Label(page->transform(), "", 16, style.textMuted, {0, 1}, {0, -54},
                                              {300, 24}, false, -1);
            // Shares its place with the part's name, so the two are meant for different cases and
            // would overlap if both held text.
            view->partAlternativeText = JobsLook::Label(page->transform(), "", 18, style.text, {0, 1},
                                                        {0, -24}, {300, 30}, false, -1);
            engine::Image* icon =
                JobsLook::Box(page->transform(), style.accent, 30, {1, 1}, {0, 0}, {60, 60});
            view->partIcon = icon;
            top = 92;
        }
        engine::GameObject* rows = UICanvas::Node("Rows", page->transform());
        static_cast<engine::RectTransform*>(rows->transform())->SetPivot({0.5f, 1});
        static_cast<engine::RectTransform*>(rows->transform())
            ->SetRect({0, 1}, {1, 1}, {0, -top}, {0, 400 - top});
        view->scroll = rows->transform();
        tabs.emplace_back(view);
    }
    engine::Button* close = DealerLook::Button(
        p, "close", "Close", static_cast<int>(engine::ButtonLook::Primary), {0.5f, 0}, {0, 16}, {220, 50});
    close->onClick += [this] { Close(); };
    // The stage's tyre inflator above the close button: a tyre's tabs are short.
    tyreInflator = TyreInflatorComponentUI::Create(p);
    static_cast<engine::RectTransform*>(tyreInflator->transform())->SetPivot({0.5f, 0});
    static_cast<engine::RectTransform*>(tyreInflator->transform())
        ->SetRect({0.5f, 0}, {0.5f, 0}, {0, 76}, {kPanelWidth - 32, 60});
}

}  // namespace game
