/*
 * Builds the on-foot screen panel and drives it from events. Create lays out the sticks and
 * buttons under one hidden panel, and OnEnable subscribes to the walker's static events and to
 * those of the on-foot services. Getting out shows the panel; walking into or out of an area shows
 * or hides that area's button or service panel. A click on an area button mostly just brings up
 * part points, and the work itself follows when one of those is clicked. Anything done to the
 * truck or trailer goes through the services port, which may be null and is checked at each use.
 */
#include "game/control/FirstPersonModeUI.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/VirtualJoystick.h"
#include "game/core/PlayerMessages.h"

namespace game {

namespace {

// The cast is unchecked, so the component must sit on a UI object whose transform really is a
// RectTransform.
engine::RectTransform* RT(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

// A button with its translated label, in English where the texts have none yet; shown only where
// the driver stands at its area.
engine::Button* ActionButton(engine::Transform* parent, std::string_view textId, std::string_view english,
                             const engine::Vector2& position) {
    engine::Button* button =
        engine::DefaultControls::CreateButton(parent, PlayerMessages::TranslateOr(textId, english));
    // Anchored to the bottom right corner, so a negative x moves the button in from the right
    // edge.
    RT(button)->SetRect({1, 0}, {1, 0}, position, {260, 74});
    // Hidden from the start; OnEnterArea shows it when the driver reaches its area.
    button->gameObject()->SetActive(false);
    return button;
}

// One of the walker's own buttons, shown wherever he stands: a column above the walking stick.
engine::Button* WalkerButton(engine::Transform* parent, std::string_view textId, std::string_view english,
                             float y) {
    engine::Button* button =
        engine::DefaultControls::CreateButton(parent, PlayerMessages::TranslateOr(textId, english));
    // The column uses the heights 470, 560 and 650, level with the action buttons on the right: 90
    // apart for buttons 74 high, which leaves a gap of 16.
    RT(button)->SetRect({0, 0}, {0, 0}, {200, y}, {220, 74});
    return button;
}

}  // namespace

FirstPersonModeUI* FirstPersonModeUI::Create() {
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("FirstPersonModeUI");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(5);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // All positions and sizes below are in units of this resolution. On a 3840 x 2160 screen the
    // scale is 2, so a button 260 wide covers 520 pixels.
    scaler->SetReferenceResolution({1920, 1080});
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* general = engine::DefaultControls::CreateUIObject("Panel", root->transform());
    // Anchors from corner to corner with no size of its own: the panel stretches with the canvas.
    RT(general->GetComponent<engine::Transform>())->SetRect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::GameObject* sticks = engine::DefaultControls::CreateUIObject("Joysticks", general->transform());
    RT(sticks->GetComponent<engine::Transform>())->SetRect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    VirtualJoystick* move = VirtualJoystick::Create(sticks->transform(), 220);
    RT(move)->SetRect({0, 0}, {0, 0}, {230, 230}, {220, 220});
    VirtualJoystick* look = VirtualJoystick::Create(sticks->transform(), 220);
    RT(look)->SetRect({1, 0}, {1, 0}, {-230, 230}, {220, 220});
    // Added after the "Panel" child exists, so that Awake's search by name can find it even when
    // it runs before the assignments below.
    auto* panel = root->AddComponent<FirstPersonModeUI>();
    panel->panelGeneral = general;
    panel->panelJoysticks = sticks;
    panel->btnEnterTruck = ActionButton(general->transform(), "enter_truck", "Get in", {-230, 470});
    panel->btnUnhook = ActionButton(general->transform(), "unhook_trailer", "Uncouple", {-230, 560});
    panel->btnMalacate = ActionButton(general->transform(), "crank_legs", "Crank legs", {-230, 650});
    panel->btnJump = WalkerButton(general->transform(), "walker_jump", "Jump", 470);
    panel->btnCrouch = WalkerButton(general->transform(), "walker_crouch", "Crouch", 560);
    panel->btnLinterna = WalkerButton(general->transform(), "walker_flashlight", "Flashlight", 650);
    panel->btnJump->onClick += [panel] { panel->OnClickJumpBtn(); };
    panel->btnCrouch->onClick += [panel] { panel->OnClickCrouchBtn(); };
    panel->btnLinterna->onClick += [panel] { panel->OnClickLinternaBtn(); };
    // The camera manager is looked up at the click, not here, so it may be created after this
    // panel.
    panel->btnEnterTruck->onClick += [] {
        if (CameraManager* cameras = CameraManager::Existing()) cameras->ClickEnterExitTruckButton();
    };
    panel->btnUnhook->onClick += [panel] { panel->OnClickUnhookTrailerBtn(); };
    panel->btnMalacate->onClick += [panel] { panel->OnClickMalacateBtn(); };
    // Only the child panel is switched off. The root stays active, as this component must go on
    // receiving the event that shows the panel again.
    general->SetActive(false);
    // The walker has to exist before this runs; otherwise the sticks are not handed to him here.
    if (FirstPersonController* walker = FirstPersonController::Existing()) {
        walker->joystickL = move;
        walker->joystickR = look;
    }
    return panel;
}

void FirstPersonModeUI::Awake() {
    // A panel that is already assigned is kept. Otherwise the children are searched by name, and
    // with several matches the last one wins.
    if (panelGeneral) return;
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>(true))
        if (t != transform() && t->gameObject()->name() == "Panel") panelGeneral = t->gameObject();
}

void FirstPersonModeUI::OnEnable() {
    // Reads from the right: += subscribes and returns a handle, which is kept so that OnDisable
    // can remove exactly this handler.
    exitTruck_ = FirstPersonController::onExitTruck += [this] { OnExitTruck(); };
    enterTruck_ = FirstPersonController::onEnterTruck += [this] { OnEnterTruck(); };
    enterArea_ = FirstPersonController::onEnterArea += [this](InteractableAreaType t) { OnEnterArea(t); };
    exitArea_ = FirstPersonController::onExitArea += [this](InteractableAreaType t) { OnExitArea(t); };
    // The sticks go away during a charge. When it stops they return only if touch controls are in
    // use, the same condition as on getting out.
    startCharge_ = OnFootServices::onStartCharge += [this] { Show(panelJoysticks, false); };
    stopCharge_ = OnFootServices::onStopCharge +=
        [this] { Show(panelJoysticks, FirstPersonController::UsesTouchControls()); };
    clickPoint_ = OnFootServices::onClickPointPart +=
        [this](OnFootPartPoint kind) { OnClickPointPart(kind); };
    hook_ = OnFootServices::onTrailerHook += [this] { OnHook(); };
}

void FirstPersonModeUI::OnDisable() {
    // The events outlive this object and the handlers capture it, so each subscription made in
    // OnEnable needs its removal here. One left behind would still call into the panel after it is
    // gone.
    FirstPersonController::onExitTruck -= exitTruck_;
    FirstPersonController::onEnterTruck -= enterTruck_;
    FirstPersonController::onEnterArea -= enterArea_;
    FirstPersonController::onExitArea -= exitArea_;
    OnFootServices::onStartCharge -= startCharge_;
    OnFootServices::onStopCharge -= stopCharge_;
    OnFootServices::onClickPointPart -= clickPoint_;
    OnFootServices::onTrailerHook -= hook_;
}

void FirstPersonModeUI::Show(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(show);
}

void FirstPersonModeUI::Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.get()) o->SetActive(show);
}

