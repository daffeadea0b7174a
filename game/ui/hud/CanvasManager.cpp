/*
 * Builds the driving HUD in code, links its touch controls to the input channels, and turns input
 * switches into actions on the truck, the trailer and the screen panels. Init creates the canvas
 * and starts a routine that runs Setup at the end of the frame; Update then reads input, redraws
 * the gauges and follows the camera. panelMode says what is in front and decides which panels may
 * open. Many switches send a request first and draw their tile at the end of the frame, from the
 * state the vehicle then reports.
 */
#include "game/ui/hud/CanvasManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/control/CameraManager.h"
#include "game/control/InputManager.h"
#include "game/control/SliderAutoZero.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/SteeringWheel.h"
#include "game/control/UITouchListener.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/BateaVolcable.h"
#include "game/trailer/Trailer.h"
#include "game/truck/InputManagerTruckInput.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/HudDigits.h"
#include "game/ui/hud/LiveMessage.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/hud/PanelDrivingOptions.h"
#include "game/ui/hud/TelemetryPanel.h"
#include "game/ui/hud/PanelGPSManager.h"
#include "game/ui/hud/UITutorial.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/ui/hud/GpsTargetButtons.h"
#include "game/ui/hud/UIButtonGPSCam.h"
#include "game/ui/hud/UITow.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/map/MapViewer.h"
#include "game/ui/settings/SettingsMenu.h"
#include "game/world/GPS.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr int kHudSortingOrder = 10;
constexpr float kSwitchSize = 76.0f;

// A null vehicle gives null, as in the next two helpers, so callers need to test only the result
// and not the vehicle first.
VehicleLights* LightsOf(Vehicle* v) {
    return v ? v->GetComponent<VehicleLights>() : nullptr;
}

VehicleVisuals* VisualsOf(Vehicle* v) {
    return v ? dynamic_cast<VehicleVisuals*>(v->vehicleVisuals.get()) : nullptr;
}

BateaVolcable* TipperOf(Vehicle* v) {
    return v ? v->gameObject()->GetComponentInChildren<BateaVolcable>(true) : nullptr;
}

// An empty reference is skipped, so panels and controls that were not built can be passed without
// a test.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void Colour(const engine::Ref<engine::Image>& image, const engine::Color& c) {
    if (engine::Image* i = image.get()) i->SetColor(c);
}

// The cast is unchecked: use it for components on UI nodes, whose transform is a RectTransform.
engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

}  // namespace

// Looked up at each call rather than stored, and null while no input manager exists, so every
// caller has to test it.
InputManager* CanvasManager::Input() const {
    return InputManager::Existing();
}

// Engine::onTurnOff is shared by the whole program and its handler captures this; left subscribed,
// it would call into a destroyed HUD. The canvas is an object of its own and has to be destroyed
// explicitly.
void CanvasManager::OnDestroy() {
    if (engineTurnOff_) Engine::onTurnOff -= engineTurnOff_;
    if (engine::GameObject* canvas = canvas_.get()) engine::Object::Destroy(canvas);
}

// ---------------------------------------------------------------------------------------------
// Building the HUD

engine::Button* CanvasManager::MakeRoundButton(engine::Transform* parent, HudIcon icon,
                                               const std::string& name, const engine::Vector2& anchor,
                                               const engine::Vector2& offset, float size) {
    // The disc is made first and the symbol last. BuildCluster finds the symbol as the button's
    // last child, so a child added after it would be taken for the symbol.
    engine::GameObject* go = UICanvas::Node(name, parent);
    UICanvas::Place(go, anchor, offset, {size, size});
    engine::Image* back = engine::DefaultControls::CreateImage(
        go->transform(), engine::ProceduralSprites::Circle(size), engine::Color(0.06f, 0.07f, 0.09f, 0.78f));
    RectOf(back)->Stretch();
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    engine::Image* symbol = engine::DefaultControls::CreateImage(go->transform(), HudIcons::Get(icon),
                                                                 engine::Color(0.93f, 0.95f, 0.98f, 1));
    // The symbol lets presses through to the disc, which is the button's target graphic.
    symbol->SetRaycastTarget(false);
    RectOf(symbol)->SetRect({0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0});
    return button;
}

// Makes one tile and returns its parts; the tile has a size but no position, which is left to the
// caller. Icon and stick start in the same colours DrawOff uses, so a new tile reads as off
// without being drawn again.
HudSwitch CanvasManager::MakeSwitch(engine::Transform* parent, HudIcon icon, const std::string& name,
                                    std::function<void()> onClick) {
    HudSwitch s;
    engine::GameObject* go = UICanvas::Node(name, parent);
    auto* rect = RectOf(go->transform()->gameObject()->GetComponent<engine::RectTransform>());
    rect->SetSizeDelta({kSwitchSize, kSwitchSize});
    engine::Image* back = UICanvas::Rectangle(go->transform(), engine::Color(0.07f, 0.08f, 0.10f, 0.82f), 12);
    RectOf(back)->Stretch();
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    // An empty onClick adds no handler, for a tile that is worked by something other than a click.
    if (onClick) button->onClick += std::move(onClick);
    engine::Image* image =
        engine::DefaultControls::CreateImage(go->transform(), HudIcons::Get(icon), lightOffColor);
    image->SetRaycastTarget(false);
    // On the 76 tile the 46 icon covers 9 to 55 below the top edge, and the 7 high stick lies
    // centred 12 above the bottom, from 60.5 to 67.5, so they do not touch.
    RectOf(image)->SetRect({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -32}, {46, 46});
    RectOf(image)->SetPivot({0.5f, 0.5f});
    engine::Image* stick = UICanvas::Rectangle(go->transform(), stickOffColor, 3);
    stick->SetRaycastTarget(false);
    RectOf(stick)->SetRect({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 12}, {44, 7});
    s.root = go;
    s.image = image;
    s.stick = stick;
    s.button = button;
    return s;
}

// Builds once: with a canvas in place it returns, so a second Init does not make a second HUD.
// Driving controls go under TruckModeUI, which is hidden on foot and in pauses, while the message
// line and the full-screen panels hang on the root so that they can show without it.
void CanvasManager::Build() {
    if (canvas_) return;
    engine::Canvas* canvas = UICanvas::Create("HUD", kHudSortingOrder);
    canvas_ = canvas->gameObject();
    engine::Transform* root = canvas->transform();

    engine::GameObject* truckUI = UICanvas::Node("TruckModeUI", root);
    RectOf(truckUI->transform()->gameObject()->GetComponent<engine::RectTransform>())->Stretch();
    truckModeUI = truckUI;
    engine::GameObject* footUI = UICanvas::Node("FirstPersonModeUI", root);
    RectOf(footUI->GetComponent<engine::RectTransform>())->Stretch();
    firstPersonModeUI = footUI;
    MakeRoundButton(footUI->transform(), HudIcon::Walk, "ButtonEnterTruck", {1, 0}, {-40, 40}, 96);
    // The new button is the last child at this point, so this line has to follow the one that
    // makes it.
    buttonEnterTruck = footUI->transform()->children().back()->gameObject();
    footUI->SetActive(false);
    engine::GameObject* tutorial = UICanvas::Node("TutorialModeUI", root);
    tutorial->SetActive(false);
    tutorialModeUI = tutorial;

    // Kept so that the main light tile can change its picture with the beam; MainLightSwitch and
    // OnLightSliderChange choose among the three.
    reglamentarySprite = HudIcons::Get(HudIcon::PositionLights);
    loSprite = HudIcons::Get(HudIcon::LowBeam);
    hiSprite = HudIcons::Get(HudIcon::HighBeam);

    BuildCluster(truckUI->transform());
    telemetryPanel = TelemetryPanel::Create(truckUI->transform());
    {
        // A tap shows the next page; held, it is the cruise control's switch.
        auto* touch = telemetryPanel->gameObject()->AddComponent<UITouchListener>();
        // Setup ties this listener to the cruise control channel, where ProcessInput times the
        // hold.
        touch->uiTouchType = UITouchType::ClickAndHold;
        telemetryTouchListener = touch;
    }
    BuildSwitchPanel(truckUI->transform());
    BuildTopButtons(truckUI->transform());
    panelGPSManager = PanelGPSManager::Build(*truckUI->transform());
    gpsTargets = GpsTargetButtons::Build(*truckUI->transform());
    uiTutorial = UITutorial::Build(*root);
    BuildTouchControls(truckUI->transform());
    // The switch panel's engine switch works the engine as the button beside the cluster does.
    if (engine::Button* b = mainEngine.button.get()) {
        // Setup binds this listener as the second source of the start-engine channel. Without an
        // engine tile the field stays empty and that binding gets null.
        auto* touch = b->gameObject()->AddComponent<UITouchListener>();
        touch->uiTouchType = UITouchType::ClickAndHold;
        mainEngineTouchListener = touch;
    }

    // The live message line, under the top buttons.
    engine::GameObject* line = UICanvas::Node("PanelLiveMessage", root);
    engine::RectTransform* lineBox = UICanvas::Place(line, {0.5f, 1.0f}, {0, -92}, {620, 78});
    panelLiveMessage = line;
    engine::GameObject* lineObject = UICanvas::Node("LiveMessage", line->transform());
    RectOf(lineObject->GetComponent<engine::RectTransform>())->Stretch();
    engine::Image* lineBack =
        UICanvas::Rectangle(lineObject->transform(), engine::Color(0.05f, 0.06f, 0.08f, 0.88f), 16);
    RectOf(lineBack)->Stretch();
    engine::Image* lineIcon = engine::DefaultControls::CreateImage(lineObject->transform(), nullptr,
                                                                   engine::UIStyle::Default().accent);
    UICanvas::Place(lineIcon->gameObject(), {0.0f, 0.5f}, {16, 0}, {50, 50});
    RectOf(lineIcon)->SetPivot({0.0f, 0.5f});
    engine::Text* lineText =
        UICanvas::Label(lineObject->transform(), "", 22, engine::UIStyle::Default().text);
    // In the 620 wide box the text is 516 wide and moved 38 to the right, so it runs from 90 to
    // 606 and clears the icon, which ends at 66.
    RectOf(lineText)->SetRect({0, 0}, {1, 1}, {38, 0}, {-104, -20});
    auto* live = lineObject->AddComponent<LiveMessage>();
    live->icon = lineIcon;
    live->text = lineText;
    live->box = lineBox;
    // Equals the height the box was placed with above, so the two should be changed together.
    live->boxMinHeight = 78.0f;
    lineObject->SetActive(false);
    LiveMessageManager::Instance()->message = live;

    BuildFullScreenPanels(root);
    // Comes last, since the lesson runner is handed the HUD and by now the controls built above
    // exist.
    lessonRunner = UITutorial2::Build(*this, *root);
}

