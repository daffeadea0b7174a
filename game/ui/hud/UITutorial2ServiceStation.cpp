// Lesson 4, the service station: the first drive, from the home's drive to the school's pump by
// the navigator, then on foot the fuel, the engine oil and the coolant, and back into the cab.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/InputManager.h"
#include "game/control/InteractableArea.h"
#include "game/core/FadeInOutManager.h"
#include "game/jobs/InteractableZone.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/world/GPS.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Without a truck this reads 0, which a wait for the truck to stop would take as stopped and a
// wait for it to move would never get past. The waits below therefore test LessonTruck() first.
float Speed() {
    const Vehicle* truck = LessonTruck();
    return truck ? truck->kmhRigidbody : 0.0f;
}

// A panel counts as shown only if its parents are active too, and an unset one counts as not
// shown. So a wait for a panel to open needs its own test for an unset reference, or it would
// never end, while a wait for it to close does not.
bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// The pedals, the wheel and the gear selector are touch controls: on the desktop's keys they are
// hidden, the control still unlocks (its key answers) but no arrow points at nothing.
void PointAtIfShown(UITutorial2& runner, engine::Component* control, float rotation, float dx, float dy) {
    // Unlocking comes before the visibility test, so a control that is hidden on screen is still
    // unlocked and only the arrow is left out.
    runner.ActivateButton(control);
    if (!control || !control->gameObject()->activeInHierarchy()) return;
    runner.ShowArrow(AnimationType::SimpleClick);
    runner.SetArrowPosition(control->transform()->position(), rotation, dx, dy);
}

// On foot the pump's and the engine bay's panels stand at the right edge: the help steps aside to the
// left so that it covers none of their buttons.
void HelpAside(UITutorial2& runner, bool aside) {
    engine::GameObject* panel = runner.helpPanel.get();
    auto* rect = panel ? dynamic_cast<engine::RectTransform*>(panel->transform()) : nullptr;
    if (!rect) return;
    const engine::Vector2 at = rect->anchoredPosition();
    // Only x changes, and it is set outright rather than shifted, so repeating a call with the
    // same flag moves nothing further. Coming back puts x at 0, not at a remembered position.
    rect->SetAnchoredPosition({aside ? -UITutorial2::kHelpAside : 0.0f, at.y});
}

// Changes alpha alone and keeps no record of the old value: a caller that wants the image back as
// it was must read its colour first.
void Opaque(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

}  // namespace

