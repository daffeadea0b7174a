/*
 * Runs the driving-school lessons as coroutines: a step shows a help text, opens the control being
 * taught, points an arrow at it, waits on the state of the game and closes the control again.
 * Build makes the widgets and gathers the HUD's controls; once a tutorial level is ready,
 * OnReadyToPlay adds the controls made with the level, records them in the `buttons` registry and
 * starts the lesson whose number the profile holds. That registry is the shared state behind the
 * locking, and DeviceMayWork consults it too, so keys follow the same locks as the screen.
 * Complete marks the lesson passed, gives the reward and fades out to the menu.
 */
#include "game/ui/hud/UITutorial2.h"

#include <algorithm>
#include <string_view>

#include "engine/data/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/BoundKeyNames.h"
#include "game/control/CameraManager.h"
#include "game/control/CameraSwipe.h"
#include "game/control/FirstPersonController.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/InteractableArea.h"
#include "game/control/IsMirrorVisible.h"
#include "game/control/InputManager.h"
#include "game/control/UITouchListener.h"
#include "game/control/VirtualJoystick.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/LessonFlags.h"
#include "game/data/PlayerProfile.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/jobs/InteractableZoneParkDescarga.h"
#include "game/jobs/TutorialManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/hud/PanelDrivingOptions.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/ui/hud/TelemetryPanel.h"
#include "game/ui/hud/UIButtonGPSCam.h"
#include "game/ui/hud/UITutorial.h"
#include "game/ui/translator/LabelTexts.h"
#include "game/ui/translator/Traductor.h"
#include "game/trailer/Trailer.h"
#include "game/world/GPS.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Gives null both for a null component and for one whose transform is not a RectTransform. Build
// uses the result unchecked, so it must pass UI nodes it has just made; lesson 7's telemetry step
// checks it.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

FadeInOutManager* Fader() { return FadeInOutManager::Instance(); }

// On the keyboard and mouse the lessons' words for the on-screen sticks become the desktop's.
struct DesktopHelp {
    // The id a lesson passes to ShowHelp. It is matched by content, and the first match ends the
    // search, so an id should appear here once.
    const char* touchId;
    // A separate id, so a language pack can hold the touch and the desktop wording side by side.
    const char* id;
    // Fallback wording. Its {key:...} places are filled by BoundKeyNames::Fill when the text is
    // shown, with the bindings of that moment.
    const char* english;
};
// A help id missing from this table keeps its touch wording on the desktop as well. One entry
// serves each use of its id: lesson 2 shows tut_2_press_middle_screen_and_drag twice, and both
// times the keyboard player reads about holding the mouse button.
constexpr DesktopHelp kDesktopHelp[] = {
    {"tut_3_use_left_stick", "tut_3_use_keys_to_walk_away", "Walk away from the truck with the W, A, S and D keys."},
    {"tut_3_use_right_stick", "tut_3_use_mouse_to_look", "Hold the mouse button and move the mouse to look around."},
    {"tut_3_walk_next_to_door", "tut_3_walk_next_to_door_keys",
     "Now walk next to the truck door with the keys and the mouse."},
    {"tut_4_switch_gears_to_direct_mode", "tut_4_switch_gears_to_drive_key", "Press {key:GearUp} to put the gears selector in Drive."},
    {"tut_4_press_accelerator_pedal", "tut_4_press_accelerator_key", "Hold {key:Throttle} to start moving."},
    {"tut_4_press_brake_until_stop", "tut_4_press_brake_key_until_stop", "Hold {key:Brake} until the truck is fully stopped."},
    {"tut_4_turn_steering_wheel", "tut_4_turn_steering_keys", "Hold {key:SteerLeft} or {key:SteerRight} to turn the wheels all the way."},
    {"tut_4_steering_wheel_less_visible", "tut_4_steering_keys_learned", "Great! Now you know how to steer."},
    {"tut_4_set_gear_to_neutral", "tut_4_set_gear_to_neutral_key", "Press {key:GearN} to put the gears selector in Neutral."},
    {"tut_4_touch_and_hold_fueltank", "tut_4_click_and_hold_fueltank",
     "Click and hold the highlighted area until the fuel tank is full."},
    {"tut_4_touch_and_hold_lubricant", "tut_4_click_and_hold_lubricant",
     "Click and hold the highlighted area until the lubricant is full."},
    {"tut_4_touch_and_hold_refrigerant", "tut_4_click_and_hold_refrigerant",
     "Click and hold the highlighted area until the refrigerant is full."},
    {"tut_5_press_right_zone_increase_height", "tut_5_click_right_zone_increase_height",
     "Click the right arrow repeatedly to increase the height of the trailer."},
    {"tut_5_press_left_zone_decrease_height", "tut_5_click_left_zone_decrease_height",
     "Click the left arrow to reduce the height of the Trailer until it coincides with the height of the Truck hitch "
     "plate."},
    {"tut_5_drive_to_hook", "tut_5_drive_to_hook_keys",
     "Press {key:GearDown} for reverse and hold {key:Throttle} until the trailer bolt enters the hitch plate."},
    // The buttons: clicked on the desktop, with the key where the control has one; the engine switch shows
    // an icon, so it goes by the arrow at it.
    {"tut_1_press_engine_button", "tut_1_click_engine_button",
     "Click the engine switch the arrow points at, or press {key:StartEngine}, to switch the ignition on."},
    {"tut_1_press_engine_button_again", "tut_1_click_engine_button_again",
     "Click the engine switch the arrow points at again, or press {key:StartEngine} again, to start the "
     "engine."},
    {"tut_2_press_external_camera", "tut_2_click_external_camera",
     "Click the Camera button or press {key:CamSwitch}."},
    {"tut_2_press_camera_to_enter_truck", "tut_2_click_camera_to_enter_truck",
     "Click the Camera button or press {key:CamSwitch} to go back inside."},
    {"tut_3_press_walk_mode", "tut_3_click_walk_mode",
     "Click the walk button the arrow points at, or press {key:WalkMode}, to get out."},
    {"tut_3_press_driving_mode", "tut_3_click_driving_mode",
     "Click the Get in button or press {key:WalkMode}."},
    {"tut_4_touch_gps", "tut_4_click_gps",
     "Click the GPS screen."},
    {"tut_4_press_gas_station_button", "tut_4_click_fuel_button",
     "Click the Fuel button on the navigator."},
    {"tut_4_touch_gps_screen_to_normal_view", "tut_4_click_gps_screen_to_normal_view",
     "Click the GPS screen to go back to normal view."},
    {"tut_4_touch_gasoil_button", "tut_4_click_gasoil_button",
     "Click the Fuel button."},
    {"tut_4_touch_lubricant", "tut_4_click_lubricant",
     "Click the Oil button."},
    {"tut_4_touch_refrigerant", "tut_4_click_refrigerant",
     "Click the Coolant button."},
    {"tut_4_touch_to_finish_charge", "tut_4_click_to_finish_charge",
     "Click the Close button to finish the charge."},
    {"tut_5_press_winch", "tut_5_click_winch",
     "We must check that the height of the trailer is compatible with the height of the truck. Click the "
     "Crank legs button."},
    {"tut_5_press_hook", "tut_5_click_hook",
     "Click the Uncouple button."},
    {"tut_5_press_bolt", "tut_5_click_bolt",
     "Click the handle to unhook the trailer."},
    {"tut_6_touch_gps", "tut_6_click_gps",
     "Click the GPS screen."},
    {"tut_6_press_job", "tut_6_click_job",
     "Click the Job button on the navigator."},
    {"tut_6_touch_gps_again", "tut_6_click_gps_again",
     "Click the GPS screen again to go back to normal view."},
    // Lesson 1's switch panel, where the arrow points: its buttons show icons, not names.
    {"tut_1_open_driver_actions", "tut_1_click_driver_actions",
     "Click the button the arrow points at to open the driver's actions."},
    {"tut_1_press_engine_button_top_bar", "tut_1_click_engine_switch",
     "Click the engine switch the arrow points at, or press {key:StartEngine}."},
    // Lesson 2's looks by the mouse, and the view buttons by their icons.
    {"tut_2_press_middle_screen_and_drag", "tut_2_drag_mouse_middle_screen",
     "Hold the mouse button in the middle of the screen and drag to move the camera."},
    {"tut_2_double_press_to_center", "tut_2_double_click_to_center",
     "Double-click in the middle of the screen to recenter the camera."},
    {"tut_2_turn_head_right", "tut_2_drag_mouse_right", "Hold the mouse button and drag to the right to look at the mirror."},
    {"tut_2_press_mirror_to_zoom", "tut_2_click_mirror_to_zoom",
     "Click the mirror button the arrow points at to zoom in on the mirror."},
    {"tut_2_press_mirror_again_to_view_front", "tut_2_click_mirror_again_to_view_front",
     "Now click the mirror button again to look to the front."},
    {"tut_2_press_any_gauge_dashboard", "tut_2_click_gauge_button",
     "Click the gauge button the arrow points at to look at the dashboard."},
    {"tut_2_press_any_gauge_dashboard_again", "tut_2_click_gauge_button_again",
     "Now click the gauge button again to look to the front."},
    {"tut_2_zoom_explanation", "tut_2_zoom_with_mouse_wheel", "You can zoom in and out with the mouse wheel."},
    // The red modes by a quick double press of the pedal's key; the telemetry panel by a click, and
    // the cruise control by its key or the mouse held on the panel.
    {"tut_7_red_mode_enter", "tut_7_red_mode_enter_key", "Enter RED mode by pressing {key:Throttle} twice quickly."},
    {"tut_7_double_press_accelerator", "tut_7_double_press_accelerator_key",
     "Press {key:Throttle} twice quickly to switch to RED mode."},
    {"tut_7_brake_red_recommendation", "tut_7_brake_red_recommendation_key",
     "In an emergency, press {key:Brake} twice quickly to activate RED mode."},
    {"tut_7_double_press_brake", "tut_7_double_press_brake_key", "Press {key:Brake} twice quickly to switch to RED mode."},
    {"tut_7_keep_brake_until_stop", "tut_7_keep_brake_key_until_stop",
     "Keep {key:Brake} held until the truck stops completely."},
    {"tut_7_telemetry_info", "tut_7_telemetry_info_click",
     "Initially, it shows the speed. Click the telemetry panel at the lower left to change the mode."},
    {"tut_7_telemetry_consumption", "tut_7_telemetry_consumption_click",
     "Now it shows average consumption. Click the telemetry panel again."},
    {"tut_7_telemetry_press_again", "tut_7_telemetry_click_again",
     "Click the telemetry panel again to return to the initial mode."},
    {"tut_7_accelerate_40_and_hold_telemetry", "tut_7_accelerate_40_and_hold_key",
     "Accelerate to 40 km/h, then hold {key:CruiseControl}, or the mouse button on the telemetry panel, to activate "
     "cruise control."},
};