// The cluster holds the speed, gear, rpm and fuel. The signal lamps and the two engine buttons are
// made under parent instead, so hiding the cluster leaves them in place and ClearDashboard has to
// hide or move them itself.
void CanvasManager::BuildCluster(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* cluster = UICanvas::Node("Cluster", parent);
    UICanvas::Place(cluster, {0.5f, 0.0f}, {0, 14}, {520, 150});
    this->cluster = cluster;
    engine::Image* back =
        UICanvas::Rectangle(cluster->transform(), engine::Color(0.04f, 0.05f, 0.07f, 0.80f), 22);
    RectOf(back)->Stretch();

    // Speed on the left, in segment digits.
    HudDigits* speed = HudDigits::Create(cluster->transform(), 3, 46, 76, style.text);
    // Three digits of 46 make up the 138 of width.
    UICanvas::Place(speed->gameObject(), {0.0f, 0.5f}, {26, 14}, {138, 76});
    RectOf(speed)->SetPivot({0.0f, 0.5f});
    speedDigits = speed;
    engine::Text* unit = UICanvas::Label(cluster->transform(), "km/h", 20, style.textMuted);
    UICanvas::Place(unit->gameObject(), {0.0f, 0.5f}, {22, -40}, {170, 26});
    RectOf(unit)->SetPivot({0.0f, 0.5f});
    speedUnitText = unit;

    // Gear in the middle, on its drive-mode background.
    engine::Image* gearBack = UICanvas::Rectangle(cluster->transform(), driveModeEcoFondoColor, 18);
    UICanvas::Place(gearBack->gameObject(), {0.5f, 0.5f}, {-20, 0}, {108, 118});
    gearboxFondo = gearBack;
    engine::Text* gear = UICanvas::Label(gearBack->transform(), "N", 60, driveModeEcoTextColor, true);
    RectOf(gear)->SetRect({0, 0.3f}, {1, 1}, {0, 0}, {0, 0});
    gearboxIndicator = gear;
    engine::Text* range = UICanvas::Label(gearBack->transform(), "-", 20, driveModeEcoTextColor);
    RectOf(range)->SetRect({0, 0}, {1, 0.32f}, {0, 6}, {0, 0});
    gearboxRelationIndicator = range;

    // Rpm and fuel bars on the right.
    const auto bar = [&](const char* name, float y, const engine::Color& fill, HudIcon icon,
                         engine::Ref<engine::Image>& out) {
        // Makes one row and gives its level image back through out. In a row 180 wide the track
        // runs from 34 to 180, next to the 26 wide symbol, and the level lies exactly over the
        // track.
        engine::GameObject* row = UICanvas::Node(name, cluster->transform());
        UICanvas::Place(row, {1.0f, 0.5f}, {-20, y}, {180, 26});
        RectOf(row->GetComponent<engine::RectTransform>())->SetPivot({1.0f, 0.5f});
        engine::Image* symbol =
            engine::DefaultControls::CreateImage(row->transform(), HudIcons::Get(icon), style.textMuted);
        UICanvas::Place(symbol->gameObject(), {0.0f, 0.5f}, {0, 0}, {26, 26});
        RectOf(symbol)->SetPivot({0.0f, 0.5f});
        engine::Image* track = UICanvas::Rectangle(row->transform(), style.track, 6);
        RectOf(track)->SetRect({0, 0.5f}, {1, 0.5f}, {17, 0}, {-34, 14});
        engine::Image* level = engine::DefaultControls::CreateImage(row->transform(), nullptr, fill);
        level->SetType(engine::Image::Type::Filled);
        level->SetFillMethod(engine::Image::FillMethod::Horizontal);
        // Starts empty; UpdateCluster later changes the fill amount and colour and leaves the
        // rectangle alone.
        level->SetFillAmount(0.0f);
        RectOf(level)->SetRect({0, 0.5f}, {1, 0.5f}, {17, 0}, {-34, 14});
        out = level;
    };
    bar("Rpm", 22, style.accent, HudIcon::Engine, rpmBar);
    engine::Text* rpm = UICanvas::Label(cluster->transform(), "rpm", 18, style.textMuted);
    UICanvas::Place(rpm->gameObject(), {1.0f, 0.5f}, {-20, 50}, {180, 22});
    RectOf(rpm)->SetPivot({1.0f, 0.5f});
    rpm->SetAlignment(engine::TextAnchor::MiddleRight);
    bar("Fuel", -26, style.positive, HudIcon::Fuel, fuelBar);

    // The turn signals and hazard lights as the driver sees them on the dash.
    engine::Image* left =
        engine::DefaultControls::CreateImage(parent, HudIcons::Get(HudIcon::TurnLeft), externalLightOffColor);
    UICanvas::Place(left->gameObject(), {0.5f, 0.0f}, {-300, 70}, {54, 54});
    left->SetRaycastTarget(false);
    externalLeftTurnLightImage = left;
    engine::Image* right = engine::DefaultControls::CreateImage(parent, HudIcons::Get(HudIcon::TurnRight),
                                                                externalLightOffColor);
    UICanvas::Place(right->gameObject(), {0.5f, 0.0f}, {300, 70}, {54, 54});
    right->SetRaycastTarget(false);
    externalRightTurnLightImage = right;
    engine::Image* hazard =
        engine::DefaultControls::CreateImage(parent, HudIcons::Get(HudIcon::Hazard), externalLightOffColor);
    UICanvas::Place(hazard->gameObject(), {0.5f, 0.0f}, {0, 178}, {34, 34});
    hazard->SetRaycastTarget(false);
    externalBalizaLightImage = hazard;

    // The engine and engine-brake buttons beside the cluster.
    engine::Button* engineButton = MakeRoundButton(parent, HudIcon::Engine, "ExternalEngine", {0.5f, 0.0f},
                                                   kEngineButtonsBesideCluster, 68);
    externalEngineButton = engineButton;
    // The last child is the symbol. CheckEngineSwitch colours it by the engine's state, while the
    // disc behind it stays as it is.
    externalEngineBtn =
        engineButton->transform()->children().back()->gameObject()->GetComponent<engine::Image>();
    auto* engineTouch = engineButton->gameObject()->AddComponent<UITouchListener>();
    // The button gets no click handler here: its listener is bound to the start-engine channel in
    // Setup, so a press goes through the input manager like a key.
    engineTouch->uiTouchType = UITouchType::ClickAndHold;
    externalEngineTouchListener = engineTouch;
    engine::Button* brakeButton = MakeRoundButton(parent, HudIcon::EngineBrake, "ExternalEngineBrake",
                                                  {0.5f, 0.0f}, kEngineButtonsBesideCluster, 60);
    // Unlike the engine button, this one acts on the truck directly on a click.
    brakeButton->onClick += [this] { EngageEngineBrake(); };
    externalEngineBrakeBtn = static_cast<engine::Image*>(brakeButton->targetGraphic());
    externalEngineBrakeButton = brakeButton;
    externalEngineBrakeImage =
        brakeButton->transform()->children().back()->gameObject()->GetComponent<engine::Image>();
    // Both buttons have the same place, and CheckEngineSwitch shows one at a time: this one while
    // the engine runs, the other when it does not.
    brakeButton->gameObject()->SetActive(false);
}

void CanvasManager::BuildSwitchPanel(engine::Transform* parent) {
    engine::GameObject* panel = UICanvas::Node("PanelDrivingOptions", parent);
    UICanvas::Place(panel, {0.0f, 1.0f}, {16, -16}, {560, 330});
    auto* options = panel->AddComponent<PanelDrivingOptions>();
    panelDrivingOptions = options;
    options->Build(*this);
}

void CanvasManager::BuildTopButtons(engine::Transform* parent) {
    struct Entry {
        HudIcon icon;
        const char* name;
        std::function<void()> click;
    };
    // The buttons are laid out in this order from the right edge inwards. An entry without a click
    // action gets a UIButtonGPSCam component instead, so there may be just one such entry: a
    // second would overwrite gpsCamButton.
    const Entry entries[] = {
        {HudIcon::Menu, "ButtonMenu", [this] { MenuQuestion(); }},
        {HudIcon::Pause, "ButtonPause", [this] { TogglePause(); }},
        {HudIcon::Map, "ButtonMap", [this] { ShowPanelMap(panelMode != PanelMode::Map); }},
        {HudIcon::Tow, "ButtonTow",
         [this] {
             // The tow button closes its own panel and opens it from plain driving; with another
             // panel in front, or on foot, it does nothing.
             if (panelMode == PanelMode::Tow)
                 ShowPanelTow(false);
             else if (panelMode == PanelMode::TruckUI)
                 ShowPanelTow(true);
         }},
        {HudIcon::CameraSetup, "ButtonCameraSetup", [this] { OnClickCameraSetup(); }},
        {HudIcon::GpsCamera, "ButtonGPSCam", {}},
        {HudIcon::Walk, "ButtonWalk", [this] { WalkMode(); }},
        {HudIcon::SwitchCamera, "ButtonSwitchCam",
         [] {
             // From outside a press goes to the cockpit; from any other view it goes to the
             // outside one.
             if (CameraManager* cameras = CameraManager::Existing())
                 cameras->SetCam(cameras->currentCamIndex == CameraManager::kOutside ? CameraManager::kCockpit
                                                                                   : CameraManager::kOutside);
         }},
    };
    float x = -16.0f;
    for (const Entry& e : entries) {
        engine::Button* b = MakeRoundButton(parent, e.icon, e.name, {1.0f, 1.0f}, {x, -16}, 58);
        // Stores the buttons that ControlsOfChannel needs, matched by name. If a name in the table
        // changes without its pair here, the field stays empty and the matching channel reports no
        // button.
        for (auto [name, field] : {std::pair{"ButtonMap", &btnMap}, std::pair{"ButtonTow", &btnTow},
                                   std::pair{"ButtonWalk", &btnWalk}, std::pair{"ButtonSwitchCam", &btnSwitchCam}})
            if (std::string_view(e.name) == name) *field = b;
        if (e.click)
            b->onClick += e.click;
        else
            gpsCamButton = b->gameObject()->AddComponent<UIButtonGPSCam>();
        // 58 for the button and 8 for the gap; the eighth button has its offset at -16 - 7 * 66 =
        // -478.
        x -= 66.0f;
    }
    // The views of the right mirror and of the dashboard, each pressed again for the road ahead.
    const auto toggle = [](int view) {
        // The view is captured by value because the returned handler outlives this call.
        return [view] {
            if (CameraManager* cameras = CameraManager::Existing()) cameras->ToggleView(view);
        };
    };
    // On the left edge, the one side the map and the gear selector leave free.
    MakeRoundButton(parent, HudIcon::RightMirror, "ButtonMirrorRightCam", {0.0f, 0.5f}, {16, 100}, 58)->onClick +=
        toggle(CameraManager::kRightMirror);
    MakeRoundButton(parent, HudIcon::Dashboard, "ButtonTableroCam", {0.0f, 0.5f}, {16, 32}, 58)->onClick +=
        toggle(CameraManager::kDashboard);
}

