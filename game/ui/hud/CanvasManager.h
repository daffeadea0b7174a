#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/ui/ColorBlock.h"
#include "game/core/Singleton.h"
#include "game/presentation/LightStatus.h"
#include "game/ui/hud/HudIcons.h"

namespace engine {
class Button;
class RectTransform;
class Sprite;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class HudDigits;
class InputManager;
class PanelDrivingOptions;
class GpsTargetButtons;
class PanelGPSManager;
class UITutorial;
class UITutorial2;
class TelemetryPanel;
class SliderAutoZero;
class Trailer;
class UIButtonGPSCam;
class UITouchListener;
class Vehicle;

// The panel set that is up.
enum class PanelMode {
    TruckUI = 0,
    FirstPersonMode = 1,
    FuelAction = 2,
    CoolantAction = 3,
    JobFinish = 4,
    Map = 5,
    Tow = 6,
    CamSetup = 7
};

// One switch of the HUD: its symbol (image) and the lever bar under it (stick), on a button the
// mouse or a finger presses.
struct HudSwitch {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> stick;
    engine::Ref<engine::Button> button;
};

// The driving HUD: the instrument cluster (speed, rpm, gear, fuel), the switch panel, the buttons of
// the pause, map, tow, camera and menu, the touch controls (wheel or arrows, pedals, gear controls)
// when the game is played by touch, and the full-screen panels. It turns the switches of the input
// channels into truck actions each frame; each switch's picture is redrawn from the truck's state
// after every request, so the truck's state is the only truth.
class CanvasManager : public Singleton<CanvasManager> {
  public:
    // Holds before the cruise control engages and before the light slider opens or closes, s.
    static constexpr float kCruiseHoldSeconds = 1.0f;
    static constexpr float kLightSliderOpenSeconds = 0.6f;
    static constexpr float kLightSliderCloseSeconds = 2.0f;
    static constexpr float kWalkOutMaxKmh = 0.5f;
    // Canvas units from the bottom centre to the engine buttons' foot, beside the cluster and in the
    // cab; the telemetry panel's scale in the cab.
    static constexpr engine::Vector2 kEngineButtonsBesideCluster{226, 172};
    static constexpr engine::Vector2 kEngineButtonsInCab{0, 16};
    static constexpr float kTelemetryScaleInCab = 0.8f;
    // Canvas units from the lower left to the telemetry panel's corner, alone there and above the
    // on-screen wheel.
    static constexpr engine::Vector2 kTelemetryInCorner{14, 14};
    static constexpr engine::Vector2 kTelemetryAboveWheel{80, 286};
    static constexpr float kTelemetryScaleAboveWheel = 0.68f;  // under the lesson's help panel

    bool initialized = false;
    PanelMode panelMode = PanelMode::TruckUI;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<Trailer> trailer;
    bool isPaused = false;
    bool isHandleLoad = false;
    bool isTowing = false;
    bool isRepairing = false;

    // Panel sets and panels.
    engine::Ref<engine::GameObject> truckModeUI, firstPersonModeUI, tutorialModeUI, buttonEnterTruck;
    engine::Ref<engine::GameObject> panelUnPause, panelJobFinish, panelTow, panelCameraSetup, panelMap;
    engine::Ref<engine::GameObject> panelLiveMessage;
    engine::Ref<engine::GameObject> touchControls;
    engine::Ref<engine::GameObject> gearboxAuto, gearboxSec, gearboxManual;
    engine::Ref<engine::GameObject> btnSteerLeftArrow, btnSteerRightArrow, btnSteerWheel;
    engine::Ref<engine::GameObject> sldrThrottle, sldrBrake, btnThrottle, btnBrake;
    engine::Ref<SliderAutoZero> sldrBrakeAutoZero, sldrThrottleAutoZero;
    engine::Ref<UITouchListener> btnBrakeListener, btnThrottleListener;
    engine::Ref<PanelDrivingOptions> panelDrivingOptions;
    engine::Ref<UIButtonGPSCam> gpsCamButton;
    engine::Ref<engine::Button> btnMap, btnTow, btnWalk, btnSwitchCam;  // of the top row
    engine::Ref<PanelGPSManager> panelGPSManager;  // the slide-in navigator
    engine::Ref<GpsTargetButtons> gpsTargets;      // the navigator's target buttons, in the GPS view
    engine::Ref<UITutorial> uiTutorial;            // the basic tasks' list of the driving school
    engine::Ref<UITutorial2> lessonRunner;         // the driving school's lesson in play
    engine::Ref<UITouchListener> mainEngineTouchListener;  // the switch panel's engine switch
    engine::Ref<UITouchListener> telemetryTouchListener;   // the telemetry panel held: cruise control
    // The touch gear controls' relays: D, N, R; up, down; 1 to 6 and R.
    std::array<engine::Ref<UITouchListener>, 3> autoGearTouch;
    std::array<engine::Ref<UITouchListener>, 2> secGearTouch;
    std::array<engine::Ref<UITouchListener>, 7> manualGearTouch;