// Without an InputManager the answer is false, so the desktop words are used. It is asked again
// for each text, so a change of input mode shows from the next text on.
bool PlayedByTouch() {
    const InputManager* input = InputManager::Existing();
    return input && input->inputMode == ControllerMode::Touch;
}

}  // namespace

// Null when there is no level or no vehicle yet. The waits call this afresh at each poll instead
// of keeping a pointer across frames, and those on the truck's own state treat a missing truck as
// done so that a lesson does not hang on it.
Vehicle* LessonTruck() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->currentVehicle.get() : nullptr;
}

// Opens the control whatever state it had before the lesson; BackToLastState is the one that
// restores the recorded state. An entry may hold a Button, a touch listener or both, so each is
// checked on its own.
void StateButtonTutorial::Activate() {
    lockedByLesson = false;
    if (engine::Button* b = button.get()) b->SetInteractable(true);
    if (UITouchListener* t = touchListener.get()) t->interactable = true;
}

void StateButtonTutorial::Desactivate() {
    lockedByLesson = true;
    if (engine::Button* b = button.get()) b->SetInteractable(false);
    if (UITouchListener* t = touchListener.get()) {
        t->interactable = false;
        // Drops a press already under way. A pedal held at the moment of locking would otherwise
        // still read as pressed to whoever looks at these flags.
        t->isPressed = t->isPressedDown = false;
    }
}

// The state restored is the one ConfigureButtons recorded at registration, not the one before the
// latest lock. A button that was off at registration, opened and locked by the lesson, ends up off
// here, and no longer counts as locked by the lesson.
void StateButtonTutorial::BackToLastState() {
    lockedByLesson = false;
    if (engine::Button* b = button.get()) b->SetInteractable(buttonInteractableLastState);
    if (UITouchListener* t = touchListener.get()) t->interactable = touchListenerInteractableLastState;
}

// Builds the runner's node with its help panel and arrows, then points the runner at the HUD's
// controls. What is made with the level, such as the sticks and the navigator's target buttons, is
// left to FindLevelObjects. Controls are found partly by object name, so the names below must stay
// in step with the HUD's.
UITutorial2* UITutorial2::Build(CanvasManager& hud, engine::Transform& root) {
    engine::GameObject* go = UICanvas::Node("UITutorial2", &root);
    RectOf(go->GetComponent<engine::RectTransform>())->Stretch();
    auto* runner = go->AddComponent<UITutorial2>();
    runner->hud = &hud;
    // Lesson 2 aims its swipe and double-click arrow at this point; the node has just been
    // stretched over the root.
    runner->centerPos = go->transform();

    // The help panel under the top buttons, above the cluster.
    engine::GameObject* panel = UICanvas::Node("TutorialHelpPanel", go->transform());
    UICanvas::Place(panel, {0.5f, 1.0f}, {0, -190}, {760, 120});
    engine::Image* back = UICanvas::Rectangle(panel->transform(), {0.04f, 0.06f, 0.10f, 0.90f}, 18);
    RectOf(back)->Stretch();
    // The panel, its text and the arrows take no raycasts: they lie over the HUD and would
    // otherwise catch the presses meant for the controls beneath them.
    back->SetRaycastTarget(false);
    engine::Text* text = UICanvas::Label(panel->transform(), "", 28, {1.0f, 0.92f, 0.62f, 1.0f}, true);
    // With the anchors at the panel's corners the size counts relative to the panel: 760 by 120
    // less 40 and 20 leaves the text 720 by 100.
    RectOf(text)->SetRect({0, 0}, {1, 1}, {0, 0}, {-40, -20});
    text->SetRaycastTarget(false);
    panel->SetActive(false);
    runner->helpPanel = panel;
    runner->helpText = text;

    // The hint arrow: a whole arrow, head and shaft, drawn pointing right and turned towards its
    // control (a bare chevron at that distance read as a mark on whatever lay under it).
    engine::Image* hint = engine::DefaultControls::CreateImage(go->transform(), HudIcons::Get(HudIcon::TurnRight),
                                                               {1.0f, 0.80f, 0.20f, 1.0f});
    UICanvas::Place(hint->gameObject(), {0.5f, 0.5f}, {0, 0}, {110, 110});
    hint->SetRaycastTarget(false);
    runner->arrowAnimation = hint->gameObject()->AddComponent<ArrowAnimation>();
    hint->gameObject()->SetActive(false);
    runner->arrow = hint;

    // The engine has two controls here. The external button serves for switching the ignition on
    // and starting; the one in the options panel is the one lesson 1 points at for switching off.
    runner->btnEngineOn = hud.externalEngineButton;
    runner->btnEngineOff = hud.mainEngine.button;
    if (PanelDrivingOptions* options = hud.panelDrivingOptions.get(); options && options->buttonsCategories) {
        for (engine::Transform* child : options->buttonsCategories->transform()->children()) {
            auto* b = child->gameObject()->GetComponent<engine::Button>();
            // Found by name: if this category is renamed, btnTruckSystems stays null, BindClicks
            // has nothing to listen to, and lesson 1 waits for a click that cannot come.
            if (child->gameObject()->name() == "Actions") runner->btnTruckSystems = b;
        }
    }
    if (hud.truckModeUI) {
        // The panels in this list are the roots ConfigureButtons searches. A control outside them,
        // and not on the truck, is not registered and the lessons cannot lock it.
        runner->panelsToBlockButtons.push_back(hud.truckModeUI->transform());
        for (engine::Button* b : hud.truckModeUI->GetComponentsInChildren<engine::Button>(true)) {
            const std::string& name = b->gameObject()->name();
            // A name that no longer matches leaves its pointer null. ActivateButton and PointAt
            // then do nothing for it, and the step shows its text without an arrow.
            if (name == "ButtonWalk") runner->btnDescenderCamion = b;
            if (name == "ButtonSwitchCam") runner->btnSwitchCam = b;
            if (name == "ButtonMirrorRightCam") runner->btnRightMirror = b;
            if (name == "ButtonTableroCam") runner->btnTablero = b;
        }
    }
    // Pedals and gears are kept as plain components because they work through touch listeners, not
    // Buttons. The registry looks controls up by transform, so both kinds are locked and opened by
    // the same calls.
    runner->btnThrottle = static_cast<engine::Component*>(hud.btnThrottleListener.get());
    runner->btnBrake = static_cast<engine::Component*>(hud.btnBrakeListener.get());
    // The array's order is D, N, R; a change of it in the HUD must be followed here.
    runner->btnAutoGearboxD = static_cast<engine::Component*>(hud.autoGearTouch[0].get());
    runner->btnAutoGearboxN = static_cast<engine::Component*>(hud.autoGearTouch[1].get());
    runner->btnAutoGearboxR = static_cast<engine::Component*>(hud.autoGearTouch[2].get());
    if (TelemetryPanel* telemetry = hud.telemetryPanel.get()) {
        runner->btnTelemetry = telemetry->gameObject()->GetComponent<engine::Button>();
        const TelemetryPanel::BonusIndicators bonus = telemetry->Bonus();
        runner->bonusTime = bonus.time;
        runner->bonusCrash = bonus.crash;
        runner->bonusRespect = bonus.respect;
        runner->bonusLoadPerfect = bonus.loadPerfect;
        runner->bonusUnloadPerfect = bonus.unloadPerfect;
    }
    // The fixed arrows, each placed beside its button when the level is ready.
    for (auto [target, name] : {std::pair{&runner->arrowMirror, "ArrowTutorialRightMirror"},
                                std::pair{&runner->arrowTablero, "ArrowTutorialTablero"},
                                std::pair{&runner->arrowGPS, "ArrowTutorialGPS"},
                                std::pair{&runner->arrowGPSToGasStation, "ArrowTutorialGPSToGasStation"},
                                std::pair{&runner->arrowGPSToJob, "ArrowTutorialGPSToJob"}}) {
        engine::Image* fixed = engine::DefaultControls::CreateImage(
            go->transform(), HudIcons::Get(HudIcon::ArrowRight), {1.0f, 0.80f, 0.20f, 1.0f});
        fixed->gameObject()->SetName(name);
        UICanvas::Place(fixed->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90});
        fixed->SetRaycastTarget(false);
        // Hidden and still at the centre: OnReadyToPlay moves it to its button and turns it, and
        // ShowFixedArrow switches it on for its step.
        fixed->gameObject()->SetActive(false);
        *target = fixed;
    }
    if (hud.firstPersonModeUI) runner->panelsToBlockButtons.push_back(hud.firstPersonModeUI->transform());
    runner->BindClicks();
    return runner;
}

