#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/control/DeviceGate.h"
#include "game/jobs/JobEvents.h"
#include "game/ui/hud/ArrowAnimation.h"
#include "game/world/GPSMode.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CanvasManager;
class FirstPersonController;
class GPS;
class IsMirrorVisible;
class InteractableArea;
class InteractableZone;
class PlayerPoint;
class UITouchListener;
class Vehicle;

// The truck of the lesson's level, or none while the level is not up.
Vehicle* LessonTruck();

// The saved lock state of one HUD control: its button and its touch relay, locked and unlocked as
// one.
struct StateButtonTutorial {
    engine::Ref<engine::Button> button;
    engine::Ref<UITouchListener> touchListener;
    bool buttonInteractableLastState = false;
    bool touchListenerInteractableLastState = false;
    bool lockedByLesson = false;  // the lesson holds it locked: the HUD's own refresh must not open it

    void Activate();
    void Desactivate();
    void BackToLastState();
};

// Runs one driving-school lesson in the level: when the level is ready in driving-school mode it
// registers and locks every HUD control, then plays the profile's lesson as timed steps: texts on
// the black screen and in the help panel, one control unlocked at a time with the hint arrow on
// it, a wait until the player has done it. The end records the lesson, pays it once and goes back
// to the menu, whose reward box it asks for.
class UITutorial2 : public engine::Behaviour, public DeviceGate {
  public:
    static constexpr int kLessons = 7;
    // What each lesson pays the first time it is passed, experience points.
    static constexpr int kExperience[kLessons] = {200, 250, 350, 450, 550, 650, 750};
    static constexpr int kLesson6Money = 2000;  // money units, paid during lesson 6
    static constexpr float kHelpAside = 150.0f;  // reference pixels the help moves left beside a service panel

    engine::Ref<CanvasManager> hud;
    engine::Ref<engine::GameObject> helpPanel;
    engine::Ref<engine::Text> helpText;
    engine::Ref<engine::Image> arrow;
    engine::Ref<ArrowAnimation> arrowAnimation;
    engine::Ref<engine::Transform> centerPos;
    // The controls the lessons point at.
    engine::Ref<engine::Button> btnEngineOn, btnEngineOff, btnTruckSystems, btnPlayerActions,
        btnDescenderCamion, btnSubirCamion, btnSwitchCam, btnTelemetry;
    // The pedals and the automatic selector's D, N and R: touch relays without a button.
    engine::Ref<engine::Component> btnThrottle, btnBrake, btnAutoGearboxD, btnAutoGearboxN, btnAutoGearboxR;
    // The camera lesson: the view buttons, their fixed arrows and the marks the look must find.
    engine::Ref<engine::Button> btnRightMirror, btnTablero;
    engine::Ref<engine::Image> arrowMirror, arrowTablero;
    // The navigator: its view button, its gas-station and job buttons, and their fixed arrows.
    engine::Ref<GPS> gps;
    engine::Ref<engine::Button> btnGPS, btnToGasStation, btnToJob;
    engine::Ref<engine::Image> arrowGPS, arrowGPSToGasStation, arrowGPSToJob;
    engine::Ref<IsMirrorVisible> mirrorRightFalseRenderer, falseRendererRightFront, falseRendererRightRear,
        falseRendererLeft;
    // The walker's sticks, and his way back into the cab shown at the door.
    engine::Ref<engine::Component> stickLeft, stickRight;
    // The walker's own buttons on the on-foot panel: flashlight, jump and crouch.
    engine::Ref<engine::Button> btnLinterna, btnJump, btnCrouch;
    engine::Ref<FirstPersonController> fpController;
    // The action area at the cab door with its world marker, and the engine-bay areas.
    engine::Ref<InteractableArea> doorArea;
    engine::Ref<PlayerPoint> doorMarker;
    std::vector<engine::Ref<InteractableArea>> capotArea;
    std::vector<engine::Ref<PlayerPoint>> capotMarkers;
    // The service station lesson: the pedals' and the wheel's pictures, the fuel area at the tank, the
    // on-foot pump and engine-bay panels with their choices, pours and close buttons, and the zone.
    engine::Ref<engine::Image> throttleImage, brakeImage, steerWheelImage;
    engine::Ref<InteractableArea> fuelArea;
    engine::Ref<PlayerPoint> fuelMarker;
    engine::Ref<engine::GameObject> panelSurtidor, panelCapot, panelFuelAction, panelOilAction, panelCoolantAction;
    engine::Ref<engine::Button> btnNafta, btnAceite, btnAgua, btnCloseNaftaGauge, btnCloseAceiteGauge,
        btnCloseAguaGauge;
    std::vector<engine::Ref<InteractableZone>> interactableZones;
    engine::Ref<InteractableZone> surtidorTutorial;
    // The trailer lesson: the winch's and the coupling handle's areas and buttons, the crank points.
    engine::Ref<InteractableArea> malacateArea, manijaEngancheArea;
    engine::Ref<PlayerPoint> malacateMarker, manijaMarker;
    engine::Ref<engine::Button> btnMalacate, btnManijaEnganche;
    engine::Ref<engine::GameObject> malacateMas, malacateMenos;
    // Hands the runner the on-foot service panels, made by a layer above the HUD.
    static inline std::function<void(UITutorial2&)> findServicePanels;
    std::vector<engine::Ref<engine::Transform>> panelsToBlockButtons;
    std::unordered_map<engine::Transform*, StateButtonTutorial> buttons;
    bool clickedTruckSystems = false, clickedPlayerSystems = false, clickedLightSystems = false;
    int lessonStarted = 0;  // the lesson running, 0 before any
    bool completed = false;
    // The telemetry panel's five bonus indicators, shown one by one in the first job.
    engine::Ref<engine::Image> bonusTime, bonusCrash, bonusRespect, bonusLoadPerfect, bonusUnloadPerfect;
    // Lesson 6: the truck stands parked with its engine off in the loading zone, then in the
    // unloading zone. The zones listen (below the HUD, as the job's own news).
    static inline engine::Event<>& onTutorial6StoppedForLoad = JobEvents::onTutorial6StoppedForLoad;
    static inline engine::Event<>& onTutorial6LoadDelivered = JobEvents::onTutorial6LoadDelivered;
    // A lesson begun and passed, by its number (the services count them).
    static inline engine::Event<int> onLessonStarted;
    static inline engine::Event<int> onLessonCompleted;

