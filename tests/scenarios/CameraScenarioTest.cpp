// The level cameras and the driver on foot as the player meets them on the drive-test level.

#include <cmath>
#include <string>
#include <vector>

#include "CameraScenarioFixture.h"
#include "engine/math/Mathf.h"
#include "game/control/CamCockpitSwipe.h"
#include "game/control/CameraFrameRate.h"
#include "game/control/CameraSwipe.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/InputManager.h"
#include "game/control/InteractableArea.h"
#include "game/control/Mirrors.h"
#include "game/core/Settings.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/presentation/GpsScreen.h"
#include "game/presentation/SoundManager.h"
#include "game/ui/ingame/UIManager.h"
#include "game/world/GPS.h"

namespace {

// The difference is taken the short way round the circle, so the result lies between 0 and 180
// degrees. Callers pass a truck heading plus 50 without wrapping it: with a heading of 340 that is
// 390, and a walker at 30 then counts as 0 degrees off, not 360.
float YawDifference(float a, float b) {
    return std::abs(engine::Mathf::DeltaAngle(a, b));
}

}  // namespace

// One level serves the whole table, so each position is taken straight from the one before it and
// no setting is reset in between. A value that a switch forgot to write would still show the
// previous position's state.
TEST_F(CameraScenario, EachPositionSetsItsCabLevelsFieldOfViewMirrorRateAndDashboard) {
    StartLevel();
    game::Mirrors* mirrors = cameras->cockpitMirrors.get();
    ASSERT_NE(mirrors, nullptr);
    // Asserted, not just expected, because tests of this suite index mirror[0] and mirror[1]
    // directly.
    ASSERT_EQ(mirrors->mirror.size(), 2u);
    struct Case {
        int position;
        float outsideDb;
        float cutoff;
        bool cab;
    };
    // Positions 0 to 4 share the cab's values, with the outside sound lowered by 3 dB and cut off
    // at 5000. Position 5 restores 0 dB and 20000. The inside level is 0 dB in both cases, so it
    // has no column here.
    for (const Case& c : std::vector<Case>{{0, -3.0f, 5000.0f, true},
                                           {1, -3.0f, 5000.0f, true},
                                           {2, -3.0f, 5000.0f, true},
                                           {3, -3.0f, 5000.0f, true},
                                           {4, -3.0f, 5000.0f, true},
                                           {5, 0.0f, 20000.0f, false}}) {
        SCOPED_TRACE(c.position);
        cameras->SetCam(c.position);
        EXPECT_EQ(cameras->currentCamIndex, c.position);
        EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("InsideCabineVol"), 0.0f);
        EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("OutsideCabineVol"), c.outsideDb);
        EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("OutsideCabineCutoff"), c.cutoff);
        // The lens belongs to the position: the live camera has to take over the field of view
        // stored in the entry it was switched to.
        EXPECT_FLOAT_EQ(cameras->cameraGame->fieldOfView(), cameras->cameras[c.position].fov);
        EXPECT_FLOAT_EQ(mirrors->fps, c.cab ? mirrors->initFPS : mirrors->externalCamFps);
        // There is one game camera, hung under the transform of the chosen position, so its parent
        // tells which mount it rides on.
        EXPECT_EQ(cameras->cameraGame->transform()->parent(), cameras->cameras[c.position].transform.get());
        // The follow script may run only in position 5. In the five cab positions it must be off.
        EXPECT_EQ(game::CamSmoothFollow::Existing()->enabled(), !c.cab);
    }
    // The switch passes over the four special views: cockpit and chase alternate.
    cameras->SetCam(game::CameraManager::kCockpit);
    // Both directions are tried, cockpit to outside and outside back to cockpit, because a plain
    // step through the indices would stop at position 1 first.
    cameras->NextCam();
    EXPECT_EQ(cameras->currentCamIndex, game::CameraManager::kOutside);
    cameras->NextCam();
    EXPECT_EQ(cameras->currentCamIndex, game::CameraManager::kCockpit);
}

