/*
 * Shows a list of basic driving tasks, marks them as learned when game events prove them done, and
 * opens a help page for a clicked task. Build creates the list and the help frame, both hidden.
 * While the component is enabled it listens to events of the truck, map, GPS, fuelling and jobs,
 * and the handlers pass through SetLearned, which records the task and recolours its button.
 * FixedUpdate watches those records and approves the tutorial once they are all set. Buttons, help
 * pages, texts and records share one index, the Task value.
 */
#include "game/ui/hud/UITutorial.h"

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/control/FirstPersonController.h"
#include "game/control/OnFootServices.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/LevelInfo.h"
#include "game/jobs/JobEvents.h"
#include "game/truck/Engine.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/GPS.h"

namespace game {

namespace {

// The ids are lookup keys for UIText, with the English text passed beside them. The task's id also
// becomes part of the names of its button and its help page.
struct TaskTexts {
    const char* id;
    const char* english;
    const char* helpId;
    const char* helpEnglish;
};

// The row order must match the values of Task, because row i builds the button and page that
// OpenPanel and SetLearned later reach through Task(i). Moving a row alone would attach a text to
// the wrong task.
constexpr TaskTexts kTexts[UITutorial::kTasks] = {
    {"task_enter_exit_truck", "Leave the truck and get back in", "task_help_enter_exit_truck",
     "Stop, set the park brake and press the exit key to walk. Walk back to the cab door and press it again "
     "to get in."},
    {"task_engine", "Start and stop the engine", "task_help_engine",
     "Press the engine key to start the engine, and press it again to stop it."},
    {"task_open_map", "Open the map", "task_help_open_map",
     "Press the map key or the map button to see the whole map with your truck and your job."},
    {"task_set_gps", "Set the GPS", "task_help_set_gps",
     "In the map, choose where to go: the GPS then shows the way on the screen."},
    {"task_refuel", "Refuel", "task_help_refuel",
     "Stop at a pump of a service station, get out and hold the fuel nozzle until the tank is full."},
    {"task_engine_oil", "Top up the engine oil", "task_help_engine_oil",
     "At a pump, open the hood and hold the oil can over the filler until the level is right."},
    {"task_load", "Load the truck", "task_help_load",
     "Drive to the loading place of your job and park inside its marks until the load is put on."},
    {"task_unload", "Unload the truck", "task_help_unload",
     "Drive to the client and park inside the marks of the unloading place to deliver the load."},
};

constexpr float kListWidth = 300, kRowHeight = 40, kHelpWidth = 420, kHelpHeight = 200;

// An unchecked cast: the object must be a UI node with a RectTransform.
engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// Adds the handler and stores the matching removal, so OnDisable can undo the subscriptions
// without knowing the events. The closure keeps a reference to the event, which must therefore
// outlive it; the events passed here are static members.
template <class E, class F>
void Subscribe(std::vector<std::function<void()>>& unsubscribe, E& event, F&& handler) {
    engine::EventHandle handle = event += std::forward<F>(handler);
    unsubscribe.push_back([&event, handle]() mutable { event -= handle; });
}

}  // namespace

UITutorial* UITutorial::Build(engine::Transform& parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* root = UICanvas::Node("UITutorial", &parent);
    RT(root)->Stretch();
    auto* self = root->AddComponent<UITutorial>();

    // The list, down the left edge under the top buttons.
    engine::GameObject* list = UICanvas::Node("TasksPanel", root->transform());
    // The height is a 44 title strip plus 46 for each task. Eight tasks need 44 + 320 + 48 = 412;
    // the last row starts at 44 + 7 * 46 = 366 and ends at 406, which leaves 6 below it.
    engine::RectTransform* listBox =
        UICanvas::Place(list, {0, 1}, {16, -96}, {kListWidth, 44 + kRowHeight * kTasks + 6.0f * kTasks});
    listBox->SetPivot({0, 1});
    // Set again after the pivot change, so that the offset is measured to the top left corner of
    // the box.
    listBox->SetAnchoredPosition({16, -96});
    RT(UICanvas::Rectangle(list->transform(), engine::Color(0.05f, 0.06f, 0.08f, 0.82f), 14)->gameObject())
        ->Stretch();
    engine::Text* title = UICanvas::Label(list->transform(), UIText("tasks_title", "Basic tasks"), 20, style.text, true);
    UICanvas::Place(title->gameObject(), {0, 1}, {12, -6}, {kListWidth - 24, 34});
    for (int i = 0; i < kTasks; ++i) {
        engine::Button* button = engine::DefaultControls::CreateButton(
            list->transform(), UIText(kTexts[i].id, kTexts[i].english), engine::ButtonLook::Secondary, style);
        button->gameObject()->SetName(std::string("BtnTask_") + kTexts[i].id);
        UICanvas::Place(button->gameObject(), {0, 1}, {8, -44 - float(i) * (kRowHeight + 6)},
                        {kListWidth - 16, kRowHeight});
        if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true)) {
            label->SetFontSize(15);
            UICanvas::FitText(label, 10);
        }
        // The starting colour, which SetLearned replaces once the task is done.
        if (engine::Image* image = button->GetComponent<engine::Image>()) image->SetColor(self->colorTaskNotLearned);
        self->buttons[std::size_t(i)] = button;
    }
    self->tasksPanel = list;

    // The explanation frame beside the list, with one page per task.
    engine::GameObject* learn = UICanvas::Node("LearnPanel", root->transform());
    // The list covers x from 16 to 316, so starting at 32 + 300 = 332 leaves a gap of 16 between
    // the two boxes.
    engine::RectTransform* learnBox = UICanvas::Place(learn, {0, 1}, {32 + kListWidth, -96}, {kHelpWidth, kHelpHeight});
    learnBox->SetPivot({0, 1});
    learnBox->SetAnchoredPosition({32 + kListWidth, -96});
    RT(UICanvas::Rectangle(learn->transform(), engine::Color(0.07f, 0.09f, 0.12f, 0.94f), 14)->gameObject())
        ->Stretch();
    for (int i = 0; i < kTasks; ++i) {
        engine::GameObject* page = UICanvas::Node(std::string("Panel_") + kTexts[i].id, learn->transform());
        RT(page)->Stretch();
        engine::Text* heading = UICanvas::Label(page->transform(), UIText(kTexts[i].id, kTexts[i].english), 19,
                                                style.accent, true);
        UICanvas::Place(heading->gameObject(), {0, 1}, {16, -10}, {kHelpWidth - 32, 30});
        engine::Text* help =
            UICanvas::Label(page->transform(), UIText(kTexts[i].helpId, kTexts[i].helpEnglish), 16, style.text);
        UICanvas::Place(help->gameObject(), {0, 1}, {16, -44}, {kHelpWidth - 32, kHelpHeight - 100});
        help->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        UICanvas::FitText(help, 11);
        // The pages lie on top of one another and fill the same frame, so they start hidden and
        // OpenPanel shows one at a time.
        page->SetActive(false);
        self->panels[std::size_t(i)] = page;
    }
    engine::Button* close = engine::DefaultControls::CreateButton(learn->transform(), UIText("task_help_close", "Close"),
                                                                  engine::ButtonLook::Primary, style);
    UICanvas::Place(close->gameObject(), {0.5f, 0}, {0, 12}, {160, 42});
    // Hides just the frame. The page inside keeps its active state until the next OpenPanel
    // switches the pages.
    close->onClick += [learn] { learn->SetActive(false); };
    learn->SetActive(false);
    self->learnPanel = learn;
    // Stays hidden until the fade into the game ends; OnFinishFadeToGame then decides by the kind
    // of level.
    list->SetActive(false);
    // The panel woke before its buttons existed.
    self->BindButtons();
    return self;
}