// The two handles kept here are what OnDisable needs to unsubscribe. The handlers capture this
// object, so a subscription left behind could call it after it is gone.
void UITutorial2::OnEnable() {
    ready_ = LevelManager::onReadyToPlay += [this] { OnReadyToPlay(); };
    languageChanged_ = Traductor::onLanguageChanged += [this](const GameLanguage&) { ShowHelpAgain(); };
    BindClicks();
}

// OnReadyToPlay hands this object to the gate. It is taken back here as well as in OnDisable, so
// that destruction leaves no reference to it there.
UITutorial2::~UITutorial2() { DeviceGate::Clear(this); }

// Ends a running lesson at whatever wait it has reached. Enabling again subscribes anew but does
// not resume the lesson; that takes another ready signal or a call to StartTutorial.
void UITutorial2::OnDisable() {
    DeviceGate::Clear(this);
    LevelManager::onReadyToPlay -= ready_;
    Traductor::onLanguageChanged -= languageChanged_;
    if (engine::Button* b = boundTruckSystems_.get()) b->onClick -= truckSystemsClick_;
    // Forgotten on purpose: with the old button still noted, BindClicks would return early at the
    // next OnEnable and leave the click unheard.
    boundTruckSystems_ = nullptr;
    StopAllCoroutines();
}

// Can be called repeatedly: one handler is attached per button, and a change of button removes the
// old handler first. Two nulls also compare equal, so before the button is known the call returns
// at once.
void UITutorial2::BindClicks() {
    // Made enabled before Build points it at its controls: bound again once it has them.
    if (boundTruckSystems_.get() == btnTruckSystems.get()) return;
    if (engine::Button* b = boundTruckSystems_.get()) b->onClick -= truckSystemsClick_;
    boundTruckSystems_ = btnTruckSystems;
    if (engine::Button* b = btnTruckSystems.get())
        truckSystemsClick_ = b->onClick += [this] { clickedTruckSystems = true; };
}

// The order matters. The level's controls must be found before ConfigureButtons can register them,
// and registered with their present state before StartTutorial runs a lesson, whose first act is
// to lock the whole registry. Outside the tutorial mode nothing is registered or gated.
void UITutorial2::OnReadyToPlay() {
    const LevelManager* level = LevelManager::Existing();
    if (!level || level->mode != LevelMode::Tutorial) return;
    FadeInOutManager* fader = Fader();
    fader->HideSecondaryText();
    fader->HideProgressbar();
    fader->HideIcon();
    fader->ClearText();
    FindLevelObjects();
    // An optional hook, run ahead of ConfigureButtons so that a panel it may add to the list is
    // registered along with the rest.
    if (findServicePanels) findServicePanels(*this);
    ConfigureButtons();
    DeviceGate::Set(this);
    // The view buttons on the left edge get theirs from the right, the GPS's view button at the top
    // from below, its target buttons over the cluster from above.
    const struct {
        engine::Image* fixed;
        engine::Button* button;
        // Degrees about z, with the icon pointing right at 0: 90 is up, 180 left, 270 down. The
        // offsets then set the arrow on the opposite side. The GPS arrow sits 80 below its button
        // and points up; the mirror's sits 80 to the right and points left.
        float rotation, dx, dy;
    } fixedArrows[] = {
        {arrowMirror.get(), btnRightMirror.get(), 180, 80, 0},
        {arrowTablero.get(), btnTablero.get(), 180, 80, 0},
        {arrowGPS.get(), btnGPS.get(), 90, 0, -80},
        {arrowGPSToGasStation.get(), btnToGasStation.get(), 270, 0, 80},
        {arrowGPSToJob.get(), btnToJob.get(), 270, 0, 80},
    };
    for (const auto& a : fixedArrows) {
        // A missing button leaves its arrow hidden at the centre; the other arrows are still
        // placed.
        if (!a.fixed || !a.button) continue;
        // Button and arrow have different parents, so the world position brings them together
        // first. The offset is then added in local units, which keeps the distance right under the
        // canvas's scale.
        a.fixed->transform()->SetPosition(a.button->transform()->position());
        a.fixed->transform()->SetEulerAngles({0, 0, a.rotation});
        const engine::Vector3 local = a.fixed->transform()->localPosition();
        a.fixed->transform()->SetLocalPosition({local.x + a.dx, local.y + a.dy, local.z});
        a.fixed->gameObject()->SetActive(false);
    }
    if (Vehicle* truck = LessonTruck()) truck->brake.SetAirTanksPressure(3.0f);
    DisableAllInteractableZones();
    const PlayerManager* player = PlayerManager::Existing();
    // Without a player or profile the number is 0, which matches no lesson: the controls are
    // registered but nothing starts.
    StartTutorial(player && player->profile ? player->profile->lessonNumber : 0);
}

// Stops the running lesson first, so two never drive the same help panel and locks at once.
// lessonStarted takes the number even when no lesson has it, whereas onLessonStarted fires for 1
// to 7, before the coroutine is started, so its listeners come ahead of the lesson's own reset.
void UITutorial2::StartTutorial(int lesson) {
    StopAllCoroutines();
    lessonStarted = lesson;
    completed = false;
    switch (lesson) {
        case 1:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialEngineOnOff(), "Lesson");
            break;
        case 2:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialRecenterCamera(), "Lesson");
            break;
        case 3:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialBajarDelCamion(), "Lesson");
            break;
        case 4:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialEstacionDeServicio(), "Lesson");
            break;
        case 5:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialTrailer(), "Lesson");
            break;
        case 6:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialPrimerTrabajo(), "Lesson");
            break;
        case 7:
            onLessonStarted.Invoke(lesson);
            StartCoroutine(TutorialManejoAvanzado(), "Lesson");
            break;
        default:
            break;  // no such lesson: none starts
    }
}

