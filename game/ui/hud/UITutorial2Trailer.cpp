// Lesson 5, the trailer: on foot to the winch, the trailer raised and lowered on its legs, back in
// the cab reversing under it until it couples, and on foot again to uncouple it at the handle.

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/InteractableArea.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Looked up afresh at each call, so a wait that polls it notices when the trailer goes away. The
// result is null without a level or without a trailer.
Trailer* LessonTrailer() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->currentTrailer.get() : nullptr;
}

// Local height, so it changes only as the legs move on the trailer, not as the trailer moves
// through the world. A missing trailer or missing legs give 0, which could also be a real height;
// the waits below therefore test LessonTrailer() separately.
float LegsHeight() {
    const Trailer* trailer = LessonTrailer();
    const engine::GameObject* legs = trailer ? trailer->legs.go.get() : nullptr;
    return legs ? legs->transform()->localPosition().y : 0.0f;
}

// Turning the collider off leaves the point visible. A missing point, or one without a collider,
// is passed over.
void Collide(const engine::Ref<engine::GameObject>& point, bool on) {
    if (engine::Collider* c = point ? point->GetComponent<engine::Collider>() : nullptr) c->SetEnabled(on);
}

// True only if the button and all its parents are active. A missing button gives false, so a wait
// on it must test for null first or it would not end.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

// A point of the rig found once by name; then only whether it is shown is asked, every 0.2 s.
engine::Routine UntilShownPoint(engine::Transform* owner, const char* name) {
    engine::Transform* point = owner ? owner->FindDeep(name) : nullptr;
    if (!point) {
        // A missing owner or point ends the routine at once, after a warning, so the lesson goes
        // on instead of polling for something that cannot appear.
        engine::Log::Warning(std::string("[UITutorial2] The rig has no point \"") + name + "\".");
        co_return;
    }
    while (!point->gameObject()->activeInHierarchy()) co_await engine::WaitForSeconds(0.2f);
}

}  // namespace