void FirstPersonModeUI::OnExitTruck() {
    Show(panelGeneral, true);
    // The sticks are touch controls; on the desktop the keys walk and the mouse looks.
    Show(panelJoysticks, FirstPersonController::UsesTouchControls());
    if (FirstPersonController* walker = FirstPersonController::Existing()) walker->NormalPosition();
    OnFootServices::Port* services = OnFootServices::port();
    if (!services) return;
    // The zone is asked for once, at the moment of getting out. Zones other than these two open no
    // panel.
    const TruckServiceZone zone = services->TruckZone();
    if (zone == TruckServiceZone::Inflador) services->OpenPanel(OnFootPanel::Inflador);
    if (zone == TruckServiceZone::Taller) services->OpenPanel(OnFootPanel::Taller);
}

// The area buttons are hidden one by one as well as with their parent: a child keeps its own
// active state, so a button left on would reappear the next time the panel is shown, wherever the
// driver then stands.
void FirstPersonModeUI::OnEnterTruck() {
    engine::Log::Info("OnEnterTruck");
    Show(panelGeneral, false);
    Show(panelJoysticks, false);
    Show(btnEnterTruck, false);
    if (OnFootServices::Port* services = OnFootServices::port()) {
        services->ClosePanel(OnFootPanel::Inflador);
        services->ClosePanel(OnFootPanel::Taller);
        services->ClosePanel(OnFootPanel::Surtidor);
    }
    Show(btnUnhook, false);
    Show(btnMalacate, false);
}