// Makes every touch control once, including those that overlap and exclude each other: wheel or
// arrows, pedal buttons or sliders, and three gear controls. Which of them shows is settled later
// by SetSteerButtons, SetPedalButtons and SetGearboxControls, and Setup hides the whole group when
// the game is not played by touch.
void CanvasManager::BuildTouchControls(engine::Transform* parent) {
    engine::GameObject* touch = UICanvas::Node("TouchControls", parent);
    RectOf(touch->GetComponent<engine::RectTransform>())->Stretch();
    touchControls = touch;

    SteeringWheel* wheel = SteeringWheel::Create(touch->transform(), 250);
    UICanvas::Place(wheel->gameObject(), {0.0f, 0.0f}, {30, 30}, {250, 250});
    if (engine::Image* image = wheel->gameObject()->GetComponent<engine::Image>()) {
        image->SetSprite(HudIcons::Get(HudIcon::SteeringWheel));
        image->SetColor({0.92f, 0.94f, 0.98f, 0.85f});
    }
    btnSteerWheel = wheel->gameObject();

    const auto holdButtonIn = [&](engine::Transform* where, HudIcon icon, const char* name,
                                  const engine::Vector2& anchor, const engine::Vector2& offset,
                                  const engine::Vector2& size) {
        // Returns the listener and not the button, because the listener is what Setup binds to the
        // input channels; a caller reaches the object through it. On the pedals the button beside
        // it takes the colours that SwitchDriveMode and SwitchBrakeMode set.
        engine::GameObject* go = UICanvas::Node(name, where);
        UICanvas::Place(go, anchor, offset, size);
        engine::Image* back =
            UICanvas::Rectangle(go->transform(), engine::Color(0.07f, 0.08f, 0.10f, 0.80f), 16);
        RectOf(back)->Stretch();
        auto* button = go->AddComponent<engine::Button>();
        button->SetTargetGraphic(back);
        engine::Image* symbol = engine::DefaultControls::CreateImage(go->transform(), HudIcons::Get(icon),
                                                                     engine::Color(0.93f, 0.95f, 0.98f, 1));
        symbol->SetRaycastTarget(false);
        RectOf(symbol)->SetRect({0.15f, 0.15f}, {0.85f, 0.85f}, {0, 0}, {0, 0});
        symbol->SetPreserveAspect(true);
        auto* listener = go->AddComponent<UITouchListener>();
        listener->uiTouchType = UITouchType::ClickAndHold;
        return listener;
    };
    const auto holdButton = [&](HudIcon icon, const char* name, const engine::Vector2& anchor,
                                const engine::Vector2& offset, const engine::Vector2& size) {
        return holdButtonIn(touch->transform(), icon, name, anchor, offset, size);
    };
    // Two arrows of 120 with 20 between them. They lie over the wheel's area, so SetSteerButtons
    // shows one of the two kinds at a time.
    btnSteerLeftArrow =
        holdButton(HudIcon::ArrowLeft, "BtnSteerLeft", {0, 0}, {30, 40}, {120, 120})->gameObject();
    btnSteerRightArrow =
        holdButton(HudIcon::ArrowRight, "BtnSteerRight", {0, 0}, {170, 40}, {120, 120})->gameObject();
    UITouchListener* brake = holdButton(HudIcon::Brake, "BtnBrake", {1, 0}, {-180, 30}, {120, 170});
    UITouchListener* throttle = holdButton(HudIcon::Throttle, "BtnThrottle", {1, 0}, {-40, 30}, {100, 200});
    btnBrake = brake->gameObject();
    btnThrottle = throttle->gameObject();
    btnBrakeListener = brake;
    btnThrottleListener = throttle;

    SliderAutoZero* brakeSlider = SliderAutoZero::Create(touch->transform(), {90, 220}, "", parkBrakeColor);
    UICanvas::Place(brakeSlider->gameObject(), {1, 0}, {-170, 30}, {90, 220});
    SliderAutoZero* throttleSlider = SliderAutoZero::Create(touch->transform(), {90, 220}, "", runningColor);
    UICanvas::Place(throttleSlider->gameObject(), {1, 0}, {-40, 30}, {90, 220});
    sldrBrake = brakeSlider->gameObject();
    sldrThrottle = throttleSlider->gameObject();
    // The object is used for showing and hiding, the SliderAutoZero for releasing the pedal in
    // ForceResetTouchPedals.
    sldrBrakeAutoZero = brakeSlider;
    sldrThrottleAutoZero = throttleSlider;

    // Gear controls: the automatic lever, the sequential up and down, the H gate.
    engine::GameObject* autoBox = UICanvas::Node("GearboxAuto", touch->transform());
    UICanvas::Place(autoBox, {1, 0}, {-40, 250}, {70, 170});
    engine::Image* gate =
        UICanvas::Rectangle(autoBox->transform(), engine::Color(0.07f, 0.08f, 0.10f, 0.80f), 14);
    RectOf(gate)->Stretch();
    // D, N and R: touching one moves the lever there (forward, neutral, reverse).
    const char* labels[] = {"D", "N", "R"};
    // Three slots of 54 at heights 54, 0 and -54 fill 162 of the 170 high box. The index is the
    // order of the labels, and Setup relies on it: 0 (D) feeds gear up, 1 (N) neutral and 2 (R)
    // gear down.
    for (int i = 0; i < 3; ++i) {
        engine::Text* t =
            UICanvas::Label(autoBox->transform(), labels[i], 22, engine::UIStyle::Default().textMuted, true);
        UICanvas::Place(t->gameObject(), {0.5f, 0.5f}, {-22, 54.0f - 54.0f * i}, {24, 30});
        engine::GameObject* slot = UICanvas::Node(labels[i], autoBox->transform());
        UICanvas::Place(slot, {0.5f, 0.5f}, {0, 54.0f - 54.0f * i}, {70, 54});
        // An invisible image with zero alpha gives the slot an area that can be touched.
        engine::Image* hit =
            engine::DefaultControls::CreateImage(slot->transform(), nullptr, engine::Color(0, 0, 0, 0));
        RectOf(hit)->Stretch();
        auto* listener = slot->AddComponent<UITouchListener>();
        listener->uiTouchType = UITouchType::OneClick;
        autoGearTouch[static_cast<size_t>(i)] = listener;
    }
    engine::Image* lever = UICanvas::Rectangle(autoBox->transform(), engine::UIStyle::Default().accent, 10);
    // The lever starts on neutral; SetGearboxButtons later puts it where the gearbox stands.
    UICanvas::Place(lever->gameObject(), {0.5f, 0.5f}, autoGearboxNPosition, {30, 40});
    palancaAutoGearbox = RectOf(lever);
    gearboxAuto = autoBox;
    engine::GameObject* secBox = UICanvas::Node("GearboxSec", touch->transform());
    UICanvas::Place(secBox, {1, 0}, {-40, 250}, {80, 170});
    secGearTouch[0] =
        holdButtonIn(secBox->transform(), HudIcon::ArrowUp, "GearUp", {0.5f, 1}, {0, 0}, {80, 82});
    secGearTouch[1] =
        holdButtonIn(secBox->transform(), HudIcon::ArrowDown, "GearDown", {0.5f, 0}, {0, 0}, {80, 82});
    gearboxSec = secBox;
    // The H gate: 1 to 6 in two rows and reverse, as numbered keys.
    engine::GameObject* manualBox = UICanvas::Node("GearboxManual", touch->transform());
    UICanvas::Place(manualBox, {1, 0}, {-40, 250}, {150, 170});
    engine::Image* gateBack =
        UICanvas::Rectangle(manualBox->transform(), engine::Color(0.07f, 0.08f, 0.10f, 0.80f), 14);
    RectOf(gateBack)->Stretch();
    const char* gears[] = {"1", "2", "3", "4", "5", "6", "R"};
    for (int i = 0; i < 7; ++i) {
        engine::GameObject* key = UICanvas::Node(gears[i], manualBox->transform());
        // Integer division gives the column and the remainder the row: key 3 has i = 2, so x = -50
        // + 50 * 1 = 0 and y = 50; key 4 has i = 3, the same x and y = -6. Reverse sits alone in
        // the middle, below them at -62.
        const float x = i == 6 ? 0.0f : -50.0f + 50.0f * (i / 2);
        const float y = i == 6 ? -62.0f : (i % 2 == 0 ? 50.0f : -6.0f);
        UICanvas::Place(key, {0.5f, 0.5f}, {x, y}, {44, 44});
        engine::Image* face =
            engine::DefaultControls::CreateImage(key->transform(), engine::ProceduralSprites::Circle(44),
                                                 engine::Color(0.16f, 0.18f, 0.22f, 0.95f));
        RectOf(face)->Stretch();
        engine::Text* label =
            UICanvas::Label(key->transform(), gears[i], 20, engine::UIStyle::Default().text, true);
        label->SetRaycastTarget(false);
        RectOf(label)->Stretch();
        auto* listener = key->AddComponent<UITouchListener>();
        listener->uiTouchType = UITouchType::ClickAndHold;
        // Index i stands for gear i + 1, and 6 for reverse; the bindings in Setup and the lookup
        // in ControlsOfChannel use the same numbering.
        manualGearTouch[static_cast<size_t>(i)] = listener;
    }
    gearboxManual = manualBox;
}

