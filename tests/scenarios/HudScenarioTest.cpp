// The driving HUD over a truck of the shipped catalogue: its switches act on the truck and their
// pictures follow the truck's state, the signals blink with the lamps, the pause and the map hold
// the game, and the in-level sequences behind the fader.

#include <functional>
#include <string>
#include <vector>

#include "HudScenarioFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/CameraManager.h"
#include "game/control/SteeringWheel.h"
#include "game/control/UITouchListener.h"
#include "game/presentation/GpsScreen.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/hud/PanelDrivingOptions.h"
#include "game/ui/hud/PanelGPSManager.h"
#include "game/ui/hud/UIButtonGPSCam.h"
#include "game/ui/ingame/UIManager.h"
#include "game/world/GPS.h"

namespace {

// The truck for most of the tests. They rely on what it lacks as well: with no lift axle its lift
// switch stays hidden, and with no locking differential its diff lock switch has no effect.
constexpr const char* kTractor = "Kordane_K420";
// Has both the lift axle and the locking differential, so it serves the tests in which those two
// switches must act.
constexpr const char* kLiftAxleTruck = "Kordane_K480_6x2";

// Runs one table of switches through the same steps: click, compare truck and picture, click
// again, compare with the start. The clicks go straight to each button's handler, not through an
// input channel. The truck must have a locking differential, or the diff lock row would see no
// change on its first click.
TEST_F(HudScenario, EachSwitchActsOnTheTruckAndItsPictureFollows) {
    ASSERT_TRUE(SpawnWithHud(kLiftAxleTruck));
    ASSERT_TRUE(vehicle->differential.specs->hasAutolock);
    game::CanvasManager& h = *hud;
    game::Vehicle& truck = *vehicle;
    auto* visuals = dynamic_cast<game::VehicleVisuals*>(truck.vehicleVisuals.get());
    ASSERT_NE(visuals, nullptr);
    // `stateOn` is a function, not a stored flag, because the truck's state is read afresh before
    // and after each click. The colours are copied when the table is built.
    struct Case {
        const char* name;
        game::HudSwitch* sw;
        std::function<bool()> stateOn;
        engine::Color onColour;
    };
    const std::vector<Case> cases = {
        {"park brake", &h.mainParkBrake, [&] { return truck.brake.isParkBrakeActive; }, h.parkBrakeColor},
        {"engine brake", &h.mainEngineBrake, [&] { return truck.engine.isEngineBrakeOn; },
         h.engineBrakeColor},
        {"hood", &h.mainHood,
         [&] {
             // Opening counts as on, so the row holds two frames after the click whether or not
             // the hood has finished moving.
             return visuals->hoodStatus == game::HoodStatus::Open ||
                    visuals->hoodStatus == game::HoodStatus::Opening;
         },
         h.hoodColor},
        {"front fog", &h.frontFogLight, [&] { return Lights()->fogFrontStatus != game::LightStatus::Off; },
         h.fogColor},
        {"cab light", &h.cabinLight, [&] { return Lights()->cabinInternalStatus != game::LightStatus::Off; },
         h.cabinLightColor},
        {"diff lock", &h.mainDiffLock, [&] { return truck.differential.isAutolockOn; }, h.diffLockColor},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.sw->button) << c.name;
        // The starting state is read, not assumed, so a row works from either side. If the park
        // brake is on at the start, the first click must release it and the second must set it
        // again.
        const bool before = c.stateOn();
        Click(*c.sw);
        Frames(2);
        EXPECT_NE(c.stateOn(), before) << c.name << ": the switch changes the truck";
        // The expected picture comes from the state the truck is in now: a row that started on is
        // expected in `lightOffColor` with the stick in `stickOffColor` after its first click.
        const bool on = c.stateOn();
        EXPECT_TRUE(SameColour(ImageColour(*c.sw), on ? c.onColour : h.lightOffColor)) << c.name;
        EXPECT_TRUE(SameColour(c.sw->stick->color(), on ? h.stickOnColor : h.stickOffColor)) << c.name;
        // And back.
        Click(*c.sw);
        // A longer wait than the two frames above: what takes time to move, such as the hood, gets
        // two seconds before the state is compared with the start.
        Seconds(2.0f);
        EXPECT_EQ(c.stateOn(), before) << c.name;
        EXPECT_TRUE(SameColour(ImageColour(*c.sw), c.stateOn() ? c.onColour : h.lightOffColor)) << c.name;
    }
}