TEST_F(CameraScenario, MirrorsDrawAtTheirOwnRateInTheCabAndSlowerOutside) {
    StartLevel();
    game::Mirrors* mirrors = cameras->cockpitMirrors.get();
    ASSERT_NE(mirrors, nullptr);
    auto* left = mirrors->mirror[0].cameraFrameRate.get();
    ASSERT_NE(left, nullptr);
    cameras->SetCam(game::CameraManager::kCockpit);
    // The counter runs on over the whole level, so a start value is taken after the switch and
    // subtracted. Pictures asked for in the previous view then stay out of the count.
    const int cabStart = left->rendersAsked;
    Seconds(2.0f);
    const int inCab = left->rendersAsked - cabStart;
    cameras->SetCam(game::CameraManager::kOutside);
    const int outStart = left->rendersAsked;
    Seconds(2.0f);
    const int outside = left->rendersAsked - outStart;
    // A period ends on a whole frame, so at 50 frames a second a mirror draws a little below its rate,
    // never above it.
    EXPECT_LE(inCab, 2.0f * mirrors->initFPS + 1.0f);
    // As an example, a rate of 30 needs a period of 0.033 s, which ends on the second 0.02 s
    // frame, so a picture comes every 0.04 s. That makes 50 in two seconds, between the bounds of
    // 45 and 61. The extra 1 above allows for a picture that falls on the edge of the window.
    EXPECT_GE(inCab, 2.0f * mirrors->initFPS * 0.75f);
    EXPECT_LE(outside, 2.0f * mirrors->externalCamFps + 1.0f);
    EXPECT_GE(outside, 2.0f * mirrors->externalCamFps * 0.75f);
}

TEST_F(CameraScenario, WithoutRealTimeMirrorsAMirrorDrawsOnceEveryTenSecondsInEveryView) {
    StartLevel();
    game::Settings* settings = game::Settings::Existing();
    ASSERT_NE(settings, nullptr);
    game::Mirrors* mirrors = cameras->cockpitMirrors.get();
    ASSERT_NE(mirrors, nullptr);
    auto* left = mirrors->mirror[0].cameraFrameRate.get();
    ASSERT_NE(left, nullptr);
    settings->graphics.useRealtimeMirrors = false;
    // Changing the field alone is not enough: Apply carries the setting to the mirrors of the
    // level already running.
    settings->graphics.Apply();
    for (int position : {game::CameraManager::kCockpit, game::CameraManager::kOutside}) {
        SCOPED_TRACE(position);
        cameras->SetCam(position);
        const int start = left->rendersAsked;
        // Fifteen seconds lie midway between the second picture, at about 10 s, and the third, at
        // about 20 s, so a few frames of drift cannot change the count of two.
        Seconds(15.0f);
        // One picture as the view is taken, the next 10 s later.
        EXPECT_EQ(left->rendersAsked - start, 2);
    }
    // Switched back on in the settings, the outside view's rate holds again without a change of view.
    settings->graphics.useRealtimeMirrors = true;
    settings->graphics.Apply();
    const int start = left->rendersAsked;
    Seconds(2.0f);
    // Only the lower bound is checked, since the failure looked for here is a mirror still waiting
    // out its ten-second interval.
    EXPECT_GE(left->rendersAsked - start, 2.0f * mirrors->externalCamFps * 0.75f);
}

TEST_F(CameraScenario, AMirrorNoCameraSeesDrawsNothingAndDrawsAgainWhenSeen) {
    StartLevel();
    game::Mirrors* mirrors = cameras->cockpitMirrors.get();
    ASSERT_NE(mirrors, nullptr);
    cameras->SetCam(game::CameraManager::kCockpit);
    // Visibility is worked out as frames run, so the view needs a moment after the switch before
    // it can be read.
    Seconds(0.5f);
    game::MirrorGO& left = mirrors->mirror[0];
    ASSERT_TRUE(left.camGo && left.cameraFrameRate);
    EXPECT_TRUE(left.isVisible) << "the driver sees the left mirror from the seat";
    EXPECT_TRUE(left.camGo->activeSelf());
    engine::Camera* game = cameras->cameraGame.get();
    ASSERT_NE(game, nullptr);
    // Nobody looks: the glass is out of every view and its camera's object switches off.
    game->SetEnabled(false);
    Seconds(0.2f);
    EXPECT_FALSE(left.isVisible);
    EXPECT_FALSE(left.camGo->activeSelf());
    // Both counts are taken only once the mirror's object is off. Pictures drawn in the 0.2 s
    // before that are allowed; from here on neither a request nor a drawing may be added.
    const int asked = left.cameraFrameRate->rendersAsked;
    const int drawn = left.cameraFrameRate->framesRendered;
    Seconds(2.0f);
    EXPECT_EQ(left.cameraFrameRate->rendersAsked, asked);
    EXPECT_EQ(left.cameraFrameRate->framesRendered, drawn);
    // Looked at again, it draws at once and keeps its rate.
    game->SetEnabled(true);
    Seconds(2.0f);
    EXPECT_TRUE(left.camGo->activeSelf());
    // The count starts from the value held while nobody looked, which was just shown not to move,
    // so it covers only the two seconds since the camera came back.
    EXPECT_GE(left.cameraFrameRate->framesRendered - drawn, 2.0f * mirrors->initFPS * 0.75f);
}