// Gathers what exists once the level has been made. It can run again for another truck or trailer,
// so results that build up or keep the first match are cleared on the way.
void UITutorial2::FindLevelObjects() {
    CameraManager* cameras = CameraManager::Existing();
    // The static instance is used when there is no camera manager. A manager without a controller
    // gives null, and the on-foot waits then pass at once.
    fpController = cameras ? cameras->firstPersonController.get() : FirstPersonController::Existing();
    if (FirstPersonController* walker = fpController.get()) {
        stickLeft = static_cast<engine::Component*>(walker->joystickL.get());
        stickRight = static_cast<engine::Component*>(walker->joystickR.get());
    }
    // The on-foot panel is made with the level, after the HUD: its buttons join the registry here.
    if (FirstPersonModeUI* foot = FirstPersonModeUI::Existing()) {
        btnSubirCamion = foot->btnEnterTruck;
        btnLinterna = foot->btnLinterna;
        btnJump = foot->btnJump;
        btnCrouch = foot->btnCrouch;
        engine::Ref<engine::Transform> panel(foot->transform());
        // Build may have listed this panel already, and a later ready signal comes through here
        // again, so it is looked for before it is added.
        if (std::find(panelsToBlockButtons.begin(), panelsToBlockButtons.end(), panel) == panelsToBlockButtons.end())
            panelsToBlockButtons.push_back(panel);
    }
    // The navigator's view button is the HUD's; its target buttons the truck's navigator holds.
    btnGPS = hud && hud->gpsCamButton ? hud->gpsCamButton->gameObject()->GetComponent<engine::Button>() : nullptr;
    gps = GPS::OfLevelTruck();
    const auto buttonOf = [](const engine::Ref<engine::GameObject>& go) -> engine::Button* {
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    btnToGasStation = gps ? buttonOf(gps->buttonFuel) : nullptr;
    btnToJob = gps ? buttonOf(gps->buttonJob) : nullptr;
    // Cleared before the scan below: door and fuel tank keep the first match and capotArea is
    // appended to, so areas of an earlier truck would otherwise win or pile up.
    doorArea = nullptr;
    fuelArea = malacateArea = manijaEngancheArea = nullptr;
    capotArea.clear();
    if (FirstPersonModeUI* foot = FirstPersonModeUI::Existing()) {
        btnMalacate = foot->btnMalacate;
        btnManijaEnganche = foot->btnUnhook;
    }
    if (hud) {
        // The pedals' image is the Button's target graphic, which need not be on the button's own
        // object. The steering wheel's image is read straight from its object.
        const auto imageOf = [](engine::GameObject* go) -> engine::Image* {
            auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
            return b ? dynamic_cast<engine::Image*>(b->targetGraphic()) : nullptr;
        };
        throttleImage = imageOf(hud->btnThrottle.get());
        brakeImage = imageOf(hud->btnBrake.get());
        steerWheelImage = hud->btnSteerWheel ? hud->btnSteerWheel->GetComponent<engine::Image>() : nullptr;
    }
    if (LevelManager* level = LevelManager::Existing(); level && level->currentTrailer)
        for (InteractableArea* area : level->currentTrailer->GetComponentsInChildren<InteractableArea>(true)) {
            // With several areas of one kind on the trailer the last one met is kept, unlike the
            // truck's door and fuel tank below, where the first one is.
            if (area->type == InteractableAreaType::Malacate) malacateArea = area;
            if (area->type == InteractableAreaType::EngancheTrailer) manijaEngancheArea = area;
        }
    if (Vehicle* truck = LessonTruck()) {
        // Null when the truck has no object of that name or no probe under it. Seen() reads null
        // as not seen, so lesson 2's looking steps can end only if the truck carries the named
        // probes they wait for.
        const auto probe = [truck](const char* name) -> IsMirrorVisible* {
            engine::Transform* t = truck->transform()->FindDeep(name);
            return t ? t->gameObject()->GetComponentInChildren<IsMirrorVisible>(true) : nullptr;
        };
        mirrorRightFalseRenderer = probe("MirrorRight");
        falseRendererRightFront = probe("FalseRendererRightFront");
        falseRendererRightRear = probe("FalseRendererRightRear");
        falseRendererLeft = probe("FalseRendererLeft");
        for (InteractableArea* area : truck->GetComponentsInChildren<InteractableArea>(true)) {
            if (area->type == InteractableAreaType::TruckDoor && !doorArea) doorArea = area;
            if (area->type == InteractableAreaType::FuelTank && !fuelArea) fuelArea = area;
            // All areas of this type are kept, but just those active now. Door and tank are
            // accepted while inactive, since the lessons switch them on themselves.
            if (area->type == InteractableAreaType::Capot && area->gameObject()->activeInHierarchy())
                capotArea.emplace_back(area);
        }
    }
}

// The registry is keyed by transform, so a Button and a touch listener on the same object share
// one entry and are locked together. It must run before the first lock, because the states read
// here are what BackToLastState gives back.
void UITutorial2::ConfigureButtons() {
    const auto addButton = [this](engine::Button* b) {
        // The way back to the menu stays open: a lesson may always be left.
        if (!b || b->gameObject()->name() == "ButtonMenu" || buttons.count(b->transform())) return;
        StateButtonTutorial& s = buttons[b->transform()];
        s.button = b;
        s.buttonInteractableLastState = b->interactable();
    };
    for (const engine::Ref<engine::Transform>& panel : panelsToBlockButtons) {
        if (!panel) continue;
        for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(true)) addButton(b);
        for (UITouchListener* t : panel->GetComponentsInChildren<UITouchListener>(true)) {
            if (t->gameObject()->name() == "ButtonMenu") continue;
            // Finds the entry the button loop has just made for this object, or creates one when
            // the control has a listener alone, as a pedal may.
            StateButtonTutorial& s = buttons[t->transform()];
            s.touchListener = t;
            s.touchListenerInteractableLastState = t->interactable;
        }
    }
    // Buttons that sit on the truck itself, not on a HUD panel, are registered as well, so a
    // lesson's lock covers them too.
    if (Vehicle* truck = LessonTruck())
        for (engine::Button* b : truck->GetComponentsInChildren<engine::Button>(true)) addButton(b);
}

// Whichever component of the object is passed, the lookup goes by its transform. Null and
// unregistered controls are ignored, so steps can name a control that this level lacks.
void UITutorial2::ActivateButton(engine::Component* control) {
    if (!control) return;
    if (auto it = buttons.find(control->transform()); it != buttons.end()) it->second.Activate();
}

void UITutorial2::DesactivateButton(engine::Component* control) {
    if (!control) return;
    if (auto it = buttons.find(control->transform()); it != buttons.end()) it->second.Desactivate();
}

void UITutorial2::DesactivateAllButtons() {
    for (auto& [control, state] : buttons) state.Desactivate();
}

// Opens the controls regardless of their earlier state, where BackButtonsToLastState leaves off
// those that were off when registered.
void UITutorial2::ActivateAllButtons() {
    for (auto& [control, state] : buttons) state.Activate();
}

void UITutorial2::BackButtonsToLastState() {
    for (auto& [control, state] : buttons) state.BackToLastState();
}

// Tells the lesson's own lock from a control that the game has disabled: a button that is off for
// another reason gives false here, though IsInteractable also gives false for it. Unregistered
// controls are not locked.
bool UITutorial2::HoldsLocked(engine::Component* control) const {
    if (!control) return false;
    auto it = buttons.find(control->transform());
    return it != buttons.end() && it->second.lockedByLesson;
}

// Decides whether a key or other device may act on a channel, by its on-screen controls: one that
// is registered and open is enough. With two controls on a channel, one locked and one open, the
// answer is yes; with no HUD it is no.
bool UITutorial2::DeviceMayWork(int channel) const {
    if (!hud) return false;
    // A key-only action, or one whose control the lesson never registered, stays shut in a lesson.
    for (engine::Component* control : hud->ControlsOfChannel(channel))
        if (buttons.count(control->transform()) && IsInteractable(control)) return true;
    return false;
}

// Null gives false, but an unregistered control gives true, since no lesson governs it. Where an
// entry has both a Button and a listener, the Button decides.
bool UITutorial2::IsInteractable(engine::Component* control) const {
    if (!control) return false;
    auto it = buttons.find(control->transform());
    if (it == buttons.end()) return true;
    const StateButtonTutorial& s = it->second;
    if (s.button) return s.button->interactable();
    return s.touchListener && s.touchListener->interactable;
}

// Makes the same choice of id as ShowHelp without showing anything, for callers that need to know
// which id is on screen. With touch, or without a table entry, the id comes back unchanged.
const char* UITutorial2::HelpIdFor(const char* id) {
    if (id && !PlayedByTouch())
        for (const DesktopHelp& d : kDesktopHelp)
            if (std::string_view(id) == d.touchId) return d.id;
    return id;
}

// Shows a lesson's text in the wording for the present device and replaces whatever the panel
// held. A lesson can therefore follow one text with another without hiding the panel between them.
void UITutorial2::ShowHelp(const char* id, const char* english) {
    // The id as given is kept, not the desktop one, so ShowHelpAgain goes through the choice of
    // device and the filling of keys afresh. These are pointers, not copies: callers must pass
    // strings that outlive the display, as the lessons' literals do.
    shownHelpId_ = id;
    shownHelpEnglish_ = english;
    if (id && !PlayedByTouch())
        for (const DesktopHelp& d : kDesktopHelp)
            if (std::string_view(id) == d.touchId) {
                id = d.id;
                english = d.english;
                break;
            }
    // The keys a text names are the player's own bindings, filled in as they stand now.
    const std::string text =
        BoundKeyNames::Fill(UIText(id, english), UIText("tut_key_unbound", "(no key set)"));
    // Done after the swap, so the text is remembered under the id whose words are on screen, with
    // its keys already filled in.
    if (id) LabelTexts::Remember(id, text);
    if (helpText) helpText->SetText(text);
    if (helpPanel) helpPanel->SetActive(true);
}

void UITutorial2::ShowHelpAgain() {
    // The labels' own relabelling gives the pack's text with its key places empty: filled again.
    if (shownHelpId_ && helpPanel && helpPanel->activeSelf()) ShowHelp(shownHelpId_, shownHelpEnglish_);
}

void UITutorial2::HideHelp() {
    if (helpPanel) helpPanel->SetActive(false);
}

// Callers place the arrow after this call, since SetArrowPosition sets the step's rotation over
// whatever turn the animation type gave. The sound plays on each call, even if the arrow is
// already showing.
void UITutorial2::ShowArrow(AnimationType type) {
    if (arrow) arrow->gameObject()->SetActive(true);
    if (arrowAnimation) arrowAnimation->SetAnimationType(type);
    if (SoundManager* sounds = SoundManager::Existing()) sounds->PlayCashDing();
}

void UITutorial2::HideArrow() {
    if (arrow) arrow->gameObject()->SetActive(false);
}

// Puts the arrow at a world position, then shifts it in its parent's local units. Rotation is in
// degrees, 0 pointing right. Lesson 1 uses 135 with offsets 90 and -90: the arrow stands below and
// to the right of the button and points up and left at it.
void UITutorial2::SetArrowPosition(const engine::Vector3& position, float rotation, float horizontalOffset,
                                   float verticalOffset) {
    engine::Transform* t = arrow ? arrow->transform() : nullptr;
    if (!t) return;
    t->SetPosition(position);
    t->SetEulerAngles({0, 0, rotation});
    const engine::Vector3 local = t->localPosition();
    t->SetLocalPosition({local.x + horizontalOffset, local.y + verticalOffset, local.z});
}

// Opens the control and marks it with the arrow; Done is its counterpart. Null does nothing at
// all, not even the sound. An unregistered control still gets the arrow, but there is no lock to
// lift.
void UITutorial2::PointAt(engine::Component* control, float rotation, float dx, float dy) {
    if (!control) return;
    ActivateButton(control);
    ShowArrow(AnimationType::SimpleClick);
    // The arrow's own turn is the step's; the animation's base turn is for the still and tap looks.
    SetArrowPosition(control->transform()->position(), rotation, dx, dy);
}