// The rows are in the order the presses produce them, starting from lights off: the fourth press
// closes the circle. A new position in the cycle needs its row at the same place here.
TEST_F(HudScenario, TheMainLightsAndWipersStepThroughTheirPositions) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    const std::vector<std::pair<game::LightStatus, engine::Color>> lights = {
        {game::LightStatus::Reglamentary, hud->reglamentaryColor},
        {game::LightStatus::Lo, hud->loColor},
        {game::LightStatus::Hi, hud->hiColor},
        {game::LightStatus::Off, hud->lightOffColor}};
    for (const auto& [status, colour] : lights) {
        Press(&game::InputManager::mainLightsSwitch);
        EXPECT_EQ(Lights()->mainStatus, status);
        EXPECT_TRUE(SameColour(ImageColour(hud->mainLight), colour));
    }
    // After the full round the lights are off, and the picture is that of the first position
    // again, not the one of the high beam passed just before.
    EXPECT_EQ(hud->mainLight.image->sprite(), hud->reglamentarySprite);
    auto* visuals = dynamic_cast<game::VehicleVisuals*>(vehicle->vehicleVisuals.get());
    const std::vector<engine::Color> wipers = {hud->wipersSpeed1Color, hud->wipersSpeed2Color,
                                               hud->wipersSpeed3Color, hud->lightOffColor};
    // Only the colour is checked at each step. The wipers' own mode is checked once, after the
    // fourth press has brought them back to off.
    for (const engine::Color& colour : wipers) {
        Press(&game::InputManager::wipersSwitch);
        EXPECT_TRUE(SameColour(ImageColour(hud->mainWipers), colour));
    }
    EXPECT_EQ(visuals->wipersMode, game::WipersMode::Off);
}

TEST_F(HudScenario, TheLiftAxleSwitchShowsOnlyOnATruckWithOne) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    EXPECT_FALSE(hud->mainTruckAxleLift.root->activeSelf());
    EXPECT_FALSE(hud->mainBateaVolcable.root->activeSelf());
    // The first truck and HUD are given up before the second pair is made. SpawnWithHud then
    // assigns `hud` and `inputs` anew, so a pointer taken from the first round must not be used
    // past this point.
    engine::Runtime::Reset();
    ResetGround();
    ASSERT_TRUE(SpawnWithHud(kLiftAxleTruck));
    ASSERT_TRUE(vehicle->chasis.hasHydraulicAxle);
    EXPECT_TRUE(hud->mainTruckAxleLift.root->activeSelf());
    // The index means something only on a truck with a hydraulic axle, which the assertion above
    // ensures. A negative one would turn into a huge number in the cast.
    const auto& axle = vehicle->chasis.axles[static_cast<size_t>(vehicle->chasis.hydraulicAxleIndex)];
    const bool wasUp = axle.hydraulicStatus == game::HydraulicStatus::Up;
    Press(&game::InputManager::truckAxleLiftSwitch);
    // MovingUp counts as up because the axle may still be travelling two frames after the press.
    // From a lowered axle `wasUp` is false and `goingUp` becomes true; from a raised one it is the
    // other way round.
    const bool goingUp = axle.hydraulicStatus == game::HydraulicStatus::Up ||
                         axle.hydraulicStatus == game::HydraulicStatus::MovingUp;
    EXPECT_NE(goingUp, wasUp);
    EXPECT_TRUE(SameColour(ImageColour(hud->mainTruckAxleLift),
                           goingUp ? hud->truckAxleLiftColor : hud->lightOffColor));
}