// The binnacle's needles, lamps and drums are each a draw of their own: drawn from the seat, not
// from the chase camera behind the cab.
TEST_F(CameraScenario, TheBinnaclesSmallPiecesAreDrawnOnlyFromNearby) {
    StartLevel();
    engine::Transform* bin = vehicle->transform()->FindDeep("Binnacle");
    ASSERT_NE(bin, nullptr);
    engine::Renderer* needle = nullptr;
    engine::Renderer* drum = nullptr;
    engine::Renderer* face = nullptr;
    // The first renderer found under each name is kept, as several pieces may share one name. One
    // sample of each kind stands for the rest.
    for (engine::Renderer* r : bin->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        const std::string& name = r->gameObject()->name();
        if (!needle && name == "Needle") needle = r;
        if (!drum && name == "DrumBody") drum = r;
        if (!face && name == "BinnacleFace") face = r;
    }
    ASSERT_TRUE(needle && drum && face);
    cameras->SetCam(game::CameraManager::kCockpit);
    Seconds(0.2f);
    EXPECT_TRUE(needle->isVisible()) << "the driver reads the needles";
    EXPECT_TRUE(drum->isVisible()) << "and the odometer";
    cameras->SetCam(game::CameraManager::kOutside);
    // The switch alone does not update visibility: frames have to pass in the new view before the
    // pieces can be found undrawn.
    Seconds(1.0f);
    EXPECT_FALSE(needle->isVisible()) << "a few pixels behind the cab's glass from the chase camera";
    EXPECT_FALSE(drum->isVisible());
    // Going back to the seat shows that the pieces were only left out by distance and were not
    // switched off for good.
    cameras->SetCam(game::CameraManager::kCockpit);
    Seconds(0.2f);
    EXPECT_TRUE(needle->isVisible());
    EXPECT_TRUE(drum->isVisible());
}

TEST_F(CameraScenario, TheMirrorsSeeAsFarAsTheGraphicsSettingsSay) {
    StartLevel();
    game::Settings* settings = game::Settings::Existing();
    ASSERT_NE(settings, nullptr);
    game::Mirrors* mirrors = cameras->cockpitMirrors.get();
    ASSERT_NE(mirrors, nullptr);
    engine::Camera* cam = mirrors->mirror[1].mirrorCam.get();
    ASSERT_NE(cam, nullptr);
    // The setting counts in tens of metres, so 25 gives a far plane of 250 m. The last case goes
    // down from 250 to 50, which shows that the reach can shrink as well as grow.
    const struct {
        int setting;
        float far;  // m
    } cases[] = {{10, 100.0f}, {25, 250.0f}, {5, 50.0f}};
    for (const auto& c : cases) {
        settings->graphics.mirrorsMaxViewDistance = c.setting;
        settings->graphics.Apply();
        EXPECT_FLOAT_EQ(cam->farClipPlane(), c.far) << c.setting;
    }
    // None set: the camera's own reach comes back.
    settings->graphics.mirrorsMaxViewDistance = 0;
    settings->graphics.Apply();
    // The last case left the far plane at 50 m, so a value above 100 can be neither that old limit
    // kept on nor a reach of zero taken literally.
    EXPECT_GT(cam->farClipPlane(), 100.0f);
}