// Areas either open a service panel, which needs the port, or show a button, which works without
// it. A new area type needs a case both here and in OnExitArea.
void FirstPersonModeUI::OnEnterArea(InteractableAreaType type) {
    OnFootServices::Port* services = OnFootServices::port();
    switch (type) {
        case InteractableAreaType::Capot:
            if (services) services->OpenPanel(OnFootPanel::Capot);
            break;
        case InteractableAreaType::TruckDoor:
            Show(btnEnterTruck, true);
            break;
        case InteractableAreaType::FuelTank:
            if (services) services->OpenPanel(OnFootPanel::Surtidor);
            break;
        case InteractableAreaType::Malacate:
            Show(btnMalacate, true);
            break;
        case InteractableAreaType::EngancheTrailer:
            Show(btnUnhook, true);
            break;
    }
}

void FirstPersonModeUI::OnExitArea(InteractableAreaType type) {
    OnFootServices::Port* services = OnFootServices::port();
    switch (type) {
        case InteractableAreaType::Capot:
            if (services) {
                // Deselects and hides the part points as CommonEnd does, between closing the panel
                // and closing the hood.
                services->ClosePanel(OnFootPanel::Capot);
                services->DeselectCurrentPartPoint();
                services->HideTruckPartPoints(false);
                services->CloseHood();
            }
            break;
        case InteractableAreaType::TruckDoor:
            Show(btnEnterTruck, false);
            break;
        case InteractableAreaType::FuelTank:
            if (services) services->ClosePanel(OnFootPanel::Surtidor);
            CommonEnd();
            break;
        case InteractableAreaType::Malacate:
            // Walking away also ends cranking: the lever and the kingpin camera go off together
            // with the button.
            CrankLever(false);
            Show(btnMalacate, false);
            CommonEnd();
            break;
        case InteractableAreaType::EngancheTrailer:
            Show(btnUnhook, false);
            CommonEnd();
            break;
    }
}

void FirstPersonModeUI::CommonEnd() {
    if (OnFootServices::Port* services = OnFootServices::port()) {
        services->DeselectCurrentPartPoint();
        services->HideTruckPartPoints(false);
    }
}

// The lever and the kingpin camera switch as one. Both flags are set even without a port, so they
// tell what was asked for, not what the services did.
void FirstPersonModeUI::CrankLever(bool show) {
    isCrankLeverShown = show;
    isKingpinCameraOn = show;
    if (OnFootServices::Port* services = OnFootServices::port()) {
        services->ShowCrankLever(show);
        services->SetKingpinCamera(show);
    }
}

// Uncouples nothing yet: it shows the point whose click brings OnClickPointPart to UnhookTrailer.
void FirstPersonModeUI::OnClickUnhookTrailerBtn() {
    if (OnFootServices::Port* services = OnFootServices::port())
        services->ShowPartPoints(OnFootPartPoint::BarraEnganche);
}