// The handlers capture a bare this, so they must not outlive the component: OnDisable has to
// remove every one of them. Events that fire while the component is disabled are not recorded.
void UITutorial::OnEnable() {
    Subscribe(unsubscribe_, FadeInOutManager::onFinishFadeToGame, [this] { OnFinishFadeToGame(); });
    Subscribe(unsubscribe_, FirstPersonController::onEnterTruck, [this] { OnEnterTruck(); });
    Subscribe(unsubscribe_, FirstPersonController::onExitTruck, [this] { OnExitTruck(); });
    Subscribe(unsubscribe_, Engine::onTurnOn, [this] { OnTurnOnEngine(); });
    Subscribe(unsubscribe_, Engine::onTurnOff, [this] { OnTurnOffEngine(); });
    Subscribe(unsubscribe_, MapViewer::onOpen, [this] { OnOpenMap(); });
    Subscribe(unsubscribe_, MapViewer::onClose, [this] { OnCloseMap(); });
    Subscribe(unsubscribe_, GPS::onModeSet, [this](GPSMode mode) { OnGPSModeSet(mode); });
    Subscribe(unsubscribe_, OnFootServices::onStartChargeOf, [this](PropActionType type) { OnStartCharge(type); });
    Subscribe(unsubscribe_, JobEvents::onTruckLoaded, [this] { OnTruckLoaded(); });
    Subscribe(unsubscribe_, JobEvents::onTrailerLoaded, [this] { OnTrailerLoaded(); });
    Subscribe(unsubscribe_, JobEvents::onLoadDelivered, [this] { OnLoadDelivered(); });
    // Needed when the panel is enabled again, because OnDisable clears the click handlers.
    BindButtons();
}