TEST_F(CameraScenario, GettingOutOverTheMapSavesOnceRaisesTheEventsAndStandsTheDriverBesideTheCab) {
    StartLevel();
    // Without ground beside the cab the driver is refused his exit, as the test over empty space
    // shows, so it has to be laid before the button is pressed.
    LayMapGroundUnderTruck();
    ASSERT_TRUE(StandStill());
    cameras->SetCam(game::CameraManager::kCockpit);
    // Nothing may be stored yet, or the check inside the event handler would find an old profile
    // and prove nothing about the save made on getting out.
    ASSERT_FALSE(ProfileStored());
    std::vector<std::string> events;
    bool savedBeforeEvents = false;
    auto enter = game::CameraManager::OnCameraEnterFirstPerson += [&] {
        events.push_back("EnterFirstPerson");
        savedBeforeEvents = ProfileStored();
        // A save after the events would store this change too.
        player->profile->xp += 1;
    };
    auto exitTruck = game::CameraManager::OnCameraExitTruckMode += [&] { events.push_back("ExitTruckMode"); };
    auto walkerOut = game::FirstPersonController::onExitTruck += [&] { events.push_back("onExitTruck"); };
    cameras->ClickEnterExitTruckButton();
    // The events are static and outlive this test, while the handlers refer to its local
    // variables. They are taken off right after the click, so that nothing can call them once
    // those variables are gone.
    game::CameraManager::OnCameraEnterFirstPerson -= enter;
    game::CameraManager::OnCameraExitTruckMode -= exitTruck;
    game::FirstPersonController::onExitTruck -= walkerOut;

    EXPECT_EQ(MessagesWith("cant_get_out_of_truck"), 0);
    EXPECT_TRUE(cameras->isFirstPersonCamera);
    EXPECT_TRUE(savedBeforeEvents);
    // The walker answers the first event (he listens from the level's start) by getting out.
    EXPECT_EQ(events, (std::vector<std::string>{"onExitTruck", "EnterFirstPerson", "ExitTruckMode"}));
    // Read before another frame runs, so this is the heading he is given on getting out. The same
    // check a second later shows that he keeps it.
    const float yawAtExit = walker->transform()->eulerAngles().y;
    EXPECT_LT(YawDifference(yawAtExit, vehicle->transform()->eulerAngles().y + 50.0f), 1.0f) << yawAtExit;
    const std::string hashAtExit = StoredHash();
    Seconds(1.0f);
    EXPECT_EQ(StoredHash(), hashAtExit) << "the profile is saved once, before the events";

    // Beside the driver's door, upright, 50 degrees off the truck's heading, looking level.
    EXPECT_TRUE(walker->isActive);
    const engine::Vector3 door = vehicle->firstPersonSpawn->position();
    const engine::Vector3 at = walker->transform()->position();
    // Only the horizontal distance counts. His height is settled by the ground he drops to, which
    // IsGrounded covers further down.
    EXPECT_LT(engine::Vector2(at.x - door.x, at.z - door.z).magnitude(), 0.3f);
    EXPECT_LT(
        YawDifference(walker->transform()->eulerAngles().y, vehicle->transform()->eulerAngles().y + 50.0f),
        1.0f);
    // A slight upward look may be reported as 359.7 degrees; measured round the circle it is 0.3
    // and still counts as level.
    EXPECT_LT(YawDifference(walker->transform()->eulerAngles().x, 0.0f), 0.5f);
    EXPECT_EQ(cameras->cameraGame->transform()->parent(), walker->camViewer.get());
    EXPECT_FLOAT_EQ(cameras->cameraGame->fieldOfView(), static_cast<float>(walker->fieldOfView));
    EXPECT_TRUE(walker->IsGrounded()) << "he stands on the map's ground";
    // He stands in the door's area: the panel offers to get back in.
    game::FirstPersonModeUI* panel = game::FirstPersonModeUI::Existing();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->panelGeneral->activeSelf());
    EXPECT_TRUE(panel->btnEnterTruck->gameObject()->activeSelf());

    // The camera switch does nothing on foot; back in, the cockpit comes back.
    cameras->NextCam();
    // The index keeps the seat view while he is on foot, and this is the view that getting back in
    // returns to.
    EXPECT_EQ(cameras->currentCamIndex, game::CameraManager::kCockpit);
    std::vector<std::string> back;
    auto exitFp = game::CameraManager::OnCameraExitFirstPerson += [&] { back.push_back("ExitFirstPerson"); };
    auto enterTruck = game::CameraManager::OnCameraEnterTruckMode +=
        [&] { back.push_back("EnterTruckMode"); };
    // The panel's own button is pressed instead of calling the camera manager, so the link between
    // the two is tested as well.
    panel->btnEnterTruck->onClick.Invoke();
    game::CameraManager::OnCameraExitFirstPerson -= exitFp;
    game::CameraManager::OnCameraEnterTruckMode -= enterTruck;
    // Leaving the walker's view is announced before the truck's view is entered, so listeners
    // never hear of both modes at once.
    EXPECT_EQ(back, (std::vector<std::string>{"ExitFirstPerson", "EnterTruckMode"}));
    EXPECT_FALSE(cameras->isFirstPersonCamera);
    EXPECT_EQ(cameras->currentCamIndex, game::CameraManager::kCockpit);
    EXPECT_EQ(cameras->cameraGame->transform()->parent(), cameras->cameras[0].transform.get());
    EXPECT_FALSE(walker->isActive);
    // The walker is not destroyed when the driver gets back in. He is made inactive and moved far
    // below the level, ready for the next exit.
    EXPECT_LT(walker->transform()->position().y, -50.0f) << "parked out of sight";
    EXPECT_FALSE(panel->panelGeneral->activeSelf());
    // The handler added one xp point after the first save, so a second save has different content
    // to store and gives another hash.
    EXPECT_NE(StoredHash(), hashAtExit) << "getting back in saves again";
}