// Offers both cranking directions at once; each click on a point then turns the lever by
// kCrankLeverDegrees.
void FirstPersonModeUI::OnClickMalacateBtn() {
    if (OnFootServices::Port* services = OnFootServices::port()) {
        services->ShowPartPoints(OnFootPartPoint::MalacateMas);
        services->ShowPartPoints(OnFootPartPoint::MalacateMenos);
    }
    CrankLever(true);
}

void FirstPersonModeUI::OnClickJumpBtn() {
    FirstPersonController* walker = FirstPersonController::Existing();
    // While the walker is inactive the button does nothing.
    if (!walker || !walker->isActive) return;
    // From a crouch the press is spent on standing up: 1.2 m to 2.0 m takes four steps of 0.2 m.
    // The loop ends only because each call raises the capsule, so Jump must keep doing that below
    // standing height.
    if (walker->CapsuleHeight() < FirstPersonController::kStandingHeight) {
        // Each call stands him up one step.
        while (walker->CapsuleHeight() < FirstPersonController::kStandingHeight) walker->Jump();
        return;
    }
    // Standing, the walker's first call only readies the jump: the button jumps at once.
    if (!walker->isJumpReady) walker->Jump();
    walker->Jump();
}

// Any height below standing counts as crouched, so a walker halfway down goes up. From 2.0 m the
// loop takes four steps of 0.2 m to 1.2 m. The 0.01 margin absorbs float rounding: a height of
// 1.2000001 would otherwise cost a fifth step, down to 1.0 m.
void FirstPersonModeUI::OnClickCrouchBtn() {
    FirstPersonController* walker = FirstPersonController::Existing();
    if (!walker || !walker->isActive) return;
    if (walker->CapsuleHeight() < FirstPersonController::kStandingHeight) {
        walker->NormalPosition();
        return;
    }
    while (walker->CapsuleHeight() > kCrouchedHeight + 0.01f) walker->CrouchPosition();
}

void FirstPersonModeUI::OnClickLinternaBtn() {
    if (FirstPersonController* walker = FirstPersonController::Existing(); walker && walker->isActive)
        walker->Linterna();
}

void FirstPersonModeUI::Update() {
    const engine::GameObject* general = panelGeneral.get();
    // With the panel hidden, as in the truck, the walker's keys do nothing here.
    if (!general || !general->activeInHierarchy()) return;
    // The keys work the buttons themselves, so that whatever locks a button locks its key.
    for (const auto& [button, key] : {std::pair{btnJump.get(), kJumpKey}, std::pair{btnCrouch.get(), kCrouchKey},
                                      std::pair{btnLinterna.get(), kFlashlightKey}})
        if (button && engine::Input::GetKeyDown(key) && button->interactable() &&
            button->gameObject()->activeInHierarchy())
            button->onClick.Invoke();
}

void FirstPersonModeUI::OnClickPointPart(OnFootPartPoint kind) {
    OnFootServices::Port* services = OnFootServices::port();
    if (!services) return;
    switch (kind) {
        case OnFootPartPoint::BarraEnganche:
            services->UnhookTrailer();
            services->MoveCouplingLever();
            services->HideTruckPartPoints(true);
            // The button's job is done; entering the area again brings it back.
            Show(btnUnhook, false);
            break;
        case OnFootPartPoint::MalacateMas:
            // The two points differ in the flag and in the sign of the lever's turn: -10 degrees
            // here, +10 for the other.
            services->CrankLegs(false, -kCrankLeverDegrees);
            break;
        case OnFootPartPoint::MalacateMenos:
            services->CrankLegs(true, kCrankLeverDegrees);
            break;
    }
}

// A coupled trailer ends the cranking, so its lever, camera and button go even if the driver still
// stands in the area.
void FirstPersonModeUI::OnHook() {
    CrankLever(false);
    Show(btnMalacate, false);
    if (OnFootServices::Port* services = OnFootServices::port()) services->HideTruckPartPoints(true);
}

}  // namespace game