void CanvasManager::BuildFullScreenPanels(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    const auto fullScreen = [&](const char* name, const char* titleId, const char* titleEnglish,
                                std::function<void()> close) {
        // Makes a dimmed full-screen panel with a title, hidden from the start. With an empty
        // close action it gets no close button, as for the finished job, which is closed through
        // ShowPanelJobFinished.
        engine::GameObject* go = UICanvas::Node(name, parent);
        RectOf(go->GetComponent<engine::RectTransform>())->Stretch();
        engine::Image* dim = UICanvas::Rectangle(go->transform(), engine::Color(0.02f, 0.03f, 0.04f, 0.72f));
        RectOf(dim)->Stretch();
        engine::Text* title =
            UICanvas::Label(go->transform(), UIText(titleId, titleEnglish), 44, style.text, true);
        UICanvas::Place(title->gameObject(), {0.5f, 0.5f}, {0, 60}, {900, 70});
        if (close) {
            engine::Button* b =
                engine::DefaultControls::CreateButton(go->transform(), UIText("close", "Close"));
            UICanvas::Place(b->gameObject(), {0.5f, 0.5f}, {0, -40}, {240, 62});
            b->onClick += std::move(close);
        }
        go->SetActive(false);
        return go;
    };
    // Close runs Pause(false), the full way back, so time, sound and the HUD return together as
    // the panel goes away.
    panelUnPause = fullScreen("PanelUnPause", "pause", "Pause", [this] { Pause(false); });
    SettingsMenu::AddOpenButton(panelUnPause->transform());
    panelMap = fullScreen("PanelMap", "map", "Map", [this] { ShowPanelMap(false); });
    panelTow = UITow::Build(parent, [this] { ShowPanelTow(false); })->panelTow;
    panelJobFinish =
        fullScreen("PanelJobFinish", "job_finished", "You delivered the cargo. Excellent work!", {});
    panelCameraSetup =
        fullScreen("PanelCameraSetup", "camera", "Camera", [this] { ShowPanelCameraSetup(false); });

    // The beam switch's light slider, opened by holding the beam switch.
    engine::GameObject* sliderGo = UICanvas::Node("LightSlider", parent);
    UICanvas::Place(sliderGo, {0.0f, 0.5f}, {600, 40}, {300, 60});
    engine::Image* sliderBack =
        UICanvas::Rectangle(sliderGo->transform(), engine::Color(0.05f, 0.06f, 0.08f, 0.88f), 14);
    RectOf(sliderBack)->Stretch();
    engine::Slider* slider = engine::DefaultControls::CreateSlider(sliderGo->transform());
    RectOf(slider)->SetRect({0, 0}, {1, 1}, {0, 0}, {-40, -24});
    // Four whole positions from 0 to 3: off, position lights, low beam, high beam.
    // OnLightSliderChange and the slider's opening in ProcessInput both use this numbering.
    slider->SetMinValue(0);
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    slider->onValueChanged += [this](float) { OnLightSliderChange(); };
    lightSlider = slider;
    lightSliderGO = sliderGo;
    sliderGo->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void CanvasManager::Init() {
    // Init can be run more than once: Build returns early if the canvas exists, and the engine
    // event is subscribed a single time. Without a level the vehicle and trailer fields keep what
    // they held.
    Build();
    panelMode = PanelMode::TruckUI;
    Show(lightSliderGO, false);
    LevelManager* level = LevelManager::Existing();
    if (level) {
        vehicle = level->currentVehicle;
        trailer = level->currentTrailer;
    }
    // These parts keep the vehicle handed over here, so they have to be bound again when the HUD
    // gets another one.
    if (UIButtonGPSCam* gps = gpsCamButton.get()) gps->v = vehicle;
    if (PanelGPSManager* gps = panelGPSManager.get()) gps->Bind(vehicle.get());
    if (GpsTargetButtons* targets = gpsTargets.get())
        targets->Bind(vehicle ? vehicle->GetComponentInChildren<GPS>(true) : nullptr);
    if (TelemetryPanel* panel = telemetryPanel.get()) panel->Bind(VehicleTelemetry::Existing());
    // The handle doubles as the mark that the subscription exists, and OnDestroy uses it to end
    // it.
    if (!engineTurnOff_) engineTurnOff_ = Engine::onTurnOff += [this] { EngineSwitch(); };
    StartCoroutine(SetupRoutine(), "Setup");
    initialized = true;
}

engine::Routine CanvasManager::SetupRoutine() {
    // By the end of the frame whatever other objects still set up in this frame is done, so Setup
    // reads settled input modes and vehicle data.
    co_await engine::WaitForEndOfFrame();
    Setup();
}

// Brings the controls in line with the input settings and the vehicle, then binds the touch
// listeners to the input channels. The colours come first, since the later repainting for drive
// and brake modes builds on the blocks SetInitColors saves.
void CanvasManager::Setup() {
    SetInitColors();
    SetGearboxControls();
    SetGearboxButtons();
    SetSteerButtons();
    SetPedalButtons();
    UpdateDrivingOptionsButtons();
    EngineSwitch();
    // The touch controls feed the input channels; played without a touch screen they stay hidden.
    InputManager* input = Input();
    const bool touch = input && input->inputMode == ControllerMode::Touch;
    Show(touchControls, touch);
    // The on-screen wheel takes the lower-left corner: by touch the telemetry panel stands above it,
    // clear of the view buttons on the left edge, where a finger can still reach it.
    telemetryAboveWheel_ = touch;
    if (TelemetryPanel* panel = telemetryPanel.get()) {
        RectOf(panel)->SetAnchoredPosition(touch ? kTelemetryAboveWheel : kTelemetryInCorner);
        // ClearDashboard also works out the panel's scale, which depends on telemetryAboveWheel_,
        // so it has to run after that flag is set, here with the view unchanged.
        ClearDashboard(dashboardInView_);
    }
    // The engine buttons are on the HUD whatever the controls: the mouse works them on a desktop.
    if (input) {
        const auto bind = [&](int channel, size_t binding, engine::Behaviour* listener) {
            auto& data = input->controlledInputs[static_cast<size_t>(channel)].inputData;
            // A channel with fewer bindings than asked for is left alone instead of being written
            // past its end.
            if (binding < data.size()) data[binding].uiTouchListener = listener;
        };
        // Two listeners on two bindings of one channel, so either button works the engine.
        bind(InputManager::kStartEngine, 0, externalEngineTouchListener.get());
        bind(InputManager::kStartEngine, 1, mainEngineTouchListener.get());
        // Held a second, the telemetry panel is the cruise control's switch, under a finger or the mouse.
        bind(InputManager::kCruiseControl, 0, telemetryTouchListener.get());
    }
    if (input && touch) {
        // From here on only touch play: the wheel, the sliders and the hold buttons become the
        // sources for the input manager. A control that is missing is passed as null or skipped.
        input->steeringWheel = btnSteerWheel ? btnSteerWheel->GetComponent<SteeringWheel>() : nullptr;
        if (sldrThrottle) input->sldrThrottle = sldrThrottle->GetComponent<engine::Slider>();
        if (sldrBrake) input->sldrBrake = sldrBrake->GetComponent<engine::Slider>();
        const auto bind = [&](int channel, size_t binding, engine::Behaviour* listener) {
            auto& data = input->controlledInputs[static_cast<size_t>(channel)].inputData;
            if (binding < data.size()) data[binding].uiTouchListener = listener;
        };
        bind(InputManager::kThrottle, 0, btnThrottleListener.get());
        bind(InputManager::kBrake, 0, btnBrakeListener.get());
        bind(InputManager::kSteer, 0,
             btnSteerLeftArrow ? btnSteerLeftArrow->GetComponent<UITouchListener>() : nullptr);
        bind(InputManager::kSteer, 1,
             btnSteerRightArrow ? btnSteerRightArrow->GetComponent<UITouchListener>() : nullptr);
        // Only the gear control of the gearbox in use feeds the gear channels.
        switch (input->gearboxMode) {
            // On the automatic lever the channels stand for positions: D feeds gear up, N neutral
            // and R gear down.
            case GearboxMode::Auto:
                bind(InputManager::kGearUp, 0, autoGearTouch[0].get());
                bind(InputManager::kGearN, 0, autoGearTouch[1].get());
                bind(InputManager::kGearDown, 0, autoGearTouch[2].get());
                break;
            case GearboxMode::Secuential:
                bind(InputManager::kGearUp, 0, secGearTouch[0].get());
                bind(InputManager::kGearDown, 0, secGearTouch[1].get());
                break;
            case GearboxMode::H:
                // Counts on kGear1 and the five channels after it being consecutive: g = 2 binds
                // key 3 to kGear1 + 2.
                for (int g = 0; g < 6; ++g)
                    bind(InputManager::kGear1 + g, 0, manualGearTouch[static_cast<size_t>(g)].get());
                bind(InputManager::kGearR, 0, manualGearTouch[6].get());
                break;
        }
    }
}

void CanvasManager::SetGearboxControls() {
    InputManager* input = Input();
    if (!input) return;
    Show(gearboxAuto, input->gearboxMode == GearboxMode::Auto);
    Show(gearboxSec, input->gearboxMode == GearboxMode::Secuential);
    Show(gearboxManual, input->gearboxMode == GearboxMode::H);
}

void CanvasManager::SetSteerButtons() {
    InputManager* input = Input();
    if (!input) return;
    // With an external controller no steering control is shown, whatever the steering mode says.
    if (input->inputMode == ControllerMode::External) {
        Show(btnSteerLeftArrow, false);
        Show(btnSteerRightArrow, false);
        Show(btnSteerWheel, false);
        return;
    }
    switch (input->steerInputMode) {
        case SteeringMode::SteeringWheel:
            Show(btnSteerLeftArrow, false);
            Show(btnSteerRightArrow, false);
            Show(btnSteerWheel, true);
            break;
        case SteeringMode::Arrows:
            Show(btnSteerWheel, false);
            Show(btnSteerLeftArrow, true);
            Show(btnSteerRightArrow, true);
            break;
        case SteeringMode::Accelerometer:
            Show(btnSteerLeftArrow, false);
            Show(btnSteerRightArrow, false);
            Show(btnSteerWheel, false);
            break;
    }
}

void CanvasManager::SetPedalButtons() {
    // All four go off first, so leaving early below, with no input manager or with another input
    // mode, ends with no pedal on the screen.
    Show(btnThrottle, false);
    Show(btnBrake, false);
    Show(sldrThrottle, false);
    Show(sldrBrake, false);
    InputManager* input = Input();
    if (!input || input->inputMode != ControllerMode::Touch) return;
    const bool sliders = input->touchMode == TouchMode::Slider;
    Show(sldrThrottle, sliders);
    Show(sldrBrake, sliders);
    Show(btnThrottle, !sliders);
    Show(btnBrake, !sliders);
}

// ---------------------------------------------------------------------------------------------
// Per frame

void CanvasManager::Update() {
    // Input comes first, so what a press changes, such as panelMode, is already in place when the
    // gauges, the telemetry panel and the camera checks below run in the same frame.
    ProcessInput();
    UpdateCluster();
    if (TelemetryPanel* panel = telemetryPanel.get())
        panel->SetDrivingPanelUp(panelMode == PanelMode::TruckUI);
    // The engine reaches running a few steps after the starter's news; the switch follows the state.
    if (Vehicle* v = vehicle.get(); v && initialized && !v->engine.isStarting && !v->engine.isStopping) {
        // The state is 2 for running, 1 for contact and 0 for off, the same code CheckEngineSwitch
        // stores when it draws. A difference means the tile is out of date. Starting and stopping
        // are skipped, because the drawing routine waits for their end.
        const int state = v->engine.isOn ? 2 : v->engine.isContactOn ? 1 : 0;
        if (state != engineStateDrawn_) EngineSwitch();
    }
    // The camera's first-person and truck-mode changes.
    const CameraManager* cameras = CameraManager::Existing();
    const bool onFoot = cameras && cameras->IsFirstPerson();
    // Acts on the change and not on the state, so panels and a panelMode set by others between two
    // changes are left alone.
    if (initialized && onFoot != wasFirstPerson_) {
        wasFirstPerson_ = onFoot;
        if (onFoot) {
            Show(truckModeUI, false);
            Show(firstPersonModeUI, true);
            panelMode = PanelMode::FirstPersonMode;
        } else {
            Show(firstPersonModeUI, false);
            Show(truckModeUI, true);
            panelMode = PanelMode::TruckUI;
            // A pedal held while the HUD went away must not still count as pressed when it
            // returns.
            ForceResetTouchPedals();
        }
    }
    // From the seat and the dashboard view the cab's own instruments show speed, revs, fuel and the
    // signals: the HUD's repeats of them would cover them.
    const int view = cameras ? cameras->currentCamIndex : CameraManager::kOutside;
    // On foot the dashboard view is ruled out, even if the camera index still names a cab view.
    const bool dashboard = !onFoot && (view == CameraManager::kCockpit || view == CameraManager::kDashboard);
    if (initialized && dashboard != dashboardInView_) {
        dashboardInView_ = dashboard;
        ClearDashboard(dashboard);
    }
}

void CanvasManager::ClearDashboard(bool inCab) {
    // Hides what the cab's own dials already show, or brings it back. The lamps are switched one
    // by one because they are not children of the cluster.
    Show(cluster, !inCab);
    for (const engine::Ref<engine::Image>& lamp :
         {externalLeftTurnLightImage, externalRightTurnLightImage, externalBalizaLightImage})
        if (engine::Image* image = lamp.get()) image->gameObject()->SetActive(!inCab);
    // The engine buttons stand beside the cluster outside; in the cab they drop below the dials.
    const engine::Vector2 engineAt = inCab ? kEngineButtonsInCab : kEngineButtonsBesideCluster;
    // Both buttons are moved, the hidden one too, so that the swap in CheckEngineSwitch keeps the
    // same place.
    for (const engine::Ref<engine::Button>& button : {externalEngineButton, externalEngineBrakeButton})
        if (engine::Button* b = button.get()) RectOf(b)->SetAnchoredPosition(engineAt);
    // The telemetry panel keeps to the corner under the dashboard's small gauges.
    if (TelemetryPanel* panel = telemetryPanel.get()) {
        // The smaller of the two limits wins, since in the cab and above the wheel the panel has
        // to fit both places at once.
        const float scale = std::min(inCab ? kTelemetryScaleInCab : 1.0f,
                                     telemetryAboveWheel_ ? kTelemetryScaleAboveWheel : 1.0f);
        panel->transform()->SetLocalScale({scale, scale, 1.0f});
    }
}

void CanvasManager::FixedUpdate() {
    UpdateGearDisplay();
}

void CanvasManager::ProcessInput() {
    // Nothing is read before Init. The order below matters: pause and map are handled before the
    // return for a paused game, since they are also what ends the pause; all else waits until the
    // game runs. While loading, towing or repairing, every switch is ignored, pause included.
    if (!initialized) return;
    InputManager* input = Input();
    if (!input) return;
    Vehicle* v = vehicle.get();
    const bool busy = isHandleLoad || isTowing || isRepairing;
    if (!busy) {
        if (input->pauseSwitch) Pause(!isPaused);
        if (input->mapSwitch) {
            if (panelMode == PanelMode::Map)
                ShowPanelMap(false);
            else if (panelMode == PanelMode::TruckUI)
                ShowPanelMap(true);
        }
    }
    if (isPaused || busy) return;
    // When the truck reads the same channels itself, the HUD must not act on them too: a toggle
    // done twice, such as the parking brake, would end where it began. The HUD then merely
    // schedules a redraw of those tiles.
    const bool truckActs = TruckActsOnItsSwitches();
    if (truckActs) {
        if (input->parkBrakeSwitch || input->differentialLockSwitch || input->engineBrakeSwitch ||
            input->truckAxleLiftSwitch || input->cruiseControlHeld)
            if (!redrawPending_) {
                // The flag allows one waiting routine at a time; cruiseControlHeld can be true for
                // many frames in a row, and each would otherwise start another.
                redrawPending_ = true;
                StartCoroutine(RedrawTruckSwitchesLater());
            }
    } else if (input->parkBrakeSwitch) {
        EngageParkBrake();
    }
    if (input->menuSwitch) MenuQuestion();
    if (input->towSwitch) {
        if (panelMode == PanelMode::Tow)
            ShowPanelTow(false);
        else if (panelMode == PanelMode::TruckUI)
            ShowPanelTow(true);
    }
    if (!truckActs && input->differentialLockSwitch && v) v->differential.SwitchLock();
    if (!truckActs && input->truckAxleLiftSwitch) TruckHydraulicLift();
    if (input->trailerAxleLiftSwitch) TrailerHydraulicLift();

    const float dt = engine::Time::deltaTime();
    // Cruise control engages after a second's hold; the keyboard keeps its held state beside the
    // one-frame press.
    PlayerDriveAssist* assist = v ? v->playerDriveAssist.get() : nullptr;
    // With the truck acting on its switches this is false, so the hold is not counted here and
    // cruise control is left to the truck.
    const bool cruiseHeld = !truckActs && (input->cruiseControlSwitch || input->cruiseControlHeld);
    if (cruiseHeld && assist && !assist->isCruiseControlOn) {
        // The count adds up frame times while held, and starts over after it has acted or once the
        // switch is let go, so two short presses do not add up to a hold.
        cruiseControlHoldTimer += dt;
        if (cruiseControlHoldTimer > kCruiseHoldSeconds) {
            // Held while the telemetry shows another page than the speed, the switch resets the trip.
            const VehicleTelemetry* telemetry = VehicleTelemetry::Existing();
            if (telemetry && telemetry->initialized && telemetry->mode != TelemetryMode::Speedometre)
                ResetOC();
            else
                assist->EngageCruiseControl();
            cruiseControlHoldTimer = 0.0f;
        }
    } else if (!cruiseHeld && cruiseControlHoldTimer > 0.0f) {
        cruiseControlHoldTimer = 0.0f;
    }

    // Holding the beam switch opens the light slider; it closes 2 s after it opened or last changed.
    if (input->beamLightSwitch) {
        lightSliderOpenTimer += dt;
        // With the slider already open the condition fails, so its position is not set again under
        // the player's finger.
        if (lightSliderOpenTimer > kLightSliderOpenSeconds && lightSliderGO && !lightSliderGO->activeSelf()) {
            lightSliderGO->SetActive(true);
            if (VehicleLights* lights = LightsOf(v); lights && lightSlider) {
                const int pos = lights->mainStatus == LightStatus::Reglamentary ? 1
                                : lights->mainStatus == LightStatus::Lo         ? 2
                                : lights->mainStatus == LightStatus::Hi         ? 3
                                                                                : 0;
                // Set without notifying, since a change event would run OnLightSliderChange and
                // switch the very lights that are being read.
                lightSlider->SetValueWithoutNotify(static_cast<float>(pos));
            }
        }
    } else {
        lightSliderOpenTimer = 0.0f;
    }
    if (lightSliderGO && lightSliderGO->activeSelf()) {
        lightSliderHoldTimer += dt;
        // The time alone does not close it: while the beam switch is still held the slider stays,
        // and it closes after the release.
        if (lightSliderHoldTimer > kLightSliderCloseSeconds && !input->beamLightSwitch) {
            lightSliderGO->SetActive(false);
            lightSliderHoldTimer = 0.0f;
        }
    }

    if (!truckActs && input->engineBrakeSwitch) EngageEngineBrake();
    if (input->hoodSwitch) OpenHood();
    if (input->bateaSwitch) SubirOBajarBatea();
    if (input->walkModeSwitch) WalkMode();
    if (input->resetOCSwitch) ResetOC();
    if (input->oCNextScreenSwitch) OCNextScreen();
    // On foot the lights' key is the walker's flashlight.
    if (input->mainLightsSwitch && panelMode != PanelMode::FirstPersonMode) MainLightSwitch();
    if (input->turnLeftLightSwitch) TurnLightSwitch(LightStatus::TurnLeft);
    if (input->turnRightLightSwitch) TurnLightSwitch(LightStatus::TurnRight);
    if (input->beaconLightSwitch) TurnLightSwitch(LightStatus::Beacon);
    // 0 is the front fog light and 1 the rear one.
    if (input->fogFrontLightSwitch) FogLightSwitch(0);
    if (input->fogRearLightSwitch) FogLightSwitch(1);
    if (input->cabinInternalLightSwitch) CabinInternalLightSwitch();
    if (input->wipersSwitch) WipersSwitch();
    if (input->hornSwitch && vehicle)
        if (auto* sound = vehicle->GetComponent<VehicleSound>()) sound->HornSwitch();
}

// Recognises the truck's input source by its class: with InputManagerTruckInput the truck acts on
// its switches on its own. No vehicle, or another source, leaves the switches to the HUD.
bool CanvasManager::TruckActsOnItsSwitches() const {
    const Vehicle* v = vehicle.get();
    return v && dynamic_cast<const InputManagerTruckInput*>(v->inputSource.get()) != nullptr;
}

engine::Routine CanvasManager::RedrawTruckSwitchesLater() {
    // The truck may act later in the frame than the HUD, so the tiles are read after both have
    // run. The flag is cleared before drawing, which lets the next press schedule again.
    co_await engine::WaitForEndOfFrame();
    redrawPending_ = false;
    RedrawTruckSwitches();
}

// Draws the tiles from the truck's state and changes nothing on the truck, so it can be called as
// often as needed.
void CanvasManager::RedrawTruckSwitches() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    if (v->brake.isParkBrakeActive)
        DrawOn(mainParkBrake, parkBrakeColor);
    else
        DrawOff(mainParkBrake);
    if (v->engine.isEngineBrakeOn) {
        DrawOn(mainEngineBrake, engineBrakeColor);
        Colour(externalEngineBrakeImage, engineBrakeColor);
    } else {
        DrawOff(mainEngineBrake);
        Colour(externalEngineBrakeImage, lightOffColor);
    }
    EngageDiffLock();
    // A negative index turns into a very large number here and fails the size check below, so it
    // draws nothing. The other axle lookups in this code work the same way.
    const size_t i = static_cast<size_t>(v->chasis.hydraulicAxleIndex);
    if (v->chasis.hasHydraulicAxle && i < v->chasis.axles.size())
        DrawHydraulic(mainTruckAxleLift, static_cast<int>(v->chasis.axles[i].hydraulicStatus),
                      truckAxleLiftColor);
    const bool cruising = v->playerDriveAssist && v->playerDriveAssist->isCruiseControlOn;
    if (cruising)
        DrawOn(cruise, engineBrakeColor);
    else
        DrawOff(cruise);
}