// The map's ground is deliberately not laid here, which is the one difference in preparation from
// the test where getting out succeeds.
TEST_F(CameraScenario, GettingOutOverEmptySpaceShowsWhyForThreeSecondsAndSavesNothing) {
    StartLevel();
    ASSERT_TRUE(StandStill());
    bool raised = false;
    auto enter = game::CameraManager::OnCameraEnterFirstPerson += [&] { raised = true; };
    cameras->ClickEnterExitTruckButton();
    game::CameraManager::OnCameraEnterFirstPerson -= enter;
    // Asserted because the next lines read the last message shown, and back() on an empty list is
    // undefined.
    ASSERT_EQ(MessagesWith("cant_get_out_of_truck"), 1);
    EXPECT_EQ(messages.shown.back().seconds, 3);
    EXPECT_EQ(messages.shown.back().icon, game::LiveMessageIcon::Prohibido);
    EXPECT_FALSE(raised);
    EXPECT_FALSE(cameras->isFirstPersonCamera);
    EXPECT_FALSE(walker->isActive);
    // The refusal has to come before the save, since a successful exit stores the profile even
    // before its events are raised.
    EXPECT_FALSE(ProfileStored());
}

TEST_F(CameraScenario, TheWalkerEntersAndLeavesTheActionAreasAroundTheTruck) {
    StartLevel();
    LayMapGroundUnderTruck();
    ASSERT_TRUE(StandStill());
    cameras->ClickEnterExitTruckButton();
    ASSERT_TRUE(walker->isActive);
    // Each entry pairs the direction with the area: true for entering, false for leaving. One list
    // for both events keeps their order relative to each other.
    std::vector<std::pair<bool, game::InteractableAreaType>> seen;
    auto in = game::FirstPersonController::onEnterArea +=
        [&](game::InteractableAreaType t) { seen.emplace_back(true, t); };
    auto out = game::FirstPersonController::onExitArea +=
        [&](game::InteractableAreaType t) { seen.emplace_back(false, t); };
    // The door's area is entered in the frames after he gets out, not during the click. The
    // handlers therefore still catch that entry, provided they are attached before these frames
    // run.
    Seconds(0.5f);
    // Walks round to the front of the cab, into the engine bay's area, and away again.
    engine::Transform* truck = vehicle->transform();
    // The target is given in the truck's own axes, 3 m ahead on its centre line, so the test holds
    // whatever way the truck is heading.
    walker->rb->MovePosition(truck->TransformPoint(engine::Vector3(0.0f, 0.0f, 3.0f)));
    Seconds(0.5f);
    // The next line reads through this pointer, so the test stops here if he reached no area.
    ASSERT_NE(walker->currentArea.get(), nullptr);
    EXPECT_EQ(walker->currentArea->type, game::InteractableAreaType::Capot);
    walker->rb->MovePosition(truck->TransformPoint(engine::Vector3(-6.0f, 0.0f, 6.0f)));
    Seconds(0.5f);
    EXPECT_EQ(walker->currentArea.get(), nullptr);
    game::FirstPersonController::onEnterArea -= in;
    game::FirstPersonController::onExitArea -= out;
    // The door is left before the bonnet is entered, so he is in one area at a time, and each
    // entry has exactly one exit.
    const std::vector<std::pair<bool, game::InteractableAreaType>> expected{
        {true, game::InteractableAreaType::TruckDoor},
        {false, game::InteractableAreaType::TruckDoor},
        {true, game::InteractableAreaType::Capot},
        {false, game::InteractableAreaType::Capot}};
    EXPECT_EQ(seen, expected);
    // Outside a service zone the fuel tank's area stays off.
    for (game::InteractableArea* area : vehicle->GetComponentsInChildren<game::InteractableArea>(true))
        EXPECT_EQ(area->IsOn(), area->type != game::InteractableAreaType::FuelTank)
            << static_cast<int>(area->type);
}