// Samples the lamp channel frame by frame and demands that the pictures agree with it in the same
// frame, so a HUD blinking to a clock of its own would drift and fail. The second half checks that
// hazard lights and turn signal do not both drive the pictures.
TEST_F(HudScenario, TheTurnSignalsBlinkWithTheLamps) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    // The hazard lights need no contact.
    Press(&game::InputManager::beaconLightSwitch);
    ASSERT_EQ(Lights()->beaconStatus, game::LightStatus::Beacon);
    // Mismatches are added up and checked once: two pictures over 100 frames could otherwise
    // report 200 separate failures.
    int lit = 0, dark = 0, mismatches = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        // The left lamp stands for the hazard lights here, since they blink it too. The same
        // channel serves the turn signal further down.
        const bool on = Lights()->channels[game::VehicleLights::kTurnLeft].isOn;
        (on ? lit : dark)++;
        // The dark colours differ: the switch on the panel falls back to `lightOffColor`, the
        // picture outside it to `externalLightOffColor`.
        const engine::Color expected = on ? hud->balizaColor : hud->lightOffColor;
        mismatches += !SameColour(ImageColour(hud->balizaLight), expected);
        mismatches += !SameColour(hud->externalBalizaLightImage->color(),
                                  on ? hud->balizaColor : hud->externalLightOffColor);
    }
    // The two counts add up to 100. A lamp stuck on or off would give 100 and 0, so requiring more
    // than 20 of each proves that it really blinks.
    EXPECT_GT(lit, 20);
    EXPECT_GT(dark, 20);
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(SameColour(hud->balizaLight.stick->color(), hud->stickOnColor));

    // The left signal with the contact on: the hazard stick goes off and its loop ends.
    vehicle->engine.isContactOn = true;
    Press(&game::InputManager::turnLeftLightSwitch);
    EXPECT_EQ(Lights()->beaconStatus, game::LightStatus::Beacon)
        << "a signal during the hazard lights keeps them";
    // The hazard lights have to be switched off first; only then does the left switch, pressed
    // next, take over the status.
    Press(&game::InputManager::beaconLightSwitch);
    Press(&game::InputManager::turnLeftLightSwitch);
    ASSERT_EQ(Lights()->beaconStatus, game::LightStatus::TurnLeft);
    EXPECT_TRUE(SameColour(hud->leftTurnLight.stick->color(), hud->stickOnColor));
    EXPECT_TRUE(SameColour(hud->balizaLight.stick->color(), hud->stickOffColor));
    bool sawLit = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const bool on = Lights()->channels[game::VehicleLights::kTurnLeft].isOn;
        sawLit |= on;
        EXPECT_TRUE(SameColour(hud->externalLeftTurnLightImage->color(),
                               on ? hud->loColor : hud->externalLightOffColor));
        // The left lamp is blinking all this while, so a hazard loop that was still running would
        // light this picture. It has to stay dark in each of the 60 frames.
        EXPECT_TRUE(SameColour(ImageColour(hud->balizaLight), hud->lightOffColor));
    }
    // Without this a lamp that never lit would pass the loop above, as dark pictures match a dark
    // lamp.
    EXPECT_TRUE(sawLit);
    // Pressed again: off, and every picture dark.
    Press(&game::InputManager::turnLeftLightSwitch);
    // The pictures must end dark in whichever phase of the blink the press fell.
    Frames(5);
    EXPECT_EQ(Lights()->beaconStatus, game::LightStatus::Off);
    EXPECT_TRUE(SameColour(ImageColour(hud->leftTurnLight), hud->lightOffColor));
    EXPECT_TRUE(SameColour(hud->externalLeftTurnLightImage->color(), hud->externalLightOffColor));
}