// The whole lesson runs as one coroutine, from top to bottom. Steps move on when the state they
// watch changes (legs height, coupling status, engine, on foot or not), not when a button is
// pressed. The waits on the trailer also pass when there is no trailer.
engine::Routine UITutorial2::TutorialTrailer() {
    engine::Log::Info("Start Tutorial Trailer");
    // Must come before DisableAllInteractableZones, which empties its collection and gathers only
    // the zones shown at that moment. Zones still hidden from an earlier call would otherwise drop
    // out of the collection and could not be shown again through it.
    EnableAllInteractableZones();
    MoveTruckToZoneTut5();
    ResetTutorials();
    // From the driver's seat, whatever view he drove in last: he gets out from there.
    if (CameraManager* cameras = CameraManager::Existing()) cameras->SetCam(CameraManager::kCockpit);
    DisableAllInteractableZones();
    // Comes after the general hiding, which would otherwise take active job zones with it.
    ActivateOnlyJobZones();
    co_await Opening(nullptr, nullptr, "tut_5_description", "Lesson 5: The Trailer.");
    ShowTruckHud(true);
    co_await engine::WaitForSeconds(2.0f);

    // The controller's state is read at each call, so the same test serves for getting out and,
    // negated, for getting back in.
    const auto onFoot = [this] { return !fpController || fpController->isActive; };
    ShowHelp("tut_5_exit_truck", "Exit the truck.");
    DisableLoadAndUnloadZones();
    ActivateButton(btnSwitchCam.get());
    ActivateCamSwipe();
    for (engine::Component* control :
         {btnPlayerActions.get(), btnDescenderCamion.get(), btnTablero.get(), btnRightMirror.get()})
        ActivateButton(control);
    LockPanelOptionsAutoClose(false);
    co_await engine::WaitUntil(onFoot);

    // To the winch at the trailer's legs.
    for (const engine::Ref<InteractableArea>& area : capotArea) ShowArea(area.get(), false);
    ShowArea(doorArea.get(), false);
    // It may be dark at the trailer's legs: the flashlight is his from here.
    ActivateButton(btnLinterna.get());
    ShowHelp("tut_5_walk_to_trailer_arrow",
             "Walk to the area marked with an arrow near the trailer. There you will find the winch lever.");
    LockFPMovement(false);
    LockFPView(false);
    ShowMarker(malacateArea.get(), malacateMarker, true);
    DesactivateButton(btnSwitchCam.get());
    ActivateButton(btnGPS.get());
    // The button coming into view ends the walk. If there is no such button the wait passes
    // immediately.
    co_await engine::WaitUntil([this] { return !btnMalacate || Shown(btnMalacate); });
    HideHelp();
    // Movement stays locked through the whole height exercise and is released for the walk back to
    // the cab.
    LockFPMovement(true);
    ShowMarker(malacateArea.get(), malacateMarker, false);
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_5_press_winch",
             "We must check that the height of the trailer is compatible with the height of the truck. Touch the "
             "Crank legs button.");
    co_await engine::WaitForSeconds(4.0f);
    PointAt(btnMalacate.get());
    Trailer* trailer = LessonTrailer();
    engine::Transform* rig = trailer ? trailer->transform() : nullptr;
    co_await UntilShownPoint(rig, "MalacateMas");

    // Up first, then down to the truck's plate.
    malacateMas = nullptr;
    malacateMenos = nullptr;
    if (rig) {
        if (engine::Transform* t = rig->FindDeep("MalacateMas")) malacateMas = t->gameObject();
        if (engine::Transform* t = rig->FindDeep("MalacateMenos")) malacateMenos = t->gameObject();
    }
    // Only the raising point may answer at first. The lowering one gets its collider back once the
    // trailer has gone up far enough.
    Collide(malacateMenos, false);
    DesactivateButton(btnMalacate.get());
    HideHelp();
    HideArrow();
    ShowHelp("tut_5_press_right_zone_increase_height",
             "Press the right arrow repeatedly to increase the height of the trailer.");
    // The height found here is the zero for both halves of the exercise, and the lambdas copy it.
    // The targets are relative, so the exercise does not depend on how high the legs stood at the
    // start.
    const float start = LegsHeight();
    const float reference = start;
    co_await engine::WaitUntil([start] { return !LessonTrailer() || LegsHeight() != start; });
    // The legs' local height falls as the trailer is raised. From a start of -0.50 the step ends
    // at -0.55 or below.
    co_await engine::WaitUntil([start] { return !LessonTrailer() || LegsHeight() <= start - 0.05f; });
    Collide(malacateMas, false);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    co_await Message("tut_5_info_to_hook",
                     "Now the trailer is too high.You will not be able to hook it in this position.You must correct "
                     "it.",
                     8.0f, 1.0f);

    ShowHelp("tut_5_press_left_zone_decrease_height",
             "Press the left arrow to reduce the height of the Trailer until it coincides with the height of the "
             "Truck hitch plate.");
    Collide(malacateMenos, true);
    Collide(malacateMas, false);
    // The target lies past the starting height, not at it. With a start of -0.50 the legs must
    // come back to -0.445 or above, so from -0.55 they travel at least 0.105.
    co_await engine::WaitUntil([reference] { return !LessonTrailer() || LegsHeight() >= reference + 0.055f; });
    Collide(malacateMas, false);
    Collide(malacateMenos, false);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_5_learned_adjust_height", "Perfect! Trailer and Truck heights are now even and ready to connect.");
    co_await engine::WaitForSeconds(6.0f);
    if (btnMalacate) btnMalacate->gameObject()->SetActive(false);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_5_time_to_hook",
             "We just need to back up a little with the Truck and the coupling maneuver will be finished. You want to "
             "try it right?");
    co_await engine::WaitForSeconds(6.0f);
    HideArrow();
    co_await engine::WaitForSeconds(1.0f);

    // Back into the cab by the door.
    ShowHelp("tut_5_walk_and_enter_truck", "Walk to the truck and enter on it.");
    ShowFixedArrow(arrowGPS.get(), false);
    // The door area was hidden for the walk to the winch, and he needs it again to get in.
    ShowArea(doorArea.get(), true);
    ShowMarker(doorArea.get(), doorMarker, true);
    ActivateButton(btnSubirCamion.get());
    LockFPMovement(false);
    // Stays off until the engine runs, when it is given back together with btnDescenderCamion.
    DesactivateButton(btnPlayerActions.get());
    co_await engine::WaitUntil([onFoot] { return !onFoot(); });
    ShowMarker(doorArea.get(), doorMarker, false);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    // Reverse under the trailer until it couples, or is coupling.
    ShowHelp("tut_5_drive_to_hook", "Drive in reverse until the trailer bolt enters the hitch plate.");
    // A braced list in a range-for needs a single element type. The casts bring the button
    // pointers to engine::Component*, the type the uncast entries already have.
    for (engine::Component* control :
         {static_cast<engine::Component*>(btnMalacate.get()), static_cast<engine::Component*>(btnEngineOn.get()),
          btnThrottle.get(), btnBrake.get(), btnAutoGearboxD.get(), btnAutoGearboxN.get(), btnAutoGearboxR.get(),
          static_cast<engine::Component*>(btnSwitchCam.get()), static_cast<engine::Component*>(btnTelemetry.get())})
        ActivateButton(control);
    // Getting out is offered again only once the engine is on. Without a level or a truck the wait
    // passes.
    co_await engine::WaitUntil([] {
        const LevelManager* level = LevelManager::Existing();
        const Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
        return !truck || truck->engine.isOn;
    });
    ActivateButton(btnPlayerActions.get());
    ActivateButton(btnDescenderCamion.get());
    // Any status other than NotConnected will do, so the step does not wait for the coupling to
    // finish.
    co_await engine::WaitUntil(
        [] { return !LessonTrailer() || LessonTrailer()->status != ConnectionStatus::NotConnected; });
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    co_await Message("tut_5_now_is_hooked", "Excellent work!", 5.0f, 1.0f);
    co_await Message("tut_5_try_unhook", "Now let's try unhook it.", 5.0f, 1.0f);

    // On foot to the handle beside the fifth wheel.
    ShowHelp("tut_5_exit_truck", "Exit the truck.");
    co_await engine::WaitUntil(onFoot);
    for (const engine::Ref<InteractableArea>& area : capotArea) ShowArea(area.get(), false);
    // No jumping or crouching between the truck and the trailer.
    DesactivateButton(btnJump.get());
    DesactivateButton(btnCrouch.get());
    ShowArea(doorArea.get(), false);
    ShowHelp("tut_5_walk_to_bolt", "Walk to the area indicated by an arrow near the trailer.");
    LockFPMovement(false);
    LockFPView(false);
    ShowMarker(manijaEngancheArea.get(), manijaMarker, true);
    co_await engine::WaitUntil([this] { return !btnManijaEnganche || Shown(btnManijaEnganche); });
    HideHelp();
    LockFPMovement(true);
    ShowMarker(manijaEngancheArea.get(), manijaMarker, false);
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_5_press_hook", "Touch the Uncouple button.");
    PointAt(btnManijaEnganche.get());
    {
        // This point is searched for in the truck's hierarchy, while the winch points were
        // searched for in the trailer's. Without a truck the owner is null and UntilShownPoint
        // returns after its warning.
        const LevelManager* level = LevelManager::Existing();
        const Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
        co_await UntilShownPoint(truck ? truck->transform() : nullptr, "ManijaPlatoTrigger");
    }
    HideArrow();
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_5_press_bolt", "Press the handle to unhook the trailer.");
    // Passes as soon as the status leaves Connected, without waiting for it to reach NotConnected.
    co_await engine::WaitUntil(
        [] { return !LessonTrailer() || LessonTrailer()->status != ConnectionStatus::Connected; });
    LockFPMovement(false);
    HideArrow();
    HideHelp();
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_5_finish", "Awesome! You have passed Lesson 5.");
    co_await engine::WaitForSeconds(6.0f);
    HideHelp();
    ShowTruckHud(false);
    if (hud && hud->firstPersonModeUI) hud->firstPersonModeUI->SetActive(false);
    co_await engine::WaitForSeconds(2.0f);
    // Comes last, after the help and both HUD panels have been put away.
    Complete(5);
}

}  // namespace game