TEST_F(CameraScenario, TheSeatAndFieldOfViewTheDriverSetSurviveARestart) {
    StartLevel();
    LayMapGroundUnderTruck();
    ASSERT_TRUE(StandStill());
    cameras->SetCam(game::CameraManager::kCockpit);
    for (int i = 0; i < 3; ++i) cameras->DesplazamientoAltura(true);
    cameras->DesplazamientoLongitudinal(false);
    // Far more steps than the range needs, to prove that the view stops at its limit. The surplus
    // must not be remembered either: the five steps back that follow have to take effect at once.
    for (int i = 0; i < 200; ++i) cameras->ChangeCameraFOV(true);
    EXPECT_FLOAT_EQ(cameras->cameraGame->fieldOfView(), game::CameraManager::kMaxFov);
    for (int i = 0; i < 5; ++i) cameras->ChangeCameraFOV(false);
    // Copied by value, because the cameras it is read from do not survive the reset below. The
    // heights agree with steps of 0.03: three up give 0.09, one back gives -0.03.
    const engine::Vector3 seat = cameras->cameraCockpitContainer->localPosition();
    EXPECT_NEAR(seat.y, 0.09f, 1e-4f);
    EXPECT_NEAR(seat.z, -0.03f, 1e-4f);
    // Getting out is what stores the profile, and the seat with it. Had the exit been refused, the
    // next run would have nothing to read.
    cameras->ClickEnterExitTruckButton();
    ASSERT_TRUE(cameras->isFirstPersonCamera);

    // The next run reads the stored profile and starts the level with its truck.
    engine::Runtime::Reset();
    game::PlayerManager* next =
        engine::GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
    next->LoadProfile();
    ASSERT_TRUE(next->profile->currentJob->truck);
    // The shared pointer keeps the saved seat alive while the new level is built, and the lambda
    // that writes it into the truck's record holds its own copy.
    const std::shared_ptr<game::CameraSaveData> saved = next->profile->currentJob->truck->cameraData;
    ASSERT_TRUE(saved && saved->hasSavedData);
    StartLevel([saved](game::TruckSaveData& record) { record.cameraData = saved; }, next->profile);
    cameras->SetCam(game::CameraManager::kCockpit);
    EXPECT_NEAR((cameras->cameraCockpitContainer->localPosition() - seat).magnitude(), 0.0f, 1e-4f);
    // The five steps back were one degree each. The stored value is checked on the mount first and
    // then on the live camera, which takes it from the mount when the view is switched.
    EXPECT_FLOAT_EQ(cameras->cameras[0].fov, game::CameraManager::kMaxFov - 5.0f);
    EXPECT_FLOAT_EQ(cameras->cameraGame->fieldOfView(), game::CameraManager::kMaxFov - 5.0f);
}