TEST_F(HudScenario, TheGearDisplayReadsTheGearbox) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    Frames(2);
    EXPECT_EQ(hud->gearboxIndicator->text(), "N");
    EXPECT_EQ(hud->gearboxRelationIndicator->text(), "-");
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(12.0f));
    // Compared with the gearbox's own number, as the gear reached by the end of the run-up is not
    // fixed.
    EXPECT_EQ(hud->gearboxIndicator->text(), std::to_string(vehicle->gearBox.currentGear));
    EXPECT_GT(hud->speedDigits->value(), 0);
    EXPECT_GT(hud->rpmBar->fillAmount(), 0.0f);
    // Each state of the gearbox as the display reads it in a physics step.
    game::GearBox& box = vehicle->gearBox;
    struct Case {
        bool reverse, neutral, hasLo;
        game::GearBoxRelation relation;
        int gear;
        const char* shown;
        const char* range;
    };
    // Neutral hides the range even with Lo engaged (second row), and a forward gear in a box
    // without a low range shows a dash although its relation reads Hi (last row).
    const Case cases[] = {
        {true, false, false, game::GearBoxRelation::Hi, -1, "R", "Lo"},  // "Lo" also without a low range
        {false, true, true, game::GearBoxRelation::Lo, 0, "N", "-"},
        {false, false, true, game::GearBoxRelation::Lo, 3, "3", "Lo"},
        {false, false, true, game::GearBoxRelation::Hi, 3, "3", "Hi"},
        {false, false, false, game::GearBoxRelation::Hi, 7, "7", "-"},
    };
    for (const Case& c : cases) {
        // The fields are written by hand and the display updated directly, with no frame in
        // between, so the running gearbox cannot overwrite the staged state before it is read.
        box.isInReverse = c.reverse;
        box.isInDeathPoint = c.neutral;
        box.hasLoGears = c.hasLo;
        box.relation = c.relation;
        box.currentGear = c.gear;
        hud->UpdateGearDisplay();
        EXPECT_EQ(hud->gearboxIndicator->text(), c.shown);
        EXPECT_EQ(hud->gearboxRelationIndicator->text(), c.range) << c.shown;
    }
}

// The counterpart of the diff lock row in the switch table: the switch can be clicked on this
// truck too, but neither the differential nor the picture may change.
TEST_F(HudScenario, TheDiffLockSwitchDoesNothingWithoutALockingDifferential) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    ASSERT_FALSE(vehicle->differential.specs->hasAutolock);
    Click(hud->mainDiffLock);
    Frames(2);
    EXPECT_FALSE(vehicle->differential.isAutolockOn);
    EXPECT_TRUE(SameColour(ImageColour(hud->mainDiffLock), hud->lightOffColor));
}

TEST_F(HudScenario, PauseStopsTheGameAndTheMapCannotBeUnpausedWhileOpen) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    Press(&game::InputManager::pauseSwitch);
    EXPECT_TRUE(hud->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud->panelUnPause->activeSelf());
    EXPECT_FALSE(hud->truckModeUI->activeSelf());
    // Switches do nothing while paused.
    const bool brake = vehicle->brake.isParkBrakeActive;
    // The channel still reaches the HUD's dispatch, as Press calls it directly; it is the paused
    // HUD that must ignore it.
    Press(&game::InputManager::parkBrakeSwitch);
    EXPECT_EQ(vehicle->brake.isParkBrakeActive, brake);
    // This works although game time stands still, because Press runs the dispatch itself and does
    // not wait for time to pass.
    Press(&game::InputManager::pauseSwitch);
    EXPECT_FALSE(hud->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud->truckModeUI->activeSelf());

    // The map brings its own pause, and only the map switch ends it. If the pause switch could,
    // the truck would drive on behind an open map.
    Press(&game::InputManager::mapSwitch);
    EXPECT_EQ(hud->panelMode, game::PanelMode::Map);
    EXPECT_TRUE(hud->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Press(&game::InputManager::pauseSwitch);  // refused while the map is up
    EXPECT_TRUE(hud->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Press(&game::InputManager::mapSwitch);
    EXPECT_EQ(hud->panelMode, game::PanelMode::TruckUI);
    EXPECT_FALSE(hud->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // The tow panel hides with the truck panel while paused and both come back.
    Press(&game::InputManager::towSwitch);
    ASSERT_EQ(hud->panelMode, game::PanelMode::Tow);
    // Called directly and without a frame in between, so the panels must be hidden and shown
    // within the call itself. The mode stays Tow throughout, which is how the second call knows to
    // bring the tow panel back.
    hud->TogglePause();
    EXPECT_FALSE(hud->panelTow->activeSelf());
    EXPECT_FALSE(hud->truckModeUI->activeSelf());
    hud->TogglePause();
    EXPECT_TRUE(hud->panelTow->activeSelf());
    EXPECT_TRUE(hud->truckModeUI->activeSelf());
    // The menu question is only asked from driving or on foot.
    const int boxes = game::Modal::Instance()->shownCount;
    Press(&game::InputManager::menuSwitch);
    EXPECT_EQ(game::Modal::Instance()->shownCount, boxes);
}

TEST_F(HudScenario, DuringALoadNeitherPauseNorMapCanBeSwitched) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    // Set by hand in place of a real load. Both presses must leave the pause and the panel as they
    // were.
    hud->isHandleLoad = true;
    Press(&game::InputManager::pauseSwitch);
    Press(&game::InputManager::mapSwitch);
    EXPECT_FALSE(hud->isPaused);
    EXPECT_EQ(hud->panelMode, game::PanelMode::TruckUI);
    hud->isHandleLoad = false;
}

TEST_F(HudScenario, TheMenuQuestionClosesBeforeItsAnswerRuns) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    game::Modal* box = game::Modal::Instance();
    Press(&game::InputManager::menuSwitch);
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->lastText, "Do you want to go back to main menu?");
    auto buttons = box->Buttons();
    // Must hold before the indexing below: with fewer buttons `buttons[0]` could reach past the
    // end.
    ASSERT_EQ(buttons.size(), 2u);
    // No frame runs between the click and the check, so the box has to close inside the button's
    // own handler.
    buttons[0]->onClick.Invoke();  // no
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(hud->panelMode, game::PanelMode::TruckUI);
}