void CanvasManager::MenuQuestion() {
    // Asks from driving and on foot; with a panel or the map in front the key does nothing.
    if (panelMode != PanelMode::TruckUI && panelMode != PanelMode::FirstPersonMode) return;
    const bool tutorial = LevelManager::Existing() && LevelManager::Existing()->mode == LevelMode::Tutorial;
    // The lesson panel is taken away for the time of the question. The second action brings it
    // back through ShowPanelTutorial; outside the lessons that action is empty.
    if (tutorial) Show(tutorialModeUI, false);
    Modal::Instance()->CartelYesNo(
        "", UIText("question_go_back_to_menu", "Do you want to go back to main menu?"),
        [] { UIManager::Instance()->GoToMainMenu(); },
        tutorial ? Modal::WhileAlive(this, [](CanvasManager& hud) { hud.ShowPanelTutorial(); })
                 : Modal::Action());
}

void CanvasManager::WalkMode() {
    Vehicle* v = vehicle.get();
    const bool still = v && v->kmhRigidbody < kWalkOutMaxKmh;
    // One key for both ways: out of a truck slower than kWalkOutMaxKmh, or back in while the enter
    // button is shown.
    if ((still && panelMode == PanelMode::TruckUI) ||
        (panelMode == PanelMode::FirstPersonMode && buttonEnterTruck && buttonEnterTruck->activeSelf())) {
        if (CameraManager* cameras = CameraManager::Existing()) cameras->ClickEnterExitTruckButton();
        return;
    }
    LiveMessageManager* messages = LiveMessageManager::Instance();
    messages->Custom(
        UIText("cant_get_out_of_truck_moving", "You can't get out of the truck while is moving."), 3,
        messages->prohibido, 1.0f);
}