    // The engine button outside the panel and its pointer relay, button and animation state.
    engine::Ref<engine::Image> externalEngineBtn;
    engine::Ref<UITouchListener> externalEngineTouchListener;
    engine::Ref<engine::Button> externalEngineButton;
    bool externalEngineButtonAnimEnabled = true;
    engine::Ref<engine::Image> externalEngineBrakeBtn;
    engine::Ref<engine::Button> externalEngineBrakeButton;

    engine::Ref<engine::GameObject> lightSliderGO;
    engine::Ref<engine::Slider> lightSlider;  // whole values 0..3
    float lightSliderOpenTimer = 0.0f;        // s the beam switch has been held
    float lightSliderHoldTimer = 0.0f;        // s since the slider opened or last changed
    float cruiseControlHoldTimer = 0.0f;      // s the cruise-control switch has been held

    // Switches.
    HudSwitch mainEngine, mainLight, frontFogLight, leftTurnLight, rightTurnLight, balizaLight, cabinLight,
        mainWipers, mainParkBrake, mainDiffLock, mainEngineBrake, mainHood, mainTruckAxleLift,
        mainTrailerAxleLift, mainBateaVolcable, horn, cruise;
    engine::Ref<engine::Image> externalLeftTurnLightImage, externalRightTurnLightImage,
        externalBalizaLightImage, externalEngineBrakeImage;

    // Colours of the switches.
    engine::Color stickOffColor{1, 1, 1, 0.16f};
    engine::Color stickOnColor{1.0f, 0.62f, 0.18f, 1};
    engine::Color lightOffColor{0.80f, 0.84f, 0.90f, 0.55f};
    engine::Color externalLightOffColor{1, 1, 1, 0.22f};
    engine::Color contactColor{1.0f, 0.74f, 0.20f, 1};
    engine::Color runningColor{0.32f, 0.86f, 0.46f, 1};
    engine::Color externalContactColor{1.0f, 0.74f, 0.20f, 1};
    engine::Color externalNormalColor{0.92f, 0.94f, 0.97f, 1};
    engine::Color reglamentaryColor{0.42f, 0.88f, 0.50f, 1};
    engine::Color loColor{0.36f, 0.90f, 0.46f, 1};
    engine::Color hiColor{0.34f, 0.62f, 1.0f, 1};
    engine::Color fogColor{0.42f, 0.90f, 0.52f, 1};
    engine::Color balizaColor{1.0f, 0.42f, 0.18f, 1};
    engine::Color cabinLightColor{1.0f, 0.90f, 0.55f, 1};
    engine::Color wipersSpeed1Color{0.60f, 0.84f, 1.0f, 1};
    engine::Color wipersSpeed2Color{0.40f, 0.70f, 1.0f, 1};
    engine::Color wipersSpeed3Color{0.22f, 0.52f, 1.0f, 1};
    engine::Color parkBrakeColor{0.96f, 0.28f, 0.26f, 1};
    engine::Color diffLockColor{1.0f, 0.74f, 0.20f, 1};
    engine::Color engineBrakeColor{0.32f, 0.76f, 1.0f, 1};
    engine::Color hoodColor{1.0f, 0.74f, 0.20f, 1};
    engine::Color truckAxleLiftColor{0.40f, 0.90f, 0.90f, 1};
    engine::Color trailerAxleLiftColor{0.40f, 0.90f, 0.90f, 1};
    engine::Color bateaVolcableColor{1.0f, 0.74f, 0.20f, 1};
    engine::Color pedalEcoFondoColor{0.45f, 0.85f, 0.55f, 1};
    engine::Color pedalSportFondoColor{1.0f, 0.45f, 0.30f, 1};
    engine::Color driveModeEcoTextColor{0.80f, 1.0f, 0.84f, 1};
    engine::Color driveModeSportTextColor{1.0f, 0.84f, 0.70f, 1};
    engine::Color driveModeEcoFondoColor{0.10f, 0.34f, 0.20f, 0.92f};
    engine::Color driveModeSportFondoColor{0.48f, 0.13f, 0.10f, 0.92f};
    engine::ColorBlock cBSportMode, cBEcoMode, initTrottleColorBlock;
    std::shared_ptr<engine::Sprite> reglamentarySprite, loSprite, hiSprite;

    // Gear lever and gear display.
    engine::Ref<engine::RectTransform> palancaAutoGearbox;
    engine::Vector2 autoGearboxDPosition{0, 54}, autoGearboxNPosition{0, 0}, autoGearboxRPosition{0, -54};
    engine::Ref<engine::Text> gearboxIndicator, gearboxRelationIndicator;
    engine::Ref<engine::Image> gearboxFondo;
    // The instrument cluster.
    engine::Ref<engine::GameObject> cluster;
    engine::Ref<HudDigits> speedDigits;
    engine::Ref<engine::Text> speedUnitText;
    engine::Ref<engine::Image> rpmBar, fuelBar;
    engine::Ref<TelemetryPanel> telemetryPanel;