TEST_F(HudScenario, GettingOutWhileMovingShowsTheMessage) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(8.0f));
    Press(&game::InputManager::walkModeSwitch);
    EXPECT_EQ(game::LiveMessageManager::Instance()->ShownText(),
              "You can't get out of the truck while is moving.");
    // The message has to go by itself within this time, with no further press.
    Seconds(3.2f);
    EXPECT_TRUE(game::LiveMessageManager::Instance()->ShownText().empty());
}

TEST_F(HudScenario, CruiseControlEngagesAfterASecondsHold) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(30.0f));
    // Set directly, as Press would clear the channel after a single dispatch and could not hold
    // it.
    inputs->cruiseControlHeld = true;
    Seconds(0.9f);
    EXPECT_FALSE(Assist().isCruiseControlOn);
    // Held for 0.9 s the cruise control is still off, and after 0.9 + 0.3 = 1.2 s it must be on,
    // so the threshold is pinned between the two.
    Seconds(0.3f);
    inputs->cruiseControlHeld = false;
    EXPECT_TRUE(Assist().isCruiseControlOn);
}

TEST_F(HudScenario, TheTowFadeWaitsForTheTruckToArrive) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    game::UIManager* ui = game::UIManager::Instance();
    // A move that takes 7 s, longer than the texts.
    bool arrived = false;
    // The routine uses `arrived` through the lambda's capture, which lives in the lambda object
    // and not in the coroutine. So `towMove` must not be replaced, nor `arrived` go out of scope,
    // while the move is running.
    ui->towMove = [&arrived](bool toWorkshop) -> engine::Routine {
        EXPECT_TRUE(toWorkshop);
        co_await engine::WaitForSeconds(7.0f);
        arrived = true;
    };
    // The checks below run before any frame, so the sequence must raise the towing flag and hide
    // the truck panel before its first wait.
    ui->Run(ui->FadeOutTowToTaller());
    EXPECT_TRUE(hud->isTowing);
    EXPECT_FALSE(hud->truckModeUI->activeSelf());
    // Still short of the 7 s the move takes, so `arrived` is false here and the fade back must not
    // have started.
    Seconds(6.5f);
    EXPECT_TRUE(hud->isTowing) << "the fade back waits while the truck is on its way";
    // The first tow must be over before `towMove` is replaced below. The limit allows for 6.5 + 6
    // = 12.5 s in all.
    ASSERT_TRUE(RunUntil([&] { return !hud->isTowing; }, 6.0f));
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(hud->truckModeUI->activeSelf());

    // A quick move: the sequence keeps its texts' own pace, about 5 s.
    ui->towMove = [](bool) -> engine::Routine { co_await engine::WaitForSeconds(0.1f); };
    ui->Run(ui->FadeOutTowToFuel());
    // The move is over after 0.1 s, yet the sequence is still running at 4.5 s and done at 5.5 s:
    // the longer of move and texts sets its length.
    Seconds(4.5f);
    EXPECT_TRUE(hud->isTowing);
    Seconds(1.0f);
    EXPECT_FALSE(hud->isTowing);
}