// Lists the HUD controls that stand for an input channel. Controls that were not built are left
// out, so the list holds no null and may be empty, as it also is for a channel with no control
// here. Apart from the way back into the truck, it does not check whether a control is visible.
std::vector<engine::Component*> CanvasManager::ControlsOfChannel(int channel) const {
    std::vector<engine::Component*> out;
    const auto add = [&out](engine::Component* c) {
        if (c) out.push_back(c);
    };
    const auto tile = [&add](const HudSwitch& s) { add(s.button.get()); };
    using IM = InputManager;
    switch (channel) {
        case IM::kThrottle: add(btnThrottleListener.get()); break;
        case IM::kBrake: add(btnBrakeListener.get()); break;
        case IM::kGearUp: add(autoGearTouch[0].get()); add(secGearTouch[0].get()); break;
        case IM::kGearN: add(autoGearTouch[1].get()); break;
        case IM::kGearDown: add(autoGearTouch[2].get()); add(secGearTouch[1].get()); break;
        case IM::kStartEngine: add(externalEngineButton.get()); tile(mainEngine); break;
        case IM::kDiffLock: tile(mainDiffLock); break;
        case IM::kTruckAxleLift: tile(mainTruckAxleLift); break;
        case IM::kTrailerAxleLift: tile(mainTrailerAxleLift); break;
        case IM::kCamSwitch: add(btnSwitchCam.get()); break;
        case IM::kEngineBrake: add(externalEngineBrakeButton.get()); tile(mainEngineBrake); break;
        case IM::kCruiseControl:
            // Held, the telemetry panel is the cruise control's switch on the HUD.
            tile(cruise);
            if (telemetryPanel) add(telemetryPanel->gameObject()->GetComponent<engine::Button>());
            break;
        case IM::kParkBrake: tile(mainParkBrake); break;
        case IM::kHood: tile(mainHood); break;
        // Two channels share one tile: the light switch and the beam switch are the same button on
        // the HUD.
        case IM::kMainLights:
        case IM::kLightBeam: tile(mainLight); break;
        case IM::kTurnRight: tile(rightTurnLight); break;
        case IM::kTurnLeft: tile(leftTurnLight); break;
        case IM::kBeacon: tile(balizaLight); break;
        case IM::kFogFront: tile(frontFogLight); break;
        case IM::kCabinInternalLight: tile(cabinLight); break;
        case IM::kWipers: tile(mainWipers); break;
        case IM::kHorn: tile(horn); break;
        case IM::kBatea: tile(mainBateaVolcable); break;
        case IM::kMap: add(btnMap.get()); break;
        case IM::kTow: add(btnTow.get()); break;
        case IM::kWalkMode:
            // The key gets out by the cab's walk button, and in by the way in only while it is shown
            // at the door.
            if (panelMode == PanelMode::FirstPersonMode) {
                const FirstPersonModeUI* foot = FirstPersonModeUI::Existing();
                if (engine::Button* in = foot ? foot->btnEnterTruck.get() : nullptr; in && in->gameObject()->activeInHierarchy())
                    add(in);
            } else {
                add(btnWalk.get());
            }
            break;
        default:
            // The gears are taken as one run of channels from kGear1 to kGearR, so sixth gear is
            // index 5 and reverse index 6; a channel outside the run adds nothing.
            if (channel >= IM::kGear1 && channel <= IM::kGearR)
                add(manualGearTouch[static_cast<size_t>(channel - IM::kGear1)].get());
            break;
    }
    return out;
}

void CanvasManager::UpdateCluster() {
    Vehicle* v = vehicle.get();
    // Nothing is redrawn while the driving HUD is hidden. Each gauge is compared with the value
    // drawn last, so it catches up once the HUD returns.
    if (!v || !truckModeUI || !truckModeUI->activeInHierarchy()) return;
    // Rounded and without a sign: -12.6 km/h shows as 13.
    const int speed = static_cast<int>(std::lround(std::abs(v->kmhSpeedometre)));
    if (speed != lastSpeedShown_ && speedDigits) {
        lastSpeedShown_ = speed;
        speedDigits->SetValue(speed);
    }
    // A maximum of zero cannot be divided by, so 2500 stands in for it.
    const float maxRpm = v->engine.maxRPM > 0.0f ? v->engine.maxRPM : 2500.0f;
    const float rpmFill = std::clamp(v->engine.engineRPM / maxRpm, 0.0f, 1.0f);
    // Compared with the last drawn fill and not the last frame's, so slow changes add up until
    // they count. With a maximum of 2500 rpm the bar is redrawn once the change exceeds 10 rpm.
    if (std::abs(rpmFill - lastRpmFill_) > 0.004f && rpmBar) {
        lastRpmFill_ = rpmFill;
        rpmBar->SetFillAmount(rpmFill);
        // The last tenth of the range reads red.
        rpmBar->SetColor(rpmFill > 0.9f ? parkBrakeColor : engine::UIStyle::Default().accent);
    }
    const float fuelFill = std::clamp(v->chasis.fuelPercent / 100.0f, 0.0f, 1.0f);
    // The fuel bar moves in finer steps, above 0.2% of the tank, and turns red below 15%.
    if (std::abs(fuelFill - lastFuelFill_) > 0.002f && fuelBar) {
        lastFuelFill_ = fuelFill;
        fuelBar->SetFillAmount(fuelFill);
        fuelBar->SetColor(fuelFill < 0.15f ? parkBrakeColor : engine::UIStyle::Default().positive);
    }
}

// ---------------------------------------------------------------------------------------------
// Pause and panels

void CanvasManager::HideModePanels(bool show) {
    // With false it hides and with true it restores what belongs to the mode at the time of the
    // call, so a changed panelMode restores a different set. Panels opened over the HUD go
    // together with the driving HUD. For the map the default applies and nothing is touched.
    switch (panelMode) {
        case PanelMode::TruckUI:
            Show(truckModeUI, show);
            break;
        case PanelMode::FirstPersonMode:
            Show(firstPersonModeUI, show);
            break;
        case PanelMode::Tow:
            Show(panelTow, show);
            Show(truckModeUI, show);
            break;
        case PanelMode::JobFinish:
            Show(panelJobFinish, show);
            Show(truckModeUI, show);
            break;
        case PanelMode::CamSetup:
            Show(panelCameraSetup, show);
            Show(truckModeUI, show);
            break;
        default:
            break;
    }
}

// Stops or resumes the game: time scale, sound, panels and the lesson panel together. The two
// halves mirror each other, so something added to one needs its counterpart in the other.
void CanvasManager::Pause(bool pause) {
    const bool tutorial = LevelManager::Existing() && LevelManager::Existing()->mode == LevelMode::Tutorial;
    if (pause) {
        isPaused = true;
        // The map pauses the game as well, but it is in front itself, so the pause panel stays
        // away.
        Show(panelUnPause, panelMode != PanelMode::Map);
        SoundManager::Instance()->MuteAllSound();
        HideModePanels(false);
        if (tutorial) Show(tutorialModeUI, false);
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    // While the map is open the game stays paused, whoever asks; ShowPanelMap leaves the map mode
    // first and then calls this.
    if (panelMode == PanelMode::Map) return;
    isPaused = false;
    engine::Time::SetTimeScale(1.0f);
    Show(panelUnPause, false);
    SoundManager::Instance()->UnMuteAllSound();
    ForceResetTouchPedals();
    HideModePanels(true);
    if (tutorial) Show(tutorialModeUI, true);
}

// Opening is possible from plain driving and closing while the map is open; any other call changes
// nothing.
void CanvasManager::ShowPanelMap(bool value) {
    if (value) {
        if (panelMode != PanelMode::TruckUI) return;
        Show(panelMap, true);
        if (engine::GameObject* panel = panelMap.get()) MapViewer::Instance()->Open(*panel);
        // The mode is set before the pause, so Pause leaves its own panel hidden and
        // HideModePanels touches nothing.
        panelMode = PanelMode::Map;
        Pause(true);
        return;
    }
    if (panelMode != PanelMode::Map) return;
    if (MapViewer* map = MapViewer::Existing()) map->Close();
    panelMode = PanelMode::TruckUI;  // before the unpause, which the map holds while open
    Pause(false);
    ShowPanelOverHud(panelMap, PanelMode::Map, false);
}

void CanvasManager::ShowPanelOverHud(const engine::Ref<engine::GameObject>& panel, PanelMode mode,
                                     bool value) {
    // Shared by the tow, job and camera panels, and by the map for closing. Opening puts the panel
    // over the driving HUD, which stays active beneath it. Closing sets the driving mode without
    // asking which mode was current, so call it with false for the panel that is open.
    Show(panel, value);
    if (value) {
        panelMode = mode;
        return;
    }
    // Back to driving: the HUD returns with its touch pedals released.
    Show(truckModeUI, true);
    ForceResetTouchPedals();
    panelMode = PanelMode::TruckUI;
}

void CanvasManager::ShowPanelTow(bool value) {
    ShowPanelOverHud(panelTow, PanelMode::Tow, value);
    if (value)
        if (UITow* tow = panelTow ? panelTow->GetComponent<UITow>() : nullptr) tow->Open();
}

void CanvasManager::ShowPanelJobFinished(bool value) {
    ShowPanelOverHud(panelJobFinish, PanelMode::JobFinish, value);
}

void CanvasManager::ShowPanelCameraSetup(bool value) {
    ShowPanelOverHud(panelCameraSetup, PanelMode::CamSetup, value);
}

void CanvasManager::OnClickCameraSetup() {
    // A toggle between driving and the camera panel; in the other modes it does nothing.
    if (panelMode == PanelMode::TruckUI)
        ShowPanelCameraSetup(true);
    else if (panelMode == PanelMode::CamSetup)
        ShowPanelCameraSetup(false);
}

void CanvasManager::ShowPanelTutorial() {
    Show(tutorialModeUI, true);
}

// Releases sliders and buttons alike, whichever kind is in use, so no caller has to ask for the
// touch mode.
void CanvasManager::ForceResetTouchPedals() {
    if (SliderAutoZero* s = sldrBrakeAutoZero.get()) s->ForceReset();
    if (SliderAutoZero* s = sldrThrottleAutoZero.get()) s->ForceReset();
    if (UITouchListener* l = btnBrakeListener.get()) l->ForceReset();
    if (UITouchListener* l = btnThrottleListener.get()) l->ForceReset();
}

// ---------------------------------------------------------------------------------------------
// Switches

void CanvasManager::DrawOn(HudSwitch& s, const engine::Color& color) {
    // A tile shows its state twice, by the icon's colour and by the stick; with one left out it
    // would look half switched. This changes the picture and nothing on the vehicle.
    Colour(s.image, color);
    Colour(s.stick, stickOnColor);
}

void CanvasManager::DrawOff(HudSwitch& s) {
    Colour(s.image, lightOffColor);
    Colour(s.stick, stickOffColor);
}

// An axle on its way is drawn as if it had arrived, so the tile answers at once to a press.
// NotHydraulic leaves the tile as it is.
void CanvasManager::DrawHydraulic(HudSwitch& s, int status, const engine::Color& color) {
    switch (static_cast<HydraulicStatus>(status)) {
        case HydraulicStatus::Up:
        case HydraulicStatus::MovingUp:
            DrawOn(s, color);
            break;
        case HydraulicStatus::Down:
        case HydraulicStatus::MovingDown:
            DrawOff(s);
            break;
        case HydraulicStatus::NotHydraulic:
            break;
    }
}

// The common path of many switches: ask the vehicle, wait, then draw from its new state rather
// than from a guess. Both functions are taken by value, so the coroutine owns them across the
// wait. The object may be gone by then, which is why the draw functions hold a Ref and test it
// first.
engine::Routine CanvasManager::Later(std::function<void()> request, std::function<void()> draw) {
    request();
    co_await engine::WaitForEndOfFrame();
    draw();
}

void CanvasManager::EngageParkBrake() {
    Vehicle* v = vehicle.get();
    // While the low-pressure automatic brake is active the switch is refused and the tile stays as
    // it is.
    if (!v || v->brake.isLowPressAutoBrakeActive) return;
    if (v->brake.isParkBrakeActive) {
        v->brake.EngageParkBrake(false);
        DrawOff(mainParkBrake);
    } else {
        v->brake.EngageParkBrake(true);
        DrawOn(mainParkBrake, parkBrakeColor);
    }
}

void CanvasManager::EngageEngineBrake() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    // A toggle that draws the tile and the round button beside the cluster alike. It is reached
    // both by that button's click and by the input switch.
    if (v->engine.isEngineBrakeOn) {
        v->engine.EngageBrakeEngine(false);
        DrawOff(mainEngineBrake);
        Colour(externalEngineBrakeImage, lightOffColor);
    } else {
        v->engine.EngageBrakeEngine(true);
        DrawOn(mainEngineBrake, engineBrakeColor);
        Colour(externalEngineBrakeImage, engineBrakeColor);
    }
}