TEST_F(CameraScenario, TheCabKnowsWhenTheChaseCameraIsInsideIt) {
    StartLevel();
    cameras->SetCam(game::CameraManager::kOutside);
    game::CamSmoothFollow* chase = game::CamSmoothFollow::Existing();
    ASSERT_NE(chase, nullptr);
    Frames(5);
    EXPECT_FALSE(cameras->IsCamInsideCockpit);
    // Held still inside the cab, then taken out again.
    chase->SetEnabled(false);
    // The follow script is disabled first, since it would otherwise move the camera away again in
    // the next frames. The point lies 2.4 m up and 0.3 m ahead of the truck's origin, inside the
    // cab; the later one, 15 m behind it, is well clear.
    chase->transform()->SetPosition(vehicle->transform()->TransformPoint(engine::Vector3(0.0f, 2.4f, 0.3f)));
    Frames(3);
    EXPECT_TRUE(cameras->IsCamInsideCockpit);
    chase->transform()->SetPosition(
        vehicle->transform()->TransformPoint(engine::Vector3(0.0f, 4.0f, -15.0f)));
    Frames(3);
    EXPECT_FALSE(cameras->IsCamInsideCockpit);
}

// A window that covers the whole screen puts the game camera to rest, and the cab view comes back
// when it closes. From the seat the camera axis turns the driver's view beside the mount's own look.
TEST_F(CameraScenario, AFullScreenWindowRestsTheGameCameraAndTheSeatTakesTheLookAxis) {
    StartLevel();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
    cameras->SetCam(game::CameraManager::kCockpit);
    Frames(2);
    // The camera must be seen working first, so that its being off afterwards can be put down to
    // the window.
    ASSERT_TRUE(cameras->cameraGame->gameObject()->activeSelf());
    hub->SetFullScreen(true);
    Frames(2);
    EXPECT_FALSE(cameras->cameraGame->gameObject()->activeSelf()) << "nothing of the world shows behind it";
    hub->SetFullScreen(false);
    Frames(2);
    EXPECT_TRUE(cameras->cameraGame->gameObject()->activeSelf());

    // The look component sits on the input manager's object and not on the camera it turns, so it
    // is fetched from there and its target is checked separately.
    auto* look = game::InputManager::Existing()->GetComponent<game::CamCockpitSwipe>();
    ASSERT_NE(look, nullptr) << "the seat's look comes with the cameras";
    EXPECT_FALSE(look->takesPointer) << "the swipe owns the mouse and the fingers";
    EXPECT_EQ(look->cam.get(), cameras->cameraGame->transform());
}

// Headless no screen shows the navigator's picture: neither the cab's screen (from the seat) nor the
// HUD's panel (from outside) paints it on their interval; asked to, it still paints.
TEST_F(CameraScenario, HeadlessTheNavigatorsPictureIsOnlyPaintedWhenAskedTo) {
    StartLevel();
    // The test is only meaningful without a GPU, so it stops here if there is one.
    ASSERT_FALSE(engine::Graphics::hasGpu());
    game::GpsScreen* screen = vehicle->GetComponentInChildren<game::GpsScreen>(true);
    game::GPS* gps = vehicle->GetComponentInChildren<game::GPS>(true);
    ASSERT_TRUE(screen && screen->painter() && gps);
    vehicle->engine.isContactOn = true;  // the navigator follows the ignition
    // The navigator notices the ignition as frames run, so it cannot be checked in the same frame.
    Frames(2);
    ASSERT_TRUE(gps->isOn);
    const engine::Texture2D& picture = *screen->painter()->texture();
    for (int cam : {game::CameraManager::kCockpit, game::CameraManager::kOutside}) {
        cameras->SetCam(cam);
        // These frames let any painting caused by the switch itself pass before the revision is
        // noted.
        Frames(2);
        const uint64_t before = picture.revision();
        Frames(40);  // 0.8 s: several of both intervals
        // The navigator must still be on, or an unchanged picture would only mean that it had been
        // switched off.
        EXPECT_TRUE(gps->isOn);
        EXPECT_EQ(picture.revision(), before) << "camera " << cam;
    }
    const uint64_t before = picture.revision();
    // Painting on request goes past the interval, and the higher revision proves that the painter
    // works and was merely left idle above.
    screen->Redraw();
    EXPECT_GT(picture.revision(), before);
}