// Runs as one long coroutine. A typical step shows its help, pauses a second, unlocks or points at
// a control, polls a condition, then clears help and arrow. The conditions count a missing truck,
// panel, GPS or controller as met, so that an absent object lets the lesson go on instead of
// stalling it.
engine::Routine UITutorial2::TutorialEstacionDeServicio() {
    ActivateOnlyOneSurtidorZones();
    engine::Log::Info("Start Tutorial estacion de Servicio");
    ResetTutorials();
    DisableLoadAndUnloadZones();
    // Taught from the driver's seat: the navigator's view is one of the cab's.
    if (CameraManager* cameras = CameraManager::Existing()) cameras->SetCam(CameraManager::kCockpit);
    co_await Opening(nullptr, nullptr, "tut_4_description", "Lesson 4: Basic Driving and Gas Station.");
    ShowTruckHud(true);
    co_await engine::WaitForSeconds(1.0f);

    // A missing truck reads as a running engine here, so a wait for the engine to stop has to test
    // for the truck separately.
    const auto engineOn = [] {
        const Vehicle* truck = LessonTruck();
        return !truck || truck->engine.isOn;
    };
    co_await TurnEngineOnStep("tut_4_turn_engine_on", "Turn engine on.");

    co_await Message("tut_4_how_to_get_gasoil", "How to get gasoil?", 2.0f, 1.0f);

    // The navigator's view, its gas-station target, and back to the cab.
    co_await GpsViewStep("tut_4_touch_gps", "Touch GPS screen.", 1.0f);

    co_await GpsTargetStep("tut_4_press_gas_station_button", "Touch the Fuel button on the navigator.",
                           btnToGasStation.get(),
                           arrowGPSToGasStation.get(), GPSMode::ToGasStation);
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_gps_is_looking_path", "GPS is looking for the best path...");
    co_await engine::WaitForSeconds(3.0f);
    co_await GpsBackStep("tut_4_touch_gps_screen_to_normal_view", "Touch GPS screen to go back to normal view.", false);
    co_await engine::WaitForSeconds(1.0f);

    // Drive, then throttle, brake and wheel one at a time.
    ShowHelp("tut_4_switch_gears_to_direct_mode", "Touch gears selector to put it in Direct mode.");
    co_await engine::WaitForSeconds(1.0f);
    PointAtIfShown(*this, btnAutoGearboxD.get(), 0, -150, 0);
    ActivateButton(btnSwitchCam.get());
    const auto selected = [](AutoGearBoxSelection selection) {
        // The selection is captured by value because the returned predicate is polled long after
        // this call, and its parameter, have ended.
        return [selection] {
            const Vehicle* truck = LessonTruck();
            return !truck || truck->gearBox.autoSelection == selection;
        };
    };
    co_await engine::WaitUntil(selected(AutoGearBoxSelection::Forward));
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_press_accelerator_pedal", "Press Accelerator pedal to start move.");
    co_await engine::WaitForSeconds(1.0f);
    // The brake, Neutral and reverse are unlocked together with the throttle, since the next step
    // needs the brake at once. The arrow goes to the throttle alone.
    for (engine::Component* control : {btnThrottle.get(), btnBrake.get(), btnAutoGearboxN.get(), btnAutoGearboxR.get()})
        ActivateButton(control);
    PointAtIfShown(*this, btnThrottle.get(), 335, -120, 200);
    // Read before the highlight overwrites the alpha, and put back once the truck moves. The
    // default colour stands in when there is no image and is then never applied.
    const engine::Color throttleColour = throttleImage ? throttleImage->color() : engine::Color();
    Opaque(throttleImage.get(), 1.0f);
    // At 0.6 km/h the step goes on waiting; at 1.0 it ends.
    co_await engine::WaitUntil([] { return !LessonTruck() || Speed() >= 1.0f; });
    if (throttleImage) throttleImage->SetColor(throttleColour);
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_4_press_brake_until_stop", "Press Brake pedal until the truck is full stoped.");
    co_await engine::WaitForSeconds(1.0f);
    // The brake button was already unlocked in the throttle step, so this only places the arrow,
    // and only where the pedal's image is on screen.
    if (brakeImage && brakeImage->gameObject()->activeInHierarchy()) {
        ShowArrow(AnimationType::SimpleClick);
        SetArrowPosition(brakeImage->transform()->position(), 299, -150, 150);
    }
    const engine::Color brakeColour = brakeImage ? brakeImage->color() : engine::Color();
    Opaque(brakeImage.get(), 1.0f);
    // Once he lets go of the throttle it stays shut: the step is for the brake.
    co_await engine::WaitUntil([this] {
        // This work sits inside the wait's predicate because it has to be repeated on each poll
        // until the truck stands still. Only an input of exactly 0 shuts the throttle: at 0.2 it
        // stays open. The drive to the street unlocks it again.
        const InputManager* input = InputManager::Existing();
        if (input && input->throttleInput == 0.0f) DesactivateButton(btnThrottle.get());
        return !LessonTruck() || Speed() <= 0.01f;
    });
    if (brakeImage) brakeImage->SetColor(brakeColour);
    HideHelp();
    HideArrow();
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_4_turn_steering_wheel", "Fully turn the Steering Wheel until it stop.");
    co_await engine::WaitForSeconds(1.0f);
    if (steerWheelImage && steerWheelImage->gameObject()->activeInHierarchy()) {
        ShowArrow(AnimationType::SimpleClick);
        SetArrowPosition(steerWheelImage->transform()->position(), 225, 250, 250);
    }
    const engine::Color wheelColour = steerWheelImage ? steerWheelImage->color() : engine::Color();
    // About 0.35 alpha, where the pedals were highlighted at 1.0, so the wheel stays partly
    // see-through even while it is being taught.
    Opaque(steerWheelImage.get(), 88.0f / 255.0f);
    // Either direction will do: 0.95 and -0.95 both end the step, 0.8 does not. The 0.9 threshold
    // asks for nearly full lock without needing the exact end value.
    co_await engine::WaitUntil([] {
        const InputManager* input = InputManager::Existing();
        return !input || input->steerInput >= 0.9f || input->steerInput <= -0.9f;
    });
    HideArrow();
    ShowHelp("tut_4_steering_wheel_less_visible", "Great! Now the Steering Wheel will be less visible.");
    co_await engine::WaitForSeconds(4.0f);
    // The wheel gets its own colour back only after the message has stood for four seconds, so the
    // change follows the text that announces it.
    if (steerWheelImage) steerWheelImage->SetColor(wheelColour);
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    // Out to the street for the signal, and along the navigator's way to the pump.
    ShowHelp("tut_4_drive_to_street_for_gps_signal", "Drive to the street to get GPS signal.");
    // The brake step may have left the throttle locked, and the truck could not be driven out
    // without it.
    ActivateButton(btnThrottle.get());
    // The wait compares the GPS's status text literally, so any other text ends it. If that
    // wording changes where it is set, this step would pass at once.
    co_await engine::WaitUntil([this] { return !gps || gps->statusText != "Searching"; });
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_follow_gps_to_gas_station", "Follow GPS indications to get to the Gas Station.");
    // The parking help comes up at 35 or less, so that it can be read before the truck reaches the
    // pump: at 36 the lesson still waits.
    co_await engine::WaitUntil([this] { return !gps || gps->linealDistanceToEnd <= 35.0f; });
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_park_to_green_cube", "Park in the green cube and stop the truck.");
    // Both conditions must hold in the same poll: rolling through a zone does not count, nor does
    // stopping outside one.
    co_await engine::WaitUntil(
        [] { return !LessonTruck() || (Speed() <= 0.01f && InteractableZone::TruckZone() != nullptr); });
    HideHelp();
    // Neutral is deliberately missing from this list, because the next step asks for it. Locking
    // Drive, reverse and the throttle holds the truck at the pump.
    for (engine::Component* control : {btnThrottle.get(), btnAutoGearboxR.get(), btnAutoGearboxD.get()})
        DesactivateButton(control);
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_set_gear_to_neutral", "Set gears selector position to Neutral.");
    co_await engine::WaitForSeconds(1.0f);
    PointAtIfShown(*this, btnAutoGearboxN.get(), 0, -150, 0);
    // If the selector already stands in Neutral, this passes on its first check and the arrow is
    // cleared straight away.
    co_await engine::WaitUntil(selected(AutoGearBoxSelection::Neutral));
    HideHelp();
    HideArrow();
    DesactivateButton(btnAutoGearboxN.get());
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_turn_off_engine", "Turn off engine.");
    co_await engine::WaitForSeconds(1.0f);
    ActivateButton(btnTruckSystems.get());
    ActivateButton(btnEngineOff.get());
    // The separate truck test is needed because engineOn() answers true when there is no truck,
    // and the wait would otherwise never end.
    co_await engine::WaitUntil([engineOn] { return !engineOn() || !LessonTruck(); });
    HideHelp();
    for (engine::Component* control : {static_cast<engine::Component*>(btnTruckSystems.get()),
                                       static_cast<engine::Component*>(btnEngineOn.get()),
                                       static_cast<engine::Component*>(btnEngineOff.get())})
        DesactivateButton(control);
    co_await engine::WaitForSeconds(1.0f);

    // On foot: the fuel tank first.
    const auto onFoot = [this] { return !fpController || fpController->isActive; };
    ShowHelp("tut_4_exit_truck", "Exit the truck.");
    co_await engine::WaitForSeconds(1.0f);
    ActivateButton(btnPlayerActions.get());
    ActivateButton(btnDescenderCamion.get());
    co_await engine::WaitUntil(onFoot);
    // The engine bay, door and fuel areas are all closed first, then opened one by one as the
    // lesson reaches them: the fuel tank, the engine bay, and last the door.
    for (const engine::Ref<InteractableArea>& area : capotArea) ShowArea(area.get(), false);
    ShowArea(doorArea.get(), false);
    ShowArea(fuelArea.get(), false);
    HideHelp();
    HelpAside(*this, true);
    // Movement and view are both held while the help changes and the levels are lowered, and are
    // released together just before the fuel area opens.
    LockFPMovement(true);
    LockFPView(true);
    DesactivateButton(btnPlayerActions.get());
    DesactivateButton(btnDescenderCamion.get());
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_walk_to_fuel_tank", "Walk to the truck's fuel tank.");
    // Low on everything, so that each fill has something to pour.
    if (Vehicle* truck = LessonTruck()) {
        truck->engine.lubricantLevel = 20.0f;
        truck->engine.refrigerantLevel = 20.0f;
        truck->chasis.fuelLeft = 20.0f;
    }
    co_await engine::WaitForSeconds(1.0f);
    LockFPMovement(false);
    LockFPView(false);
    ShowArea(fuelArea.get(), true);
    ShowMarker(fuelArea.get(), fuelMarker, true);
    // The pump's panel coming up is the sign that he has reached the tank; no distance is measured
    // here.
    co_await engine::WaitUntil([this] { return !panelSurtidor || Shown(panelSurtidor); });
    HideHelp();
    ShowMarker(fuelArea.get(), fuelMarker, false);
    // Only walking is locked: the view was freed above and stays free while he works at the panel.
    LockFPMovement(true);
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_touch_gasoil_button", "Touch the Fuel button.");
    co_await engine::WaitForSeconds(1.0f);
    PointAt(btnNafta.get());
    co_await engine::WaitUntil([this] { return !panelFuelAction || Shown(panelFuelAction); });
    Done(btnNafta.get());
    co_await engine::WaitForSeconds(1.0f);

    ShowHelp("tut_4_touch_and_hold_fueltank", "Touch and hold the highlighted area until the fuel tank is full.");
    // The fill starts from the lowered level and ends at 99 rather than 100, so a tank a fraction
    // short of full does not hold the lesson up.
    co_await engine::WaitUntil([] {
        const Vehicle* truck = LessonTruck();
        return !truck || truck->chasis.fuelPercent >= 99.0f;
    });
    HideHelp();
    co_await engine::WaitForSeconds(1.0f);
    co_await Message("tut_4_fuel_tank_is_complete", "Excellent! Fuel tank is complete now.", 5.0f, 1.0f);

    // Each pour's panel is closed at its close button.
    const auto finishCharge = [this](engine::Button* close, engine::Ref<engine::GameObject>& pour, float after,
                                     bool lockAfter) -> engine::Routine {
        // This lambda is itself a coroutine and reaches the tutorial through its closure, so the
        // closure must outlive each run. It does, being a local of the routine that awaits it.
        ShowHelp("tut_4_touch_to_finish_charge", "Touch the Close button to finish the charge.");
        co_await engine::WaitForSeconds(1.0f);
        PointAt(close, 45, -70, -70);
        // The panel is held by reference and looked up on each poll; an unset one counts as
        // closed.
        co_await engine::WaitUntil([&pour] { return !Shown(pour); });
        if (lockAfter) DesactivateButton(close);
        HideArrow();
        HideHelp();
        co_await engine::WaitForSeconds(after);
    };
    co_await finishCharge(btnCloseNaftaGauge.get(), panelFuelAction, 2.0f, true);

    co_await Message("tut_4_check_lubricant_refrigerant", "Now let's check lubricant and refrigerant.", 5.0f, 1.0f);

    // Then the engine bay.
    ShowHelp("tut_4_walk_to_engine_arrow", "Walk to the engine area maked with the arrow.");
    co_await engine::WaitForSeconds(1.0f);
    LockFPMovement(false);
    // Walking is freed first, but the fuel area stays until the pump's panel has gone; only then
    // does the engine bay open.
    co_await engine::WaitUntil([this] { return !Shown(panelSurtidor); });
    ShowArea(fuelArea.get(), false);
    // Markers pair with areas by index, so the list must match the areas in length before either
    // loop reads capotMarkers[i].
    capotMarkers.resize(capotArea.size());
    for (size_t i = 0; i < capotArea.size(); ++i) {
        ShowArea(capotArea[i].get(), true);
        ShowMarker(capotArea[i].get(), capotMarkers[i], true);
    }
    co_await engine::WaitUntil([this] { return !panelCapot || Shown(panelCapot); });
    HideHelp();
    for (size_t i = 0; i < capotArea.size(); ++i) ShowMarker(capotArea[i].get(), capotMarkers[i], false);
    LockFPMovement(true);
    co_await engine::WaitForSeconds(1.0f);

    // One row per engine fluid, so that both share the same steps. The level is a pointer to a
    // member of Engine, read from the current truck at each poll, and the pour points to the
    // tutorial's own reference rather than to the panel behind it.
    struct Fluid {
        engine::Button* choice;
        engine::Ref<engine::GameObject>* pour;
        float Engine::*level;
        const char* touchId;
        const char* touchEnglish;
        const char* holdId;
        const char* holdEnglish;
    };
    // The order matters: the coolant must come last, because its branch in the loop closes the
    // engine bay.
    const Fluid fluids[] = {
        {btnAceite.get(), &panelOilAction, &Engine::lubricantLevel, "tut_4_touch_lubricant", "Touch the Oil button.",
         "tut_4_touch_and_hold_lubricant", "Touch and hold the highlighted area until the lubricant is full."},
        {btnAgua.get(), &panelCoolantAction, &Engine::refrigerantLevel, "tut_4_touch_refrigerant",
         "Touch the Coolant button.", "tut_4_touch_and_hold_refrigerant",
         "Touch and hold the highlighted area until the refrigerant is full."},
    };
    for (const Fluid& fluid : fluids) {
        // The row is recognised by the level it watches, and this flag then picks the message and
        // the way the pour is closed.
        const bool oil = fluid.level == &Engine::lubricantLevel;
        ShowHelp(fluid.touchId, fluid.touchEnglish);
        co_await engine::WaitForSeconds(1.0f);
        // A closed pour leaves the bay's choices hidden until he walks up again: he still stands there.
        if (panelCapot && !Shown(panelCapot)) panelCapot->SetActive(true);
        PointAt(fluid.choice);
        co_await engine::WaitUntil([&fluid] { return !*fluid.pour || Shown(*fluid.pour); });
        Done(fluid.choice);
        co_await engine::WaitForSeconds(1.0f);

        ShowHelp(fluid.holdId, fluid.holdEnglish);
        co_await engine::WaitUntil([&fluid] {
            const Vehicle* truck = LessonTruck();
            // For the coolant row this reads refrigerantLevel, which was set to 20 and must reach
            // 99. A missing truck ends the wait.
            return !truck || truck->engine.*fluid.level >= 99.0f;
        });
        HideHelp();
        co_await engine::WaitForSeconds(1.0f);
        if (oil)
            co_await Message("tut_4_lubricant_level_ok", "Good. Lubricant level is good.", 5.0f, 1.0f);
        else
            co_await Message("tut_4_lubricant_refrigerant_learned",
                             "Great. Now you know how to check and refill Lubricant and Refrigerant levels.", 5.0f,
                             1.0f);
        // The oil closes through the shared step and goes on to the next row, leaving the engine
        // bay open. Only the coolant falls through to the closing steps below.
        if (oil) {
            co_await finishCharge(btnCloseAceiteGauge.get(), panelOilAction, 2.0f, true);
            continue;
        }
        // The last pour closed, the hood goes down and the engine bay is done with.
        ShowHelp("tut_4_touch_to_finish_charge", "Touch the Close button to finish the charge.");
        co_await engine::WaitForSeconds(1.0f);
        PointAt(btnCloseAguaGauge.get(), 45, -70, -70);
        co_await engine::WaitUntil([this] { return !Shown(panelCoolantAction); });
        // The areas are closed only once the coolant's panel has gone, so the engine bay is still
        // available while he pours.
        for (const engine::Ref<InteractableArea>& area : capotArea) ShowArea(area.get(), false);
        if (Vehicle* truck = LessonTruck())
            if (VehicleVisuals* visuals = truck->GetComponent<VehicleVisuals>()) visuals->CloseHood();
        HideArrow();
        HideHelp();
        co_await engine::WaitForSeconds(1.0f);
    }

    // Back into the cab by the door.
    ShowHelp("tut_4_enter_truck", "Enter to the truck.");
    // Walking has been locked since the engine bay's panel opened, so he could not get to the door
    // without this.
    LockFPMovement(false);
    LockFPView(false);
    DesactivateButton(btnCloseAguaGauge.get());
    // The loop may have put this panel up itself, so it is taken down here explicitly.
    if (panelCapot) panelCapot->SetActive(false);
    ShowArea(doorArea.get(), true);
    ActivateButton(btnSubirCamion.get());
    // The reverse of the test used on leaving the cab; a missing controller satisfies both.
    co_await engine::WaitUntil([this] { return !fpController || !fpController->isActive; });
    // The help returns to the middle only after he has left foot mode, when the panels at the
    // right edge no longer matter.
    HelpAside(*this, false);
    co_await engine::WaitForSeconds(2.0f);

    ShowHelp("tut_4_finish", "Awesome! You have passed Lesson 4.");
    co_await engine::WaitForSeconds(4.0f);
    HideHelp();
    ShowTruckHud(false);
    co_await engine::WaitForSeconds(2.0f);
    // Comes last, after the HUD is hidden and a two-second pause, and is reached only when each
    // wait above has ended.
    Complete(4);
}

}  // namespace game