void CanvasManager::OpenHood() {
    VehicleVisuals* visuals = VisualsOf(vehicle.get());
    if (!visuals) return;
    // A hood that is closing counts as closed, so a press halfway opens it again; in any other
    // state the press closes it.
    if (visuals->hoodStatus == HoodStatus::Closed || visuals->hoodStatus == HoodStatus::Closing) {
        DrawOn(mainHood, hoodColor);
        visuals->OpenHood();
    } else {
        DrawOff(mainHood);
        visuals->CloseHood();
    }
}

// Draws the lamp from the truck's state, in spite of its name; the lock is switched in
// ProcessInput or by the truck itself.
void CanvasManager::EngageDiffLock() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    if (v->differential.isAutolockOn)
        DrawOn(mainDiffLock, diffLockColor);
    else
        DrawOff(mainDiffLock);
}

void CanvasManager::ResetOC() {
    Vehicle* v = vehicle.get();
    if (OnboardComputer* oc = v ? v->gameObject()->GetComponent<OnboardComputer>() : nullptr) oc->ResetData();
}

void CanvasManager::OCNextScreen() {
    Vehicle* v = vehicle.get();
    if (Cockpit* cockpit = v ? v->gameObject()->GetComponent<Cockpit>() : nullptr) cockpit->OCNextScreen();
}

void CanvasManager::MainLightSwitch() {
    VehicleLights* lights = LightsOf(vehicle.get());
    if (!lights) return;
    StartCoroutine(Later([lights] { lights->MainLightsSwitch(); },
                         [this, l = engine::Ref<VehicleLights>(lights)] {
                             if (!l) return;
                             engine::Image* image = mainLight.image.get();
                             // The tile carries the state in its picture as well as its colour.
                             // Off shows the position-light picture in the off colour.
                             switch (l->mainStatus) {
                                 case LightStatus::Reglamentary:
                                     if (image) image->SetSprite(reglamentarySprite);
                                     DrawOn(mainLight, reglamentaryColor);
                                     break;
                                 case LightStatus::Lo:
                                     if (image) image->SetSprite(loSprite);
                                     DrawOn(mainLight, loColor);
                                     break;
                                 case LightStatus::Hi:
                                     if (image) image->SetSprite(hiSprite);
                                     DrawOn(mainLight, hiColor);
                                     break;
                                 case LightStatus::Off:
                                     if (image) image->SetSprite(reglamentarySprite);
                                     DrawOff(mainLight);
                                     break;
                                 default:
                                     break;
                             }
                         }));
}

void CanvasManager::OnLightSliderChange() {
    // Each move restarts the closing time, so the slider stays open while it is being used.
    lightSliderHoldTimer = 0.0f;
    VehicleLights* lights = LightsOf(vehicle.get());
    if (!lights || !lightSlider) return;
    engine::Image* image = mainLight.image.get();
    // The value comes as a float and is rounded to the nearest position. The tile is drawn at once
    // from that position, without the wait that MainLightSwitch has before it reads the lights.
    switch (static_cast<int>(std::lround(lightSlider->value()))) {
        case 0:
            lights->SliderLightSwitch(LightStatus::Off);
            if (image) image->SetSprite(reglamentarySprite);
            DrawOff(mainLight);
            break;
        case 1:
            lights->SliderLightSwitch(LightStatus::Reglamentary);
            if (image) image->SetSprite(reglamentarySprite);
            DrawOn(mainLight, reglamentaryColor);
            break;
        case 2:
            lights->SliderLightSwitch(LightStatus::Lo);
            if (image) image->SetSprite(loSprite);
            DrawOn(mainLight, loColor);
            break;
        case 3:
            lights->SliderLightSwitch(LightStatus::Hi);
            if (image) image->SetSprite(hiSprite);
            DrawOn(mainLight, hiColor);
            break;
        default:
            break;
    }
}

void CanvasManager::TurnLightSwitch(LightStatus ls) {
    // The routine uses the lights without a test before its first wait, so this check has to stay
    // ahead of it.
    if (!LightsOf(vehicle.get())) return;
    StartCoroutine(TurnLightRoutine(ls));
}

// Requests the change, reads the state that results, draws the other two signals dark and then
// blinks the chosen one. The state read may differ from ls: when no signal is on after the
// request, the default branch darkens all three and ends.
engine::Routine CanvasManager::TurnLightRoutine(LightStatus ls) {
    engine::Ref<VehicleLights> lights = LightsOf(vehicle.get());
    lights->TurnLightChangeState(ls);
    co_await engine::WaitForEndOfFrame();
    if (!lights) co_return;
    // Each request takes a new number, and the loop below goes on only while its own is the
    // latest. If the number rises from 4 to 5, the loop holding 4 ends at its next check, so two
    // loops do not go on driving the tiles together.
    const uint64_t id = ++turnLoopId_;
    const LightStatus status = lights->beaconStatus;
    const auto off = [this](const engine::Ref<engine::Image>& i) { Colour(i, lightOffColor); };
    const auto extOff = [this](const engine::Ref<engine::Image>& i) { Colour(i, externalLightOffColor); };
    HudSwitch* signal = nullptr;
    engine::Ref<engine::Image> external;
    // The left lamp's channel serves for the left signal and also for the hazard lights, whose
    // case does not change it.
    int channel = VehicleLights::kTurnLeft;
    engine::Color lit = loColor;
    switch (status) {
        case LightStatus::TurnLeft:
            off(balizaLight.image);
            extOff(externalBalizaLightImage);
            off(rightTurnLight.image);
            Colour(balizaLight.stick, stickOffColor);
            Colour(leftTurnLight.stick, stickOnColor);
            Colour(rightTurnLight.stick, stickOffColor);
            extOff(externalRightTurnLightImage);
            signal = &leftTurnLight;
            external = externalLeftTurnLightImage;
            break;
        case LightStatus::TurnRight:
            off(balizaLight.image);
            extOff(externalBalizaLightImage);
            off(leftTurnLight.image);
            Colour(balizaLight.stick, stickOffColor);
            Colour(leftTurnLight.stick, stickOffColor);
            Colour(rightTurnLight.stick, stickOnColor);
            extOff(externalLeftTurnLightImage);
            signal = &rightTurnLight;
            external = externalRightTurnLightImage;
            channel = VehicleLights::kTurnRight;
            break;
        case LightStatus::Beacon:
            off(leftTurnLight.image);
            off(rightTurnLight.image);
            Colour(balizaLight.stick, stickOnColor);
            Colour(leftTurnLight.stick, stickOffColor);
            Colour(rightTurnLight.stick, stickOffColor);
            extOff(externalLeftTurnLightImage);
            extOff(externalRightTurnLightImage);
            signal = &balizaLight;
            external = externalBalizaLightImage;
            lit = balizaColor;
            break;
        default:
            for (HudSwitch* s : {&leftTurnLight, &rightTurnLight, &balizaLight}) {
                off(s->image);
                Colour(s->stick, stickOffColor);
            }
            extOff(externalLeftTurnLightImage);
            extOff(externalRightTurnLightImage);
            extOff(externalBalizaLightImage);
            co_return;
    }
    // Blink with the lamps while this signal stays selected; a newer request ends this loop.
    while (lights && lights->beaconStatus == status && id == turnLoopId_) {
        const auto index = static_cast<size_t>(channel);
        // The lamp's own state sets the rhythm, so the HUD needs no clock and stays in step with
        // the truck. Just the pictures blink; the stick keeps its on colour to show the choice.
        const bool on = index < lights->channels.size() && lights->channels[index].isOn;
        Colour(signal->image, on ? lit : lightOffColor);
        Colour(external, on ? lit : externalLightOffColor);
        co_await engine::WaitForFixedUpdate();
    }
}

void CanvasManager::FogLightSwitch(int value) {
    VehicleLights* lights = LightsOf(vehicle.get());
    if (!lights) return;
    StartCoroutine(Later([lights, value] { lights->FogLightSwitch(value); },
                         [this, value, l = engine::Ref<VehicleLights>(lights)] {
                             // The rear fog light is switched by the request above, but no tile is
                             // drawn for it, so the drawing covers value 0 only.
                             if (!l || value != 0) return;
                             if (l->fogFrontStatus != LightStatus::Off)
                                 DrawOn(frontFogLight, fogColor);
                             else
                                 DrawOff(frontFogLight);
                         }));
}

void CanvasManager::CabinInternalLightSwitch() {
    VehicleLights* lights = LightsOf(vehicle.get());
    if (!lights) return;
    StartCoroutine(Later([lights] { lights->CabinInternalLightSwitch(); },
                         [this, l = engine::Ref<VehicleLights>(lights)] {
                             if (!l) return;
                             if (l->cabinInternalStatus != LightStatus::Off)
                                 DrawOn(cabinLight, cabinLightColor);
                             else
                                 DrawOff(cabinLight);
                         }));
}

void CanvasManager::WipersSwitch() {
    VehicleVisuals* visuals = VisualsOf(vehicle.get());
    if (!visuals) return;
    StartCoroutine(Later([visuals] { visuals->WipersSwitch(); },
                         [this, vis = engine::Ref<VehicleVisuals>(visuals)] {
                             if (!vis) return;
                             // Three speeds, three colours; the tile shows the mode the wipers
                             // ended up in.
                             switch (vis->wipersMode) {
                                 case WipersMode::Intermitent:
                                     DrawOn(mainWipers, wipersSpeed1Color);
                                     break;
                                 case WipersMode::LowSpeed:
                                     DrawOn(mainWipers, wipersSpeed2Color);
                                     break;
                                 case WipersMode::HiSpeed:
                                     DrawOn(mainWipers, wipersSpeed3Color);
                                     break;
                                 case WipersMode::Off:
                                     DrawOff(mainWipers);
                                     break;
                             }
                         }));
}