TEST_F(HudScenario, TheBatteryServiceChargesToTwentyFourVolts) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    vehicle->battery.tension = 10.0f;
    game::UIManager* ui = game::UIManager::Instance();
    ui->Run(ui->FadeOutBattCharge());
    // 2 s of texts, then 0.7 V a second: 20 s to climb from 10 V.
    Seconds(18.0f);
    EXPECT_TRUE(hud->isTowing);
    EXPECT_LT(vehicle->battery.tension, 24.0f);
    // The end is due at about 2 + 20 = 22 s; this wait reaches to 18 + 8 = 26 s.
    ASSERT_TRUE(RunUntil([&] { return !hud->isTowing; }, 8.0f));
    EXPECT_GE(vehicle->battery.tension, 24.0f);
}

}  // namespace

namespace {

// Uses SpawnWithHud's default controller mode, which is not touch. The click here travels the
// whole way from a pointer position through the event system, unlike Click, which calls the
// handler directly.
TEST_F(HudScenario, OnADesktopTheTouchControlsStayHiddenAndTheSwitchesAnswerTheMouse) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    EXPECT_FALSE(hud->touchControls->activeSelf());
    // The GPS camera button knows the truck it switches.
    ASSERT_TRUE(hud->gpsCamButton);
    EXPECT_EQ(hud->gpsCamButton->v.get(), vehicle);
    hud->panelDrivingOptions->ShowPlayerActions();
    Frames(2);
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->SetInputSource(nullptr);
    const auto corners =
        static_cast<engine::RectTransform*>(hud->mainParkBrake.root->transform())->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 40) and (180,
    // 80) would give (140, 60).
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    const bool before = vehicle->brake.isParkBrakeActive;
    // Press and release carry the same pointer id and position, with a frame between them so that
    // the event system sees both phases; together they make one click.
    events->InjectPointer(-1, centre, engine::TouchPhase::Began);
    Frames(1);
    events->InjectPointer(-1, centre, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_NE(vehicle->brake.isParkBrakeActive, before);
    EXPECT_TRUE(SameColour(ImageColour(hud->mainParkBrake),
                           vehicle->brake.isParkBrakeActive ? hud->parkBrakeColor : hud->lightOffColor));
    // The engine buttons feed the engine channel on a desktop as well: the mouse works them.
    const auto& engineBindings = inputs->controlledInputs[game::InputManager::kStartEngine].inputData;
    // The order of the bindings matters: the button outside the panel comes first, the panel's own
    // switch second.
    EXPECT_EQ(engineBindings.at(0).uiTouchListener.get(), hud->externalEngineTouchListener.get());
    EXPECT_EQ(engineBindings.at(1).uiTouchListener.get(), hud->mainEngineTouchListener.get());
}

}  // namespace