    // The help panel, the hint arrow and the registry's panels under the HUD's root.
    static UITutorial2* Build(CanvasManager& hud, engine::Transform& root);

    ~UITutorial2() override;
    void OnEnable() override;
    void OnDisable() override;
    // A key or controller button works a HUD action only while one of the controls it stands for
    // answers the mouse: a control the lesson holds locked locks its key too.
    bool DeviceMayWork(int channel) const override;

    void OnReadyToPlay();
    void StartTutorial(int lesson);
    void ConfigureButtons();
    void ActivateButton(engine::Component* control);
    void DesactivateButton(engine::Component* control);
    void DesactivateAllButtons();
    void ActivateAllButtons();
    void BackButtonsToLastState();
    bool IsInteractable(engine::Component* control) const;
    bool HoldsLocked(engine::Component* control) const;

    // Shows the help of `id`: on the desktop a step that speaks of touching speaks of clicking and keys.
    void ShowHelp(const char* id, const char* english);
    // The id ShowHelp shows for `id` with the controls in use.
    static const char* HelpIdFor(const char* id);
    void HideHelp();
    // The help shown now, again in the current language with the keys filled in.
    void ShowHelpAgain();
    void ShowArrow(AnimationType type);
    void HideArrow();
    void SetArrowPosition(const engine::Vector3& position, float rotation, float horizontalOffset,
                          float verticalOffset);
    // Unlocks the control and points the tapping arrow at it.
    void PointAt(engine::Component* control, float rotation = 45, float dx = -90, float dy = -90);
    // The tapping arrow at a stick, which has no lock of its own.
    void PointAtStick(engine::Component* stick);
    // Hides arrow and help and locks the control again.
    void Done(engine::Component* control);

    void ActivateCamSwipe();
    void DesactivateCamSwipe();
    void LockVerticalSwipe(bool locked);
    void ResetRecenterDone();
    // A fixed arrow beside its button, with the cash sound.
    void ShowFixedArrow(engine::Image* fixedArrow, bool shown);
    static bool Seen(const engine::Ref<IsMirrorVisible>& probe);
    static int CameraView();
    void LockFPMovement(bool locked);
    void LockFPView(bool locked);
    // Shows or hides an action area; hidden under the walker, he is told he has left it.
    void ShowArea(InteractableArea* area, bool shown);
    // The area's bobbing arrow, made on first use.
    void ShowMarker(InteractableArea* area, engine::Ref<PlayerPoint>& marker, bool shown);

    void LockPanelOptionsAutoClose(bool locked);
    // The pedals, engine, truck systems, gear selector and camera button, unlocked or locked together.
    void DrivingControls(bool unlocked);

    void ResetTutorials();
    void DisableLoadAndUnloadZones();
    // The map's service zones: collected and hidden, shown again, or only the lesson's pump shown.
    void DisableAllInteractableZones();
    void EnableAllInteractableZones();
    void ActivateOnlyOneSurtidorZones();
    void ActivateOnlyJobZones();
    void MoveTruckToZoneTut5();
    void ShowTruckHud(bool shown);
    // Records the lesson, pays it once, and fades back to the menu.
    void Complete(int lesson);
    void LoadMainMenu();

  private:
    engine::Routine TutorialEngineOnOff();
    engine::Routine TutorialRecenterCamera();
    engine::Routine TutorialBajarDelCamion();
    engine::Routine TutorialPrimerTrabajo();
    engine::Routine TutorialEstacionDeServicio();
    engine::Routine TutorialTrailer();
    engine::Routine TutorialManejoAvanzado();
    // What the lessons point at in the level: the walker and his sticks, the truck's action areas.
    void FindLevelObjects();
    // The lesson's title on the black screen, then the fade to the game.
    engine::Routine Opening(const char* titleId, const char* titleEnglish, const char* descriptionId,
                            const char* descriptionEnglish, float afterFade = 2.0f);
    // A help text shown for `shown` seconds, then a pause of `after` seconds.
    engine::Routine Message(const char* id, const char* english, float shown, float after);
    // Steps more than one lesson takes alike: the engine started by its button, the navigator's view
    // opened by its button, and one of the navigator's targets chosen by its button and arrow.
    engine::Routine TurnEngineOnStep(const char* id, const char* english);
    engine::Routine GpsViewStep(const char* id, const char* english, float after);
    // Back from the navigator's view to the cab by its button, locked again after when `lock`.
    engine::Routine GpsBackStep(const char* id, const char* english, bool lock);
    engine::Routine GpsTargetStep(const char* id, const char* english, engine::Button* target, engine::Image* arrow,
                                  GPSMode mode);
    void BindClicks();
    engine::EventHandle ready_, truckSystemsClick_, languageChanged_;
    const char* shownHelpId_ = nullptr;  // as the lesson asked for it, before the desktop's form
    const char* shownHelpEnglish_ = nullptr;
    engine::Ref<engine::Button> boundTruckSystems_;
};

}  // namespace game