void CanvasManager::TruckHydraulicLift() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    StartCoroutine(Later([v] { v->HydraulicAxleLift(); },
                         [this, truck = engine::Ref<Vehicle>(v)] {
                             if (!truck) return;
                             const auto& axles = truck->chasis.axles;
                             const size_t i = static_cast<size_t>(truck->chasis.hydraulicAxleIndex);
                             if (i < axles.size())
                                 DrawHydraulic(mainTruckAxleLift, static_cast<int>(axles[i].hydraulicStatus),
                                               truckAxleLiftColor);
                         }));
}

void CanvasManager::TrailerHydraulicLift() {
    Trailer* t = trailer.get();
    if (!t) return;
    StartCoroutine(Later([t] { t->HydraulicAxleLift(); },
                         [this, tr = engine::Ref<Trailer>(t)] {
                             if (!tr) return;
                             const size_t i = static_cast<size_t>(tr->hydraulicAxleIndex);
                             if (i < tr->axles.size())
                                 DrawHydraulic(mainTrailerAxleLift,
                                               static_cast<int>(tr->axles[i].hydraulicStatus),
                                               trailerAxleLiftColor);
                         }));
}

void CanvasManager::SubirOBajarBatea() {
    BateaVolcable* tipper = TipperOf(vehicle.get());
    if (!tipper) return;
    StartCoroutine(Later([tipper] { tipper->AccionarBatea(); },
                         [this, b = engine::Ref<BateaVolcable>(tipper)] {
                             if (!b) return;
                             // Opening counts as open, so the tile answers when the movement
                             // starts and not when it ends.
                             if (b->bateaStatus == BateaStatus::Open ||
                                 b->bateaStatus == BateaStatus::Opening)
                                 DrawOn(mainBateaVolcable, bateaVolcableColor);
                             else
                                 DrawOff(mainBateaVolcable);
                         }));
}

void CanvasManager::EngineSwitch() {
    ++engineSwitchRefreshes;
    // The routine is not started while the object is inactive; Update asks again later if the
    // drawn state still differs from the engine's.
    if (!isActiveAndEnabled() || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(CheckEngineSwitch());
}

engine::Routine CanvasManager::CheckEngineSwitch() {
    // Waits for the starter or the shutdown to finish, as the colours are for settled states. The
    // vehicle is tested on each round and once more after the loop, since it may go away during
    // the wait.
    while (vehicle && (vehicle->engine.isStarting || vehicle->engine.isStopping))
        co_await engine::WaitForFixedUpdate();
    Vehicle* v = vehicle.get();
    if (!v) co_return;
    engine::GameObject* brakeButton =
        externalEngineBrakeButton ? externalEngineBrakeButton->gameObject() : nullptr;
    engine::GameObject* engineButton = externalEngineButton ? externalEngineButton->gameObject() : nullptr;
    // Noted for Update, which compares the same three codes and asks for a redraw when they
    // differ.
    engineStateDrawn_ = v->engine.isOn ? 2 : v->engine.isContactOn ? 1 : 0;
    if (v->engine.isOn) {
        Colour(mainEngine.image, runningColor);
        Colour(mainEngine.stick, stickOnColor);
        // With the engine running the engine-brake button takes the engine button's place; in the
        // two other states it is the other way round.
        if (engineButton) engineButton->SetActive(false);
        if (brakeButton) brakeButton->SetActive(true);
    } else if (v->engine.isContactOn) {
        Colour(mainEngine.image, contactColor);
        Colour(mainEngine.stick, stickOnColor);
        if (engineButton) engineButton->SetActive(true);
        Colour(externalEngineBtn, externalContactColor);
        if (brakeButton) brakeButton->SetActive(false);
    } else {
        Colour(mainEngine.image, lightOffColor);
        Colour(mainEngine.stick, stickOffColor);
        if (engineButton) engineButton->SetActive(true);
        Colour(externalEngineBtn, externalNormalColor);
        if (brakeButton) brakeButton->SetActive(false);
    }
    SetExternalEngineControlActive(true);
}

void CanvasManager::EngineSwitchAnimated(bool shouldAnimate) {
    externalEngineButtonAnimEnabled = shouldAnimate;
}

void CanvasManager::SetExternalEngineControlActive(bool active) {
    // A lesson that holds the button locked keeps it so once the engine has settled.
    if (active && lessonRunner && lessonRunner->HoldsLocked(externalEngineButton.get())) return;
    // The listener feeds the input channel and the button has its own interactable state, so both
    // have to change together. The lesson's hold above stops only unlocking; locking goes through
    // at any time.
    if (UITouchListener* l = externalEngineTouchListener.get()) l->interactable = active;
    if (engine::Button* b = externalEngineButton.get()) b->SetInteractable(active);
    externalEngineButtonAnimEnabled = active;
}

void CanvasManager::SetInitColors() {
    // The throttle's colours serve as the pattern for both modes, which differ in the pressed
    // colour alone. Without a throttle button a default block is used, so the two modes are still
    // set.
    engine::Button* throttle = btnThrottle ? btnThrottle->GetComponent<engine::Button>() : nullptr;
    initTrottleColorBlock = throttle ? throttle->colors() : engine::ColorBlock{};
    cBSportMode = initTrottleColorBlock;
    cBSportMode.pressedColor = pedalSportFondoColor;
    cBEcoMode = initTrottleColorBlock;
    cBEcoMode.pressedColor = pedalEcoFondoColor;
    if (gearboxIndicator) gearboxIndicator->SetColor(driveModeEcoTextColor);
    if (gearboxRelationIndicator) gearboxRelationIndicator->SetColor(driveModeEcoTextColor);
    Colour(gearboxFondo, driveModeEcoFondoColor);
}

void CanvasManager::SwitchDriveMode() {
    Vehicle* v = vehicle.get();
    PlayerDriveAssist* assist = v ? v->playerDriveAssist.get() : nullptr;
    if (!assist) return;
    engine::Button* throttle = btnThrottle ? btnThrottle->GetComponent<engine::Button>() : nullptr;
    const auto paint = [&](const engine::ColorBlock& block, const engine::Color& fondo,
                           const engine::Color& text) {
        if (throttle) throttle->SetColors(block);
        Colour(gearboxFondo, fondo);
        if (gearboxIndicator) gearboxIndicator->SetColor(text);
        if (gearboxRelationIndicator) gearboxRelationIndicator->SetColor(text);
    };
    // Mode 0 is eco and 1 sport; another value leaves the colours as they were.
    if (assist->selectedDrivingMode == 0)
        paint(cBEcoMode, driveModeEcoFondoColor, driveModeEcoTextColor);
    else if (assist->selectedDrivingMode == 1)
        paint(cBSportMode, driveModeSportFondoColor, driveModeSportTextColor);
}

void CanvasManager::SwitchBrakeMode() {
    Vehicle* v = vehicle.get();
    PlayerDriveAssist* assist = v ? v->playerDriveAssist.get() : nullptr;
    engine::Button* brake = btnBrake ? btnBrake->GetComponent<engine::Button>() : nullptr;
    if (!assist || !brake) return;
    // The brake borrows the throttle's two blocks, with the sport one for full braking.
    // SetInitColors has to run before, as it is what fills them.
    brake->SetColors(assist->isFullBraking ? cBSportMode : cBEcoMode);
}

void CanvasManager::SetGearboxButtons() {
    Vehicle* v = vehicle.get();
    engine::RectTransform* lever = palancaAutoGearbox.get();
    if (!v || !lever) return;
    // The lever follows the gearbox and not the finger, so it shows the position really selected.
    // NotAutomatic leaves it where it is.
    switch (v->gearBox.autoSelection) {
        case AutoGearBoxSelection::Forward:
            lever->SetAnchoredPosition(autoGearboxDPosition);
            break;
        case AutoGearBoxSelection::Neutral:
            lever->SetAnchoredPosition(autoGearboxNPosition);
            break;
        case AutoGearBoxSelection::Reverse:
            lever->SetAnchoredPosition(autoGearboxRPosition);
            break;
        case AutoGearBoxSelection::NotAutomatic:
            break;
    }
}

void CanvasManager::UpdateGearDisplay() {
    Vehicle* v = vehicle.get();
    if (!v || !gearboxIndicator || !gearboxRelationIndicator) return;
    const GearBox& box = v->gearBox;
    // One number for what is shown: reverse, neutral, or the gear with its range.
    const int key = box.isInReverse ? -1
                    : box.isInDeathPoint
                        ? 0
                        : box.currentGear * 4 + (box.hasLoGears ? 1 + static_cast<int>(box.relation) : 0);
    // The key is -1 for reverse, 0 for neutral and otherwise gear * 4 plus the range. Gear 3
    // without ranges gives 12, and with ranges 13 plus the relation's value, so a change of either
    // shows up. With the same key the texts are left alone, so they are not set anew at every
    // fixed step.
    if (key == lastGearShown_) return;
    lastGearShown_ = key;
    if (box.isInReverse) {
        gearboxIndicator->SetText("R");
        // In reverse the range reads Lo, whatever the box's relation is.
        gearboxRelationIndicator->SetText("Lo");
    } else if (box.isInDeathPoint) {
        gearboxIndicator->SetText("N");
        gearboxRelationIndicator->SetText("-");
    } else {
        gearboxIndicator->SetText(std::to_string(box.currentGear));
        gearboxRelationIndicator->SetText(!box.hasLoGears                       ? "-"
                                          : box.relation == GearBoxRelation::Lo ? "Lo"
                                                                                : "Hi");
    }
}

// Shows the axle and tipper switches that the current truck and trailer have and hides the others.
// It has to be called again after a trailer is coupled or uncoupled for the tiles to follow.
void CanvasManager::UpdateDrivingOptionsButtons() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    if (engine::GameObject* go = mainTruckAxleLift.root.get()) {
        go->SetActive(v->chasis.hasHydraulicAxle);
        const size_t i = static_cast<size_t>(v->chasis.hydraulicAxleIndex);
        if (v->chasis.hasHydraulicAxle && i < v->chasis.axles.size())
            DrawHydraulic(mainTruckAxleLift, static_cast<int>(v->chasis.axles[i].hydraulicStatus),
                          truckAxleLiftColor);
    }
    if (engine::GameObject* go = mainTrailerAxleLift.root.get()) {
        Trailer* t = trailer.get();
        // The level's trailer counts only while the truck has one attached. The test also guards
        // the next lines: without a trailer coupled is false and t is not touched.
        const bool coupled = t && v->chasis.trailer.get() != nullptr;
        go->SetActive(coupled && t->hasHydraulicAxle);
        const size_t i = t ? static_cast<size_t>(t->hydraulicAxleIndex) : 0;
        if (coupled && t->hasHydraulicAxle && i < t->axles.size())
            DrawHydraulic(mainTrailerAxleLift, static_cast<int>(t->axles[i].hydraulicStatus),
                          trailerAxleLiftColor);
    }
    if (engine::GameObject* go = mainBateaVolcable.root.get()) go->SetActive(v->chasis.hasBateaVolcable);
}

}  // namespace game