void UITutorial::BindButtons() {
    for (int i = 0; i < kTasks; ++i)
        if (engine::Button* button = buttons[std::size_t(i)].get()) {
            // Clearing first keeps a single handler per button, although both Build and OnEnable
            // call this. It also drops listeners added from elsewhere.
            button->onClick.Clear();
            button->onClick += [this, i] { OpenPanel(Task(i)); };
        }
}

void UITutorial::OnDisable() {
    for (const auto& unsubscribe : unsubscribe_) unsubscribe();
    // The list must be emptied, or the next disable would run the old removals again beside the
    // new ones.
    unsubscribe_.clear();
    for (const engine::Ref<engine::Button>& button : buttons)
        if (button) button->onClick.Clear();
}

// Polls instead of reacting to SetLearned. One unlearned task ends the check, and after approval
// the first line skips the scan for good.
void UITutorial::FixedUpdate() {
    if (approvedTutorial) return;
    for (bool done : learned)
        if (!done) return;
    ApproveTutorial();
}

void UITutorial::OnFinishFadeToGame() {
    if (tasksPanel) tasksPanel->SetActive(LevelInfo::isTutorial());
}

// Entering and leaving may come in either order, and the task is learned at the second of the two.
// If the enter event came first, the first exit completes it; if the exit came first, getting back
// in does. The engine handlers below work the same way.
void UITutorial::OnEnterTruck() {
    hasEnterTruck = true;
    if (hasExitTruck) SetLearned(EnterExitTruck);
}

void UITutorial::OnExitTruck() {
    hasExitTruck = true;
    if (hasEnterTruck) SetLearned(EnterExitTruck);
}

void UITutorial::OnTurnOnEngine() {
    hasEngineTurnOn = true;
    if (hasEngineTurnOff) SetLearned(TurnOnOffEngine);
}

void UITutorial::OnTurnOffEngine() {
    hasEngineTurnOff = true;
    if (hasEngineTurnOn) SetLearned(TurnOnOffEngine);
}

// The list gives way to the open map and OnCloseMap brings it back. Opening the map is enough to
// learn the task.
void UITutorial::OnOpenMap() {
    if (tasksPanel) tasksPanel->SetActive(false);
    SetLearned(OpenMap);
}

void UITutorial::OnCloseMap() {
    if (tasksPanel) tasksPanel->SetActive(true);
}

// The mode itself is ignored: setting the GPS to any mode counts.
void UITutorial::OnGPSModeSet(GPSMode) {
    SetLearned(SetGPS);
}

// The task counts from the start of the charge, so the tank or the oil need not reach a certain
// level. Other action types change nothing.
void UITutorial::OnStartCharge(PropActionType type) {
    if (type == PropActionType::ChargeEngineOil) SetLearned(ChargeOil);
    if (type == PropActionType::ChargeFuel) SetLearned(ChargeGasoil);
}

void UITutorial::OnTruckLoaded() {
    SetLearned(LoadTruck);
}

// Cargo on the trailer is the trailer's loading, not the truck's: it teaches nothing new here.
void UITutorial::OnTrailerLoaded() {}

void UITutorial::OnLoadDelivered() {
    SetLearned(UnloadTruck);
}

void UITutorial::OnEnterExitTruck() {
    if (hasEnterTruck && hasExitTruck) SetLearned(EnterExitTruck);
}

void UITutorial::OnTurnOnOffEngine() {
    if (hasEngineTurnOn && hasEngineTurnOff) SetLearned(TurnOnOffEngine);
}

// Only raises the flag; the list and the help frame stay as they are.
void UITutorial::ApproveTutorial() {
    approvedTutorial = true;
}

// Hides the pages but not the frame around them, so OpenPanel can switch from one page to another.
void UITutorial::CloseAllTutorials() {
    for (const engine::Ref<engine::GameObject>& panel : panels)
        if (panel) panel->SetActive(false);
}

void UITutorial::OpenPanel(Task task) {
    // The previous page must go first, or two pages would be drawn over each other in the same
    // frame.
    CloseAllTutorials();
    if (learnPanel) learnPanel->SetActive(true);
    if (engine::GameObject* panel = panels[std::size_t(task)].get()) panel->SetActive(true);
}

// The record is set before the button is looked up, so progress counts even without a button.
// Repeated events are harmless, since they write the same value and colour again.
void UITutorial::SetLearned(Task task) {
    learned[std::size_t(task)] = true;
    if (engine::Button* button = buttons[std::size_t(task)].get())
        if (engine::Image* image = button->GetComponent<engine::Image>()) image->SetColor(colorTaskLearned);
}

}  // namespace game