// Unlike PointAt this unlocks nothing: walking and looking are freed through LockFPMovement and
// LockFPView. The arrow stands 100 above and 100 to the right, and 225 turns it down and left
// towards the stick.
void UITutorial2::PointAtStick(engine::Component* stick) {
    // The sticks show only with touch; the help then names the keys and the mouse instead.
    if (!stick || !stick->gameObject()->activeInHierarchy()) return;
    ShowArrow(AnimationType::SimpleClick);
    SetArrowPosition(stick->transform()->position(), 225, 100, 100);
}

// Closes a step opened by ShowHelp and PointAt. The control is locked again at once, so a further
// press cannot undo what the step achieved before the next text appears.
void UITutorial2::Done(engine::Component* control) {
    HideArrow();
    HideHelp();
    DesactivateButton(control);
}

void UITutorial2::ActivateCamSwipe() {
    CameraManager* cameras = CameraManager::Existing();
    if (CameraSwipe* swipe = cameras ? cameras->Swipe() : nullptr) {
        swipe->SetEnabled(true);
        swipe->SetWorldReady();
    }
}

void UITutorial2::DesactivateCamSwipe() {
    CameraManager* cameras = CameraManager::Existing();
    if (CameraSwipe* swipe = cameras ? cameras->Swipe() : nullptr) swipe->SetEnabled(false);
}

void UITutorial2::LockVerticalSwipe(bool locked) {
    CameraManager* cameras = CameraManager::Existing();
    if (CameraSwipe* swipe = cameras ? cameras->Swipe() : nullptr) swipe->isVerticalLocked = locked;
}

// The lesson waits for this flag to turn true, so it has to be cleared once it has been used; left
// set, it would satisfy a later wait at once.
void UITutorial2::ResetRecenterDone() {
    CameraManager* cameras = CameraManager::Existing();
    if (CameraSwipe* swipe = cameras ? cameras->Swipe() : nullptr) swipe->recenterDone = false;
}

void UITutorial2::ShowFixedArrow(engine::Image* fixedArrow, bool shown) {
    if (!fixedArrow) return;
    fixedArrow->gameObject()->SetActive(shown);
    if (shown)
        if (SoundManager* sounds = SoundManager::Existing()) sounds->PlayCashDing();
}

bool UITutorial2::Seen(const engine::Ref<IsMirrorVisible>& probe) { return probe && probe->Seen(); }

// Gives -1 without a camera manager. The waits for a certain view therefore do not treat a missing
// manager as done, unlike the waits on a missing truck.
int UITutorial2::CameraView() {
    const CameraManager* cameras = CameraManager::Existing();
    return cameras ? cameras->currentCamIndex : -1;
}

void UITutorial2::LockFPMovement(bool locked) {
    if (FirstPersonController* walker = fpController.get()) walker->isMovementLocked = locked;
}

void UITutorial2::LockFPView(bool locked) {
    if (FirstPersonController* walker = fpController.get()) walker->isViewLocked = locked;
}

void UITutorial2::ShowArea(InteractableArea* area, bool shown) {
    if (!area) return;
    FirstPersonController* walker = fpController.get();
    if (!shown && walker && walker->currentArea.get() == area) {
        // A trigger switched off says nothing to what stands in it: the walker would keep the area's
        // button after walking away.
        walker->currentArea = nullptr;
        // Invoked after currentArea has been cleared, so a listener that asks the walker where he
        // stands already finds him in no area.
        FirstPersonController::onExitArea.Invoke(area->type);
    }
    area->gameObject()->SetActive(shown);
}

// The marker is made at the first showing, under the area, and kept through the reference for
// later ones. Hiding one that was never made creates nothing.
void UITutorial2::ShowMarker(InteractableArea* area, engine::Ref<PlayerPoint>& marker, bool shown) {
    if (!marker && area && shown) marker = PlayerPoint::Create(area->transform());
    if (PlayerPoint* point = marker.get()) {
        point->ShowArrow(shown);
        point->SetEnabled(shown);
    }
}

void UITutorial2::LockPanelOptionsAutoClose(bool locked) {
    if (PanelDrivingOptions* options = hud ? hud->panelDrivingOptions.get() : nullptr)
        options->isAutoCloseOff = locked;
}

void UITutorial2::DrivingControls(bool unlocked) {
    // The casts bring Buttons and plain components to one type for the list. The mirror and
    // dashboard buttons are not part of it, so lesson 7 opens those two by itself.
    for (engine::Component* control :
         {btnThrottle.get(), btnBrake.get(), static_cast<engine::Component*>(btnEngineOn.get()),
          static_cast<engine::Component*>(btnEngineOff.get()), static_cast<engine::Component*>(btnTruckSystems.get()),
          btnAutoGearboxD.get(), btnAutoGearboxN.get(), btnAutoGearboxR.get(),
          static_cast<engine::Component*>(btnSwitchCam.get())}) {
        if (unlocked)
            ActivateButton(control);
        else
            DesactivateButton(control);
    }
}

// The common start of the lessons here: HUD hidden, registry locked, camera swipe and walker
// frozen. A lesson then opens just what it teaches, so a control it uses must be opened by the
// lesson itself.
void UITutorial2::ResetTutorials() {
    // Keeps the options panel from closing by itself while an arrow may be pointing into it.
    // TurnEngineOnStep and lesson 7 allow it to close again when they hand over the driving
    // controls.
    LockPanelOptionsAutoClose(true);
    clickedTruckSystems = clickedPlayerSystems = clickedLightSystems = false;
    CameraManager* cameras = CameraManager::Existing();
    CameraSwipe* swipe = cameras ? cameras->Swipe() : nullptr;
    if (swipe) swipe->recenterDone = false;
    if (FirstPersonController* walker = cameras ? cameras->firstPersonController.get() : nullptr) {
        walker->isMovementLocked = true;
        walker->isViewLocked = true;
    }
    // The lesson says what to do; the free practice's task list would cover its controls.
    if (hud && hud->uiTutorial) hud->uiTutorial->gameObject()->SetActive(false);
    ShowTruckHud(false);
    DesactivateAllButtons();
    if (swipe) swipe->SetEnabled(false);
}

// Switches off at most one zone of each kind per call: each loop stops at the first one that is
// active. Without a level or its map container it does nothing.
void UITutorial2::DisableLoadAndUnloadZones() {
    LevelManager* level = LevelManager::Existing();
    engine::Transform* map = level ? level->mapContainer.get() : nullptr;
    if (!map) return;
    for (auto* zone : map->GetComponentsInChildren<InteractableZoneParkCarga>())
        if (zone->gameObject()->activeInHierarchy()) {
            zone->gameObject()->SetActive(false);
            break;
        }
    for (auto* zone : map->GetComponentsInChildren<InteractableZoneParkDescarga>())
        if (zone->gameObject()->activeInHierarchy()) {
            zone->gameObject()->SetActive(false);
            break;
        }
}

void UITutorial2::ShowTruckHud(bool shown) {
    if (hud && hud->truckModeUI) hud->truckModeUI->SetActive(shown);
}

// Records the pass and leaves for the menu. Listeners of onLessonCompleted run before the profile
// is touched, so they still see the old lesson flag. Without a profile nothing is stored or paid,
// but the fade to the menu still happens.
void UITutorial2::Complete(int lesson) {
    PlayerManager* player = PlayerManager::Existing();
    completed = true;
    onLessonCompleted.Invoke(lesson);
    if (player && player->profile) {
        PlayerProfile& profile = *player->profile;
        bool* flag = LessonFlag(profile, lesson);
        // Must be read before the flag is set on the next line, or no pass would count as the
        // first. A lesson without a flag of its own gives false and so brings no reward.
        const bool firstPass = flag && !*flag;
        if (flag) *flag = true;
        profile.openMenuLicense = true;
        player->SaveProfile();
        // Lessons 5 and up have job data to let go of before the menu is loaded.
        if (lesson >= 5)
            if (TutorialManager* school = TutorialManager::Existing()) school->UnloadJobData();
        // A lesson pays once: passed again, it only shows the licences.
        if (firstPass) {
            engine::PlayerPrefs::SetInt("comingFromTutorial_" + std::to_string(lesson), 1);
            // The table starts at lesson 1, so lesson 3 takes index 2; a lesson number of 0 must
            // not get here.
            player->AddXp(kExperience[lesson - 1]);
        } else {
            engine::Log::Info("[UITutorial2] Lesson " + std::to_string(lesson) + " was passed before: no reward.");
        }
        // Written out before the fade, so the note left for the menu does not depend on what
        // happens during the change of scene.
        engine::PlayerPrefs::Save();
    }
    // The fade finishes later, when this object may already be gone. The reference then gives null
    // and the menu is not loaded from here.
    engine::Ref<UITutorial2> self(this);
    Fader()->StartFadeToBlack([self] {
        if (UITutorial2* runner = self.get()) runner->LoadMainMenu();
    });
    if (SoundManager* sounds = SoundManager::Existing()) sounds->StartFadeOutMasterChannel();
}

void UITutorial2::LoadMainMenu() { engine::SceneManager::LoadScene("Menu"); }

