/*
 * Lists what can be done with a tapped part point and runs the entry the player picks. Display
 * clears the old list, remembers the point, then adds a title and buttons by the point's type and,
 * for an engine, by the zone the truck stands in. A button holds just its index, which
 * OnClickAction looks up in callbacks kept in step with the texts. Inspection and tyre air close
 * this window and hand the next one a CloseAction that opens it again and redraws the list for the
 * point still selected.
 */
#include "game/workshop/WindowPartActions.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/jobs/InteractableZone.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/WindowTyrePSI.h"

namespace game {

namespace {

constexpr float kWidth = 420.0f;        // canvas units
constexpr float kHeight = 420.0f;       // canvas units
// The pitch from one button to the next; buttons are 48 high, so 8 units stay free between them.
constexpr float kRowHeight = 56.0f;     // canvas units
constexpr float kButtonWidth = 320.0f;  // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);

// Where the level's truck stands: a workshop, a pump, or neither (the inflator's zone is neither).
bool StandsIn(InteractableZoneType type) {
    return VehiclePartSelector::LevelTruckStandsIn(type);
}

}  // namespace

// The window is left inactive, so a caller still has to open and fill it. Title and action buttons
// sit under a node of their own because ClearActions destroys that node's children, and the Close
// button has to outlive them.
WindowPartActions* WindowPartActions::Ensure() {
    if (WindowPartActions* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("WindowPartActions", 19);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    UICanvas::Place(box, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* window = canvas->gameObject()->AddComponent<WindowPartActions>();
    engine::Button* close =
        engine::DefaultControls::CreateButton(box->transform(), UIText("close", "Close"), engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {0, 40.0f}, {kButtonWidth, 48.0f});
    close->onClick += [window] { window->OnClickClose(); };
    engine::GameObject* list = UICanvas::Node("Actions", box->transform());
    UICanvas::Place(list, {0.5f, 1.0f}, {0, -20.0f}, {kWidth - 40.0f, kHeight - 110.0f});
    window->container = list->transform();
    canvas->gameObject()->SetActive(false);
    built_ = window;
    return window;
}

// Texts and callbacks are emptied together, since one index serves both lists.
void WindowPartActions::ClearActions() {
    heading.clear();
    actions.clear();
    actions_.clear();
    if (engine::Transform* list = container.get())
        for (engine::Transform* child : list->children()) engine::Object::Destroy(child->gameObject());
}

void WindowPartActions::AddTitle(const std::string& text) {
    heading = text;
    if (!container) return;
    engine::Text* title = UICanvas::Label(container.get(), text, 28.0f, kInk, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -22.0f}, {kWidth - 60.0f, 40.0f});
    UICanvas::FitText(title, 16.0f);
}

// The index is taken before the push, so the first action is 0 and its button goes to y = -70 - 56
// * 0 - 24 = -94, the next to -150. Without a container both lists still grow, so OnClickAction
// works with no buttons built.
void WindowPartActions::AddAction(const std::string& text, std::function<void()> action) {
    const size_t index = actions.size();
    actions.push_back(text);
    actions_.push_back(std::move(action));
    if (!container) return;
    engine::Button* button = engine::DefaultControls::CreateButton(container.get(), text, engine::ButtonLook::Primary);
    UICanvas::Place(button->gameObject(), {0.5f, 1.0f},
                    {0, -70.0f - kRowHeight * static_cast<float>(index) - 24.0f}, {kButtonWidth, 48.0f});
    button->onClick += [this, index] { OnClickAction(index); };
}

void WindowPartActions::OnClickAction(size_t index) {
    if (index >= actions_.size()) return;
    // A copy: the action may rebuild the list it came from.
    const std::function<void()> action = actions_[index];
    if (action) action();
}

// A type without a case ends with neither title nor actions, as the old list is already gone. An
// engine outside both zones gets its title alone.
void WindowPartActions::Display(PointPartSelector& pointPart) {
    ClearActions();
    currentPointPart = &pointPart;
    const auto inspect = [this] { OnClickInspect(); };
    switch (pointPart.type) {
        case PointPartSelectorType::Engine:
            AddTitle(UIText("engine", "Engine"));
            if (StandsIn(InteractableZoneType::Taller)) AddAction(UIText("inspect", "Inspect"), inspect);
            if (StandsIn(InteractableZoneType::Surtidor)) {
                // At the pump the hood's pours: this window hands over to them.
                AddAction(UIText("refrigerant", "Coolant"), [this] {
                    Close();
                    PanelCapot::OpenOn(PropActionType::ChargeEngineCoolant);
                });
                AddAction(UIText("older_lubricant", "Lubricant"), [this] {
                    Close();
                    PanelCapot::OpenOn(PropActionType::ChargeEngineOil);
                });
            }
            break;
        case PointPartSelectorType::Battery:
        case PointPartSelectorType::Gearbox:
        case PointPartSelectorType::Differential: {
            const bool battery = pointPart.type == PointPartSelectorType::Battery;
            const bool gearbox = pointPart.type == PointPartSelectorType::Gearbox;
            AddTitle(battery ? UIText("battery", "Battery")
                             : gearbox ? UIText("gearbox", "Gearbox") : UIText("differential", "Differential"));
            AddAction(UIText("inspect", "Inspect"), inspect);
            break;
        }
        case PointPartSelectorType::Rim:
            AddTitle(UIText("rim", "Rim"));
            // Just the text differs: Change opens the inspection window as Inspect does.
            AddAction(UIText("change", "Change"), inspect);
            break;
        case PointPartSelectorType::Tyre:
            AddTitle(UIText("older_tyre", "Tyre"));
            AddAction(UIText("inspect", "Inspect"), inspect);
            AddAction(UIText("air", "Air"), [this] { OnClickAirTyre(); });
            break;
        default:
            break;
    }
}

// The point selected now wins over the one Display remembered. It leaves through Close and not
// OnClickClose, which would deselect the point that the way back needs.
void WindowPartActions::OnClickInspect() {
    PointPartSelector* point = PointPartSelector::Current();
    if (!point) point = currentPointPart.get();
    if (!point) return;
    Close();
    WindowPartInspect* inspect = WindowPartInspect::Ensure();
    inspect->Open();
    inspect->SelectPart(*point);
    inspect->CloseAction = [this] {
        Open();
        if (PointPartSelector* again = PointPartSelector::Current()) Display(*again);
    };
}

void WindowPartActions::OnClickAirTyre() {
    Close();
    WindowTyrePSI* air = WindowTyrePSI::OpenForSelectedTyre();
    air->CloseAction = [this] {
        Open();
        if (PointPartSelector* again = PointPartSelector::Current()) Display(*again);
    };
}

// The point is let go before CloseAction runs, so an action that calls Display again does not have
// its new point cleared afterwards.
void WindowPartActions::OnClickClose() {
    if (PointPartSelector* point = currentPointPart.get()) point->Deselect();
    currentPointPart = nullptr;
    Close();
    if (CloseAction) CloseAction();
}

}  // namespace game