namespace {

// The navigator's target buttons: handed to the truck's navigator, shown in its view while it is on,
// each pressed setting its target, the chosen one in its full colour.
TEST_F(HudScenario, TheNavigatorsTargetButtonsShowInItsViewAndSetItsTarget) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    game::GPS* gps = vehicle->GetComponentInChildren<game::GPS>(true);
    ASSERT_TRUE(gps && gps->buttonJob && gps->buttonFuel && gps->buttonHome && gps->buttonTaller);
    game::CameraManager* cameras = game::CameraManager::Existing();
    ASSERT_TRUE(cameras);
    vehicle->engine.isContactOn = true;  // the navigator is on with the ignition
    // Starting from another camera with the ignition already on shows that the buttons depend on
    // the view, not just on the navigator having power.
    cameras->SetCam(game::CameraManager::kCockpit);
    Frames(2);
    EXPECT_FALSE(gps->buttonFuel->activeInHierarchy()) << "only in the navigator's view";
    cameras->SetCam(game::CameraManager::kGps);
    Frames(2);
    ASSERT_TRUE(gps->buttonFuel->activeInHierarchy());
    // `own` and `expected` differ only in the job row. That row expects the target left by the row
    // before it, so the order of the rows is part of the test.
    const struct {
        engine::GameObject* button;
        game::GPSMode own;       // the target the button stands for
        game::GPSMode expected;  // the navigator's target once pressed
    } rows[] = {{gps->buttonFuel.get(), game::GPSMode::ToGasStation, game::GPSMode::ToGasStation},
                {gps->buttonHome.get(), game::GPSMode::ToHome, game::GPSMode::ToHome},
                {gps->buttonTaller.get(), game::GPSMode::ToTaller, game::GPSMode::ToTaller},
                // Without an accepted job the job button changes nothing.
                {gps->buttonJob.get(), game::GPSMode::ToJob, game::GPSMode::ToTaller}};
    for (const auto& row : rows) {
        row.button->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(gps->gpsMode, row.expected) << row.button->name();
        // Each press is checked on all four buttons: after the fuel button only its image may have
        // full alpha. After the job button it is still the workshop's, as the target did not
        // change.
        for (const auto& other : rows) {
            const auto* image = static_cast<const engine::Image*>(
                other.button->GetComponent<engine::Button>()->targetGraphic());
            EXPECT_EQ(image->color().a == 1.0f, other.own == gps->gpsMode) << other.button->name();
        }
    }
    vehicle->engine.isContactOn = false;
    Frames(4);
    EXPECT_FALSE(gps->isOn);
    EXPECT_FALSE(gps->buttonFuel->activeInHierarchy()) << "a navigator switched off shows no buttons";
}

TEST_F(HudScenario, PlayedByTouchTheWheelPedalsAndGearKeysFeedTheInputChannels) {
    ASSERT_TRUE(SpawnWithHud(kTractor, game::ControllerMode::Touch));
    EXPECT_TRUE(hud->touchControls->activeSelf());
    // Gives the touch control behind a channel's first binding, to be compared by address with the
    // HUD's own control.
    const auto bound = [&](int channel) {
        return inputs->controlledInputs[static_cast<size_t>(channel)].inputData.at(0).uiTouchListener.get();
    };
    EXPECT_EQ(bound(game::InputManager::kThrottle), hud->btnThrottleListener.get());
    EXPECT_EQ(bound(game::InputManager::kBrake), hud->btnBrakeListener.get());
    EXPECT_EQ(bound(game::InputManager::kStartEngine), hud->externalEngineTouchListener.get());
    EXPECT_EQ(inputs->steeringWheel.get(), hud->btnSteerWheel->GetComponent<game::SteeringWheel>());
    // The automatic gearbox's lever: D, N and R.
    EXPECT_EQ(bound(game::InputManager::kGearUp), hud->autoGearTouch[0].get());
    EXPECT_EQ(bound(game::InputManager::kGearN), hud->autoGearTouch[1].get());
    EXPECT_EQ(bound(game::InputManager::kGearDown), hud->autoGearTouch[2].get());
    // A pedal left pressed when a panel changes is released.
    hud->btnThrottleListener->isPressed = true;
    hud->ShowPanelTow(true);
    hud->ShowPanelTow(false);
    EXPECT_FALSE(hud->btnThrottleListener->isPressed);
}

}  // namespace