// Plays the texts on the black screen, then lets the game appear. With a title the wait before the
// fade back is 2+3+1+3+1 = 10 seconds, without one 2+3+1 = 6, and afterFade is added on top so the
// picture can clear before the lesson goes on.
engine::Routine UITutorial2::Opening(const char* titleId, const char* titleEnglish, const char* descriptionId,
                                     const char* descriptionEnglish, float afterFade) {
    FadeInOutManager* fader = Fader();
    fader->StartFadeToBlack();
    co_await engine::WaitForSeconds(2.0f);
    fader->ShowText();
    if (titleId) {
        fader->SetText(UIText(titleId, titleEnglish));
        co_await engine::WaitForSeconds(3.0f);
        fader->ClearText();
        co_await engine::WaitForSeconds(1.0f);
    }
    fader->SetText(UIText(descriptionId, descriptionEnglish));
    co_await engine::WaitForSeconds(3.0f);
    fader->ClearText();
    co_await engine::WaitForSeconds(1.0f);
    fader->StartFadeToGame();
    if (SoundManager* sounds = SoundManager::Existing()) sounds->StartFadeInMasterChannel();
    co_await engine::WaitForSeconds(afterFade);
}

// For texts that ask for no action. The caller resumes after both times together: 5 and 1 hold the
// lesson for 6 seconds, the last of them with the panel gone.
engine::Routine UITutorial2::Message(const char* id, const char* english, float shown, float after) {
    ShowHelp(id, english);
    co_await engine::WaitForSeconds(shown);
    HideHelp();
    co_await engine::WaitForSeconds(after);
}

// Waits for the running engine, not for a certain button, and shows no arrow. The controls opened
// here stay open afterwards, so the player can go on to drive and look around.
engine::Routine UITutorial2::TurnEngineOnStep(const char* id, const char* english) {
    ShowHelp(id, english);
    co_await engine::WaitForSeconds(1.0f);
    ActivateButton(btnEngineOn.get());
    ActivateButton(btnRightMirror.get());
    ActivateButton(btnTablero.get());
    ActivateCamSwipe();
    LockPanelOptionsAutoClose(false);
    co_await engine::WaitUntil([] {
        const Vehicle* truck = LessonTruck();
        return !truck || truck->engine.isOn;
    });
    HideHelp();
    co_await engine::WaitForSeconds(2.0f);
}

// Ends when the GPS view is on, however it was reached. The camera button is locked for the step
// so that it cannot lead to another view, and this step does not open it again.
engine::Routine UITutorial2::GpsViewStep(const char* id, const char* english, float after) {
    ShowHelp(id, english);
    co_await engine::WaitForSeconds(1.0f);
    ShowFixedArrow(arrowGPS.get(), true);
    DesactivateButton(btnSwitchCam.get());
    ActivateButton(btnGPS.get());
    co_await engine::WaitUntil([] { return CameraView() == CameraManager::kGps; });
    ShowFixedArrow(arrowGPS.get(), false);
    DesactivateButton(btnGPS.get());
    HideHelp();
    co_await engine::WaitForSeconds(after);
}

// Waits for the cockpit view, so it belongs after GpsViewStep: called from the cockpit it would
// pass at once. With lock false the GPS button stays open for the player.
engine::Routine UITutorial2::GpsBackStep(const char* id, const char* english, bool lock) {
    ShowHelp(id, english);
    co_await engine::WaitForSeconds(1.0f);
    ActivateButton(btnGPS.get());
    co_await engine::WaitUntil([] { return CameraView() == CameraManager::kCockpit; });
    if (lock) DesactivateButton(btnGPS.get());
    HideHelp();
}

// Waits for the navigator to take the mode, and passes at once if it already has it or if there is
// no navigator. The target button is left open. The parameter `arrow` is the fixed arrow and hides
// the member of the same name.
engine::Routine UITutorial2::GpsTargetStep(const char* id, const char* english, engine::Button* target,
                                           engine::Image* arrow, GPSMode mode) {
    ShowHelp(id, english);
    co_await engine::WaitForSeconds(1.0f);
    ActivateButton(target);
    ShowFixedArrow(arrow, true);
    co_await engine::WaitUntil([this, mode] { return !gps || gps->gpsMode == mode; });
    HideHelp();
    ShowFixedArrow(arrow, false);
}

engine::Routine UITutorial2::TutorialEngineOnOff() {
    engine::Log::Info("Start Tutorial Engine On Off");
    ResetTutorials();
    co_await Opening("tut_1_welcome", "Welcome to the Haulvane Driving School.", "tut_1_description",
                     "Lesson 1: Start and stop engine.");
    DisableLoadAndUnloadZones();
    ShowTruckHud(true);
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_1_press_engine_button", "Press the engine switch the arrow points at to switch the ignition on.");
    PointAt(btnEngineOn.get());
    // The first press is judged by the ignition contact, the second by the running engine. The
    // same button serves both, so Done locks it in between and PointAt opens it again.
    co_await engine::WaitUntil([] {
        const Vehicle* truck = LessonTruck();
        return !truck || truck->engine.isContactOn;
    });
    Done(btnEngineOn.get());
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_1_press_engine_button_again",
             "Press the engine switch the arrow points at again to start the engine.");
    PointAt(btnEngineOn.get());
    co_await engine::WaitUntil([] {
        const Vehicle* truck = LessonTruck();
        return !truck || truck->engine.isOn;
    });
    Done(btnEngineOn.get());
    co_await engine::WaitForSeconds(2.0f);

    co_await Message("tut_1_good_lets_turn_off", "Very good! Now let's turn off the engine.", 3.0f, 2.0f);

    // Cleared just before the step, so that a click made earlier cannot satisfy the wait below.
    clickedTruckSystems = false;
    ShowHelp("tut_1_open_driver_actions", "Press the driver's actions button of the switch panel.");
    PointAt(btnTruckSystems.get(), 135, 90, -90);
    co_await engine::WaitUntil([this] { return clickedTruckSystems; });
    Done(btnTruckSystems.get());
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_1_press_engine_button_top_bar", "Press the engine switch the arrow points at.");
    PointAt(btnEngineOff.get(), 135, 90, -90);
    // Here the switch signal is watched, not the engine: the step ends on the press itself,
    // without waiting for the engine to stop.
    co_await engine::WaitUntil([] {
        const InputManager* input = InputManager::Existing();
        return input && input->startEngineSwitch;
    });
    Done(btnEngineOff.get());
    co_await engine::WaitForSeconds(2.0f);

    co_await Message("tut_1_finish",
             "Excellent! You have passed Lesson 1 and obtained the A License, you can now get jobs.", 6.0f, 1.0f);
    Complete(1);
}