    // The HUD's objects, made once for the level under its own canvas.
    void Build();
    // After the truck and trailer are loaded.
    void Init();

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ProcessInput();
    void ShowPanelMap(bool value);
    void ShowPanelTow(bool value);
    void ShowPanelJobFinished(bool value);
    void ShowPanelCameraSetup(bool value);
    void OnClickCameraSetup();
    void ShowPanelTutorial();
    void ForceResetTouchPedals();
    // The pause switch: the map holds the pause, so it cannot be switched off while the map is up.
    void TogglePause() { Pause(!isPaused); }

    // Switches.
    void EngageParkBrake();
    void EngageEngineBrake();
    void OpenHood();
    void EngageDiffLock();
    void ResetOC();
    void OCNextScreen();
    void MainLightSwitch();
    void TurnLightSwitch(LightStatus ls);
    void FogLightSwitch(int value);
    void CabinInternalLightSwitch();
    void WipersSwitch();
    void TruckHydraulicLift();
    void TrailerHydraulicLift();
    void SubirOBajarBatea();
    void EngineSwitch();
    void EngineSwitchAnimated(bool shouldAnimate);
    void SetExternalEngineControlActive(bool active);
    void SwitchDriveMode();
    void SwitchBrakeMode();
    void SetInitColors();
    void SetGearboxButtons();
    void UpdateDrivingOptionsButtons();
    void OnLightSliderChange();
    // The gear display, from the gearbox, each physics step.
    void UpdateGearDisplay();
    // The cluster's speed, rpm and fuel, each frame.
    void UpdateCluster();
    void MenuQuestion();
    void WalkMode();
    // The HUD controls a key or controller button of the input channel `channel` stands for now
    // (the walk key: the walk button in the cab, the way in on foot); none for a key-only action.
    std::vector<engine::Component*> ControlsOfChannel(int channel) const;
    // Whether the HUD gives the bottom of the screen to the cab's own dashboard: from the seat and
    // the dashboard views the cluster and the signal lamps it repeats are hidden, the engine buttons
    // drop below the dials and the telemetry panel shrinks into its corner.
    bool DashboardInView() const { return dashboardInView_; }

    InputManager* Input() const;
    // A switch tile of the panel, drawn off.
    HudSwitch MakeSwitchFor(engine::Transform* parent, HudIcon icon, const std::string& name,
                            std::function<void()> onClick) {
        return MakeSwitch(parent, icon, name, std::move(onClick));
    }
    // Counts of the redraws the truck asked for (the engine switch, the trip computer's screens).
    int engineSwitchRefreshes = 0;

    // A round button of the HUD with an icon.
    static engine::Button* MakeRoundButton(engine::Transform* parent, HudIcon icon, const std::string& name,
                                           const engine::Vector2& anchor, const engine::Vector2& offset,
                                           float size);

  private:
    // Shows a panel over the driving HUD in its mode, or closes it and goes back to driving.
    void ShowPanelOverHud(const engine::Ref<engine::GameObject>& panel, PanelMode mode, bool value);
    void Pause(bool pause);
    void HideModePanels(bool show);
    void Setup();
    void SetGearboxControls();
    void SetSteerButtons();
    void SetPedalButtons();
    void DrawOn(HudSwitch& s, const engine::Color& color);
    void DrawOff(HudSwitch& s);
    void DrawHydraulic(HudSwitch& s, int status, const engine::Color& color);
    // The truck's own input adapter already acts on these switches: the HUD only redraws them.
    bool TruckActsOnItsSwitches() const;
    void RedrawTruckSwitches();
    engine::Routine RedrawTruckSwitchesLater();
    engine::Routine Later(std::function<void()> request, std::function<void()> draw);
    engine::Routine TurnLightRoutine(LightStatus ls);
    engine::Routine CheckEngineSwitch();
    engine::Routine SetupRoutine();
    void BuildCluster(engine::Transform* parent);
    // In the cab: hides the HUD's repeats of the dashboard and moves the rest off the dials.
    void ClearDashboard(bool inCab);
    void BuildSwitchPanel(engine::Transform* parent);
    void BuildTopButtons(engine::Transform* parent);
    void BuildTouchControls(engine::Transform* parent);
    void BuildFullScreenPanels(engine::Transform* parent);
    HudSwitch MakeSwitch(engine::Transform* parent, HudIcon icon, const std::string& name,
                         std::function<void()> onClick);

    engine::Ref<engine::GameObject> canvas_;
    engine::EventHandle engineTurnOff_;
    int lastSpeedShown_ = -1;
    int lastGearShown_ = -1000;
    float lastRpmFill_ = -1.0f;
    bool redrawPending_ = false;
    int engineStateDrawn_ = -1;  // 0 off, 1 contact, 2 running; -1 not drawn yet
    float lastFuelFill_ = -1.0f;
    bool wasFirstPerson_ = false;
    bool dashboardInView_ = false;
    bool telemetryAboveWheel_ = false;
    uint64_t turnLoopId_ = 0;
};

}  // namespace game