namespace {

TEST_F(HudScenario, TheEngineSwitchFollowsTheIgnition) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    EXPECT_TRUE(SameColour(ImageColour(hud->mainEngine), hud->lightOffColor));
    EXPECT_TRUE(hud->externalEngineButton->gameObject()->activeSelf());
    EXPECT_FALSE(hud->externalEngineBrakeButton->gameObject()->activeSelf());
    // Taken before the start so that only refreshes caused from here on count. The check asks for
    // more, not for an exact number, since one start may refresh the switch several times.
    const int refreshes = hud->engineSwitchRefreshes;
    ASSERT_TRUE(StartEngine());
    Frames(3);
    EXPECT_GT(hud->engineSwitchRefreshes, refreshes) << "the truck tells the HUD";
    // Running: the switch green, the start button gone and the engine-brake button in its place.
    EXPECT_TRUE(SameColour(ImageColour(hud->mainEngine), hud->runningColor));
    EXPECT_TRUE(SameColour(hud->mainEngine.stick->color(), hud->stickOnColor));
    // The two buttons swap: exactly one of them is active before the start and after it.
    EXPECT_FALSE(hud->externalEngineButton->gameObject()->activeSelf());
    EXPECT_TRUE(hud->externalEngineBrakeButton->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The navigator on the HUD slides off the screen's right edge and back, and shows the truck's own
// GPS picture, kept fresh from outside the cab.
TEST_F(HudScenario, TheGpsPanelSlidesOffTheEdgeAndBackShowingTheTrucksNavigator) {
    ASSERT_TRUE(SpawnWithHud(kTractor));
    Frames(2);
    game::PanelGPSManager* gps = hud->panelGPSManager.get();
    ASSERT_NE(gps, nullptr);
    engine::RectTransform* box = gps->panelGPS.get();
    ASSERT_TRUE(box && gps->btnShow && gps->btnHide && gps->frameGO && gps->screenGO);
    // Kept so that showing the panel again can be checked to bring it back to exactly this place.
    const engine::Vector2 open = box->anchoredPosition();
    EXPECT_TRUE(gps->frameGO->activeSelf() && gps->screenGO->activeSelf() && gps->btnHide->activeSelf());
    EXPECT_FALSE(gps->btnShow->activeSelf());
    const game::GpsScreen* screen = vehicle->GetComponentInChildren<game::GpsScreen>(true);
    ASSERT_TRUE(screen && screen->painter());
    const auto* picture = gps->screenGO->GetComponent<engine::RawImage>();
    ASSERT_NE(picture, nullptr);
    // Compares addresses: the panel must show the very texture the truck's screen paints, so a
    // repaint appears in both without copying.
    EXPECT_EQ(picture->texture().get(), static_cast<engine::Texture*>(screen->painter()->texture().get()))
        << "the truck's own navigator";

    gps->btnHide->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(gps->isShown());
    // Read right after the click with no frame in between, so the panel must already be at its
    // closed position when the handler returns.
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, gps->panelGPSClosePos.x);
    // The position is that of the panel's right edge measured from the screen's, so taking off the
    // width gives the left edge: at 310 with a width of 300 it would lie 10 beyond the screen.
    EXPECT_GT(box->anchoredPosition().x - game::PanelGPSManager::kWidth, 0.0f)
        << "its left edge beyond the screen's right edge";
    // The negated "or" demands that all three are off; a plain negation of the "and" used for the
    // open panel would pass with just one hidden.
    EXPECT_FALSE(gps->frameGO->activeSelf() || gps->screenGO->activeSelf() || gps->btnHide->activeSelf());
    EXPECT_TRUE(gps->btnShow->activeSelf());

    gps->btnShow->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(gps->isShown());
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, open.x);
    EXPECT_FLOAT_EQ(box->anchoredPosition().y, open.y);
    EXPECT_TRUE(gps->frameGO->activeSelf() && gps->screenGO->activeSelf() && gps->btnHide->activeSelf());
    EXPECT_FALSE(gps->btnShow->activeSelf());

    // Switched off, the panel is as dark as the dashboard's screen, not the last picture's paper.
    game::GPS* navigator = vehicle->GetComponentInChildren<game::GPS>(true);
    ASSERT_NE(navigator, nullptr);
    auto* live = vehicle->GetComponentInChildren<game::GpsScreen>(true);
    // Switched off directly, with the ignition left alone. The explicit redraw repaints the screen
    // at once, and the frame after it lets the panel follow.
    navigator->TurnOff();
    live->Redraw();
    Frames(1);
    EXPECT_LT(picture->color().r, 0.1f) << "dark while the navigator is off";
    navigator->TurnOn();
    live->Redraw();
    Frames(1);
    // The colour multiplies the texture, so 1 leaves the picture as painted, while a value near 0
    // darkens it whatever it shows.
    EXPECT_FLOAT_EQ(picture->color().r, 1.0f) << "the picture itself once it is on";
}

}  // namespace