engine::Routine UITutorial2::TutorialRecenterCamera() {
    engine::Log::Info("Start TutorialRecenterCamera");
    ResetTutorials();
    // The lesson is taught from the driver's seat, whatever view the player drove in last.
    if (CameraManager* cameras = CameraManager::Existing()) cameras->SetCam(CameraManager::kCockpit);
    co_await Opening(nullptr, nullptr, "tut_2_description", "Lesson 2: Camera movement.");
    ShowTruckHud(true);
    co_await engine::WaitForSeconds(2.0f);

    // Aims at the middle of the screen with the arrow turned upwards. An offset of -80 sets it
    // below the middle for the drags; 0 puts it right on the spot for the double press.
    const auto centre = [this](AnimationType type, float dy) {
        ShowArrow(type);
        if (centerPos) SetArrowPosition(centerPos->position(), 90, 0, dy);
    };
    ShowHelp("tut_2_press_middle_screen_and_drag",
             "Press in the middle of the screen and drag your finger to move the camera.");
    DisableLoadAndUnloadZones();
    ActivateCamSwipe();
    // Holds the view to sideways movement, which is what this step and the turn to the mirror ask
    // for. It stays on until the lesson's last lines.
    LockVerticalSwipe(true);
    centre(AnimationType::Swipe, -80);
    // One probe coming into view is enough, so the player may turn to either side.
    co_await engine::WaitUntil([this] { return Seen(falseRendererRightRear) || Seen(falseRendererLeft); });
    DesactivateCamSwipe();
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_2_double_press_to_center", "Double press in the middle of the screen to recenter the camera.");
    centre(AnimationType::DobleClick, 0);
    ActivateCamSwipe();
    co_await engine::WaitUntil([] {
        const CameraManager* cameras = CameraManager::Existing();
        const CameraSwipe* swipe = cameras ? cameras->Swipe() : nullptr;
        return !swipe || swipe->recenterDone;
    });
    // Cleared as soon as it has served, so that this recentring is not taken for a new one.
    ResetRecenterDone();
    DesactivateCamSwipe();
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_2_good_this_is_easiest_way_to_recenter", "Good! This is the easiest way to recenter the camera.");
    co_await engine::WaitForSeconds(4.0f);
    ResetRecenterDone();
    DesactivateCamSwipe();
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(2.0f);

    co_await Message("tut_2_using_mirror", "Now you will learn how to use your right mirror.", 4.0f, 1.0f);

    ShowHelp("tut_2_turn_head_right", "Move your head to the right to look the mirror.");
    centre(AnimationType::Swipe, -80);
    ActivateCamSwipe();
    co_await engine::WaitUntil([this] {
        // All three must be in view in the same poll: catching them one after another while
        // turning does not count.
        return Seen(falseRendererRightFront) && Seen(falseRendererRightRear) && Seen(mirrorRightFalseRenderer);
    });
    DesactivateCamSwipe();
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(2.0f);

    // The mirror's view and back; then the dashboard's and back.
    struct View {
        engine::Button* button;
        engine::Image* fixedArrow;
        int view;
        const char* inId;
        const char* inEnglish;
        const char* backId;
        const char* backEnglish;
    };
    const View views[] = {
        {btnRightMirror.get(), arrowMirror.get(), CameraManager::kRightMirror, "tut_2_press_mirror_to_zoom",
         "Press the mirror to zoom in it.", "tut_2_press_mirror_again_to_view_front",
         "Now, press mirror again to go to view to the front."},
        {btnTablero.get(), arrowTablero.get(), CameraManager::kDashboard, "tut_2_press_any_gauge_dashboard",
         "Press any gauge in the dashboard.", "tut_2_press_any_gauge_dashboard_again",
         "Now press any gauge in the dashboard for second time."},
    };
    for (const View& v : views) {
        // The two views share one loop but differ in pace. The mirror's arrow joins the text after
        // 1 second; the dashboard's text is read for 4 seconds and taken away before its arrow
        // appears.
        const bool mirror = v.view == CameraManager::kRightMirror;
        if (!mirror) {
            co_await Message("tut_2_look_dashboard", "Now let's take a look to the dashboard.", 5.0f, 1.0f);
        }
        ShowHelp(v.inId, v.inEnglish);
        co_await engine::WaitForSeconds(mirror ? 1.0f : 4.0f);
        if (!mirror) {
            HideHelp();
            co_await engine::WaitForSeconds(0.5f);
        }
        ShowFixedArrow(v.fixedArrow, true);
        ActivateButton(v.button);
        // Capturing v by reference holds across the wait because the array is a local of this
        // coroutine and lives in its frame.
        co_await engine::WaitUntil([&v] { return CameraView() == v.view; });
        HideHelp();
        ShowFixedArrow(v.fixedArrow, false);
        // Locked as soon as the view is reached, so a second press cannot lead back before the
        // next text asks for it.
        DesactivateButton(v.button);
        co_await engine::WaitForSeconds(mirror ? 2.0f : 3.0f);

        ShowHelp(v.backId, v.backEnglish);
        // The mirror alone gets its arrow again for the way back; hiding both below does no harm
        // to the one that was not shown.
        if (mirror) ShowFixedArrow(v.fixedArrow, true);
        co_await engine::WaitForSeconds(1.0f);
        ActivateButton(v.button);
        co_await engine::WaitUntil([] { return CameraView() == CameraManager::kCockpit; });
        ResetRecenterDone();
        DesactivateButton(v.button);
        ShowFixedArrow(v.fixedArrow, false);
        HideHelp();
        co_await engine::WaitForSeconds(mirror ? 2.0f : 3.0f);
        if (mirror) {
            co_await Message("tut_2_good_you_know_how_to_use_mirror", "Good! You know how to use the right mirror.",
                             5.0f, 1.0f);
        }
    }

    co_await Message("tut_2_now_external_camera", "Well done! Let's go out to test the external camera.", 5.0f, 1.0f);
    ShowHelp("tut_2_press_external_camera", "Press the Camera button.");
    co_await engine::WaitForSeconds(1.0f);
    PointAt(btnSwitchCam.get());
    co_await engine::WaitUntil([] { return CameraView() == CameraManager::kOutside; });
    HideHelp();
    HideArrow();
    ActivateCamSwipe();
    DesactivateButton(btnSwitchCam.get());
    co_await engine::WaitForSeconds(3.0f);

    // These two texts run on time alone, 6+2 and 5+2 seconds, with the swipe already on. The
    // player has 15 seconds to try the outside camera, and nothing checks that he does.
    co_await Message("tut_2_press_middle_screen_and_drag",
             "Press in the middle of the screen and drag your finger to move the camera.", 6.0f, 2.0f);
    co_await Message("tut_2_zoom_explanation",
                     "You can zoom in and out pinching screen with two fingers or with mouse scroll.", 5.0f, 2.0f);

    ShowHelp("tut_2_press_camera_to_enter_truck", "Press the Camera button to go back to interior");
    PointAt(btnSwitchCam.get());
    co_await engine::WaitUntil([] { return CameraView() == CameraManager::kCockpit; });
    DesactivateCamSwipe();
    HideArrow();
    HideHelp();
    DesactivateButton(btnSwitchCam.get());
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_2_finish", "Excellent! You have passed Lesson 2.");
    co_await engine::WaitForSeconds(5.0f);
    HideHelp();
    ShowTruckHud(false);
    DesactivateAllButtons();
    DesactivateCamSwipe();
    // ResetTutorials does not touch this flag, so the lesson that set it has to take it off.
    LockVerticalSwipe(false);
    Complete(2);
}

namespace {

// A missing walker counts as not on foot, which ends lesson 3's way back to the truck instead of
// holding it open.
bool OnFoot(const FirstPersonController* walker) { return walker && walker->isActive; }

}  // namespace

// Teaches walking and looking apart by means of two separate locks: movement is freed first with
// the view held, then the view with movement held. Both are freed together for the walk back to
// the door.
engine::Routine UITutorial2::TutorialBajarDelCamion() {
    engine::Log::Info("Start Tutorial Bajar del Camion");
    ResetTutorials();
    DisableLoadAndUnloadZones();
    co_await Opening(nullptr, nullptr, "tut_3_description", "Lesson 3: Truck exit and enter.");
    ShowTruckHud(true);
    co_await engine::WaitForSeconds(2.0f);

    // The walk button sits in the top bar itself: no person-systems bar to open first.
    ShowHelp("tut_3_press_walk_mode", "Press the walk button the arrow points at to get out.");
    co_await engine::WaitForSeconds(1.0f);
    PointAt(btnDescenderCamion.get());
    co_await engine::WaitUntil([this] { return !fpController || OnFoot(fpController.get()); });
    // Switched off while he learns to move, so that standing beside the truck offers him no area's
    // button. The door's area returns for the way back; the others stay off for the rest of this
    // lesson.
    for (const engine::Ref<InteractableArea>& area : capotArea) ShowArea(area.get(), false);
    ShowArea(doorArea.get(), false);
    Done(btnDescenderCamion.get());
    co_await engine::WaitForSeconds(1.0f);

    co_await Message("tut_3_good_now_learn_movement", "Good. Now let's learn how to move around.", 5.0f, 1.0f);

    ShowHelp("tut_3_use_left_stick", "Use left stick to get away from the truck.");
    co_await engine::WaitForSeconds(2.0f);
    PointAtStick(stickLeft.get());
    LockFPMovement(false);
    // The first movement just removes the arrow. The text stays until the wait below finds him far
    // enough away.
    co_await engine::WaitUntil([this] { return !fpController || fpController->walkSpeed != 0.0f; });
    HideArrow();
    // The distance runs between the two transforms, so it counts from the truck's origin and not
    // from its side, and height is part of it. Offsets of 3, 4 and 12 give the square root of 169,
    // which is 13 and just enough.
    co_await engine::WaitUntil([this] {
        const Vehicle* truck = LessonTruck();
        const FirstPersonController* walker = fpController.get();
        return !truck || !walker ||
               engine::Vector3::Distance(walker->transform()->position(), truck->transform()->position()) >= 13.0f;
    });
    LockFPMovement(true);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_3_use_right_stick", "Use right stick to look around.");
    co_await engine::WaitForSeconds(1.0f);
    PointAtStick(stickRight.get());
    LockFPView(false);
    // The first sideways look takes the arrow away; the view then stays free, so he has 3 more
    // seconds to look around.
    co_await engine::WaitUntil([this] { return !fpController || fpController->inputViewX != 0.0f; });
    HideArrow();
    co_await engine::WaitForSeconds(3.0f);

    // Back to the door until he gets in from there: nudged out of the area before pressing, the way
    // in is gone and the lesson would wait for ever with his legs locked.
    for (bool first = true; OnFoot(fpController.get()); first = false) {
        ShowHelp("tut_3_walk_next_to_door", "Now use the sticks to walk next to the truck door.");
        LockFPMovement(false);
        // In the first round the view is still free from the step before. Later rounds find it
        // locked by the end of the round before them, and he needs it to find the door again.
        if (!first) LockFPView(false);
        if (first) ShowArea(doorArea.get(), true);
        ShowMarker(doorArea.get(), doorMarker, true);
        // The Get in button becoming active is the sign that he has reached the door.
        co_await engine::WaitUntil(
            [this] { return !btnSubirCamion || btnSubirCamion->gameObject()->activeInHierarchy(); });
        HideHelp();
        // Both locks go on here so that he stays in the door's area while he reads and presses.
        LockFPMovement(true);
        LockFPView(true);
        ShowMarker(doorArea.get(), doorMarker, false);
        co_await engine::WaitForSeconds(1.0f);

        ShowHelp("tut_3_press_driving_mode", "Touch the Get in button.");
        co_await engine::WaitForSeconds(1.0f);
        PointAt(btnSubirCamion.get());
        // Passes when he is in the truck, and also when the button vanishes while he is still on
        // foot. In the second case the loop's test is still true, and another round leads him back
        // to the door.
        co_await engine::WaitUntil([this] {
            return !OnFoot(fpController.get()) || !btnSubirCamion ||
                   !btnSubirCamion->gameObject()->activeInHierarchy();
        });
        HideArrow();
        DesactivateButton(btnSubirCamion.get());
        HideHelp();
    }
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_3_finish", "Excellent job! You have passed Lesson 3.");
    co_await engine::WaitForSeconds(4.0f);
    HideHelp();
    ShowTruckHud(false);
    co_await engine::WaitForSeconds(2.0f);
    Complete(3);
}

namespace {

// Gives 0 without a truck. A wait for a speed to be reached would then never end, so those waits
// test for the truck separately.
float Kmh() {
    const Vehicle* truck = LessonTruck();
    return truck ? truck->kmhRigidbody : 0.0f;
}

// Null when there is no truck or it has no drive assist. The waits of lesson 7 pass in that case,
// and the mode locks are skipped.
PlayerDriveAssist* Assist() {
    Vehicle* truck = LessonTruck();
    return truck ? truck->playerDriveAssist.get() : nullptr;
}

VehicleTelemetry* Telemetry() { return VehicleTelemetry::Existing(); }

}  // namespace

// Teaches the driving modes, the hard brake, the telemetry pages and the cruise control in one
// drive. Most steps wait on speed or on the drive assist's state instead of on a press, so it does
// not matter whether a pedal, a key or a panel brought that state about.
engine::Routine UITutorial2::TutorialManejoAvanzado() {
    if (VehicleTelemetry* telemetry = Telemetry()) telemetry->DisablePanelBonus();
    ResetTutorials();
    DisableLoadAndUnloadZones();
    co_await Opening(nullptr, nullptr, "tut_7_description", "Lesson 7: Advanced Driving.", 3.0f);

    ShowHelp("tut_7_driving_mode_info", "The truck has two driving modes: GREEN and RED.");
    co_await engine::WaitForSeconds(5.0f);
    ShowHelp("tut_7_red_mode_enter", "Enter RED mode by double-pressing the accelerator pedal.");
    co_await engine::WaitForSeconds(5.0f);
    ShowHelp("tut_7_press_brake_exit_red_mode", "Ease off the gas to exit RED mode.");
    co_await engine::WaitForSeconds(5.0f);
    ShowHelp("tut_7_drive_to_street", "Let's try it. Start the engine and drive to the street.");
    co_await engine::WaitForSeconds(5.0f);

    // The HUD appears after the four opening texts, which replace one another every 5 seconds and
    // so take 20 in all.
    ShowTruckHud(true);
    ActivateButton(btnRightMirror.get());
    ActivateButton(btnTablero.get());
    ActivateCamSwipe();
    DrivingControls(true);
    LockPanelOptionsAutoClose(false);
    // Green only while he gets going: a double press must not take him into red yet.
    if (PlayerDriveAssist* assist = Assist()) assist->isEcoModeLocked = true;
    co_await engine::WaitUntil([] { return !LessonTruck() || Kmh() >= 5.0f; });

    ShowHelp("tut_7_accelerate_15_km", "Accelerate to 15 km/h.");
    co_await engine::WaitUntil([] { return !LessonTruck() || Kmh() >= 15.0f; });

    ShowHelp("tut_7_double_press_accelerator", "Double-press the accelerator pedal to switch to RED mode.");
    if (PlayerDriveAssist* assist = Assist()) {
        assist->isEcoModeLocked = false;
        // Red holds through the messages, whatever the pedals do.
        assist->isSportModeLocked = true;
    }
    // The waits of this lesson show the numbering: mode 1 is red, mode 0 green.
    co_await engine::WaitUntil([] {
        const PlayerDriveAssist* assist = Assist();
        return !assist || assist->selectedDrivingMode == 1;
    });
    ShowHelp("tut_7_red_mode_info", "RED mode is faster, but fuel consumption is higher. Use it wisely.");
    co_await engine::WaitForSeconds(5.0f);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);
    co_await Message("tut_7_green_mode_recommendation", "To save fuel, it is recommended to use GREEN mode.", 5.0f,
                     1.0f);

    ShowHelp("tut_7_press_brake_exit_red_mode", "Ease off the gas to exit RED mode.");
    // Freed only once the text has asked for it, so that easing off now takes him back to green
    // and the wait below can end.
    if (PlayerDriveAssist* assist = Assist()) assist->isSportModeLocked = false;
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitUntil([] {
        const PlayerDriveAssist* assist = Assist();
        return !assist || assist->selectedDrivingMode == 0;
    });
    HideHelp();
    co_await engine::WaitForSeconds(2.0f);

    co_await Message("tut_7_brake_mode_info", "The brake also has GREEN and RED modes.", 4.0f, 1.0f);
    ShowHelp("tut_7_brake_red_recommendation", "In an emergency, press the brake twice to activate RED mode.");
    co_await engine::WaitForSeconds(5.0f);
    ShowHelp("tut_7_accelerate_to_50_km", "To test it, accelerate to 50 km/h.");
    co_await engine::WaitForSeconds(5.0f);
    // The text is given its 5 seconds first. A player already doing 50 by then passes at once.
    co_await engine::WaitUntil([] { return !LessonTruck() || Kmh() >= 50.0f; });
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_7_double_press_brake", "Double-press the brake pedal to switch to RED mode.");
    co_await engine::WaitUntil([] {
        const PlayerDriveAssist* assist = Assist();
        return !assist || assist->isFullBraking;
    });
    ShowHelp("tut_7_keep_brake_until_stop", "Keep it pressed until the truck stops completely.");
    // Compared with 0.1 and not 0, since the speed of a simulated body need not settle at exactly
    // zero.
    co_await engine::WaitUntil([] { return !LessonTruck() || Kmh() <= 0.1f; });
    HideHelp();
    co_await engine::WaitForSeconds(2.0f);

    co_await Message("tut_7_let_see_telemetry", "Now let's see the Telemetry functions.", 5.0f, 1.0f);
    ShowHelp("tut_7_telemetry_info",
             "Initially, it shows the speed. Touch the telemetry panel at the lower left to change the mode.");
    co_await engine::WaitForSeconds(4.0f);
    // Each press shows the next page; the step waits for the page it asked him to leave.
    const auto pressTelemetryUntilLeft = [this](TelemetryMode page) -> engine::Routine {
        PointAt(btnTelemetry.get(), 45, -100, -100);
        // The panel's pivot is its corner: the arrow goes by its middle, where the page shows.
        if (auto* rect = RectOf(btnTelemetry.get())) {
            const auto corners = rect->GetWorldCorners();
            // Half the sum of two opposite corners is the middle: corners at 0,0 and 200,100 give
            // 100,50. PointAt has already unlocked the panel and shown the arrow; this call just
            // moves it. Without a rect the arrow stays where PointAt set it.
            SetArrowPosition((corners[0] + corners[2]) * 0.5f, 45, -100, -100);
        }
        co_await engine::WaitUntil([page] {
            const VehicleTelemetry* telemetry = Telemetry();
            return !telemetry || telemetry->mode != page;
        });
    };
    // The three calls follow the order in which the pages turn: speed, average consumption,
    // autonomy. Each wait ends when its page is left, so a call for a page that is not showing
    // passes at once.
    co_await pressTelemetryUntilLeft(TelemetryMode::Speedometre);
    Done(btnTelemetry.get());
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_7_telemetry_consumption", "Now it shows average consumption. Touch the telemetry panel again.");
    co_await engine::WaitForSeconds(4.0f);
    co_await pressTelemetryUntilLeft(TelemetryMode::ConsumeProm);
    Done(btnTelemetry.get());
    co_await engine::WaitForSeconds(1.0f);

    co_await Message("tut_7_telemetry_autonomy", "Finally, it shows us information about autonomy.", 6.0f, 1.0f);
    ShowHelp("tut_7_telemetry_press_again", "Touch the telemetry panel again to return to the initial mode.");
    co_await engine::WaitForSeconds(1.0f);
    co_await pressTelemetryUntilLeft(TelemetryMode::Autonomy);
    // From here a hold of the button is for the cruise control: the page stays.
    if (VehicleTelemetry* telemetry = Telemetry()) telemetry->isSpeedLocked = true;
    Done(btnTelemetry.get());
    co_await engine::WaitForSeconds(3.0f);

    co_await Message("tut_7_lets_see_cruise_control", "Finally, let's learn how to use cruise control.", 5.0f, 1.0f);
    co_await Message("tut_7_cruise_control_info", "In addition to making driving easier, it helps save a lot of fuel.",
                     5.0f, 1.0f);
    ShowHelp("tut_7_accelerate_40_and_hold_telemetry",
             "Accelerate to 40 km/h, then hold your finger on the telemetry panel at the lower left to activate "
             "cruise control.");
    co_await engine::WaitForSeconds(1.0f);
    ActivateButton(btnTelemetry.get());
    // Waits for the cruise control to be on, so the hold on the panel and its key serve equally.
    // The 40 km/h of the text is not tested here.
    co_await engine::WaitUntil([] {
        const PlayerDriveAssist* assist = Assist();
        return !assist || assist->isCruiseControlOn;
    });
    Done(btnTelemetry.get());
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_7_finish", "Awesome! You have passed Lesson 7 and completed the Driving School!");
    co_await engine::WaitForSeconds(4.0f);
    HideHelp();
    ShowTruckHud(false);
    Complete(7);
}

}  // namespace game
