// The driving school as a player meets it: a lesson chosen on the licences screen asks first, then
// loads the school's map with a brand-new truck of its own, and is played in the level with the
// mouse on the HUD where the help and the hint arrow point. Passed, it is back in the menu with the
// lesson's flag, its experience and its box; passed again it pays nothing more. Left half-way it
// changes nothing. The player's own job is never touched by a lesson.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "DrivingSchoolScenario.h"
#include "engine/data/JsonRecord.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/jobs/TutorialManager.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/ui/translator/Traductor.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/ui/menu/MenuManager.h"
#include "game/world/GPS.h"
#include "tests/OffscreenShots.h"

TEST_F(DrivingSchoolScenario, LessonOneIsDrivenOnTheHudAndPaysItsExperienceOnce) {
    // The player allows the statistics of play: the lesson is counted in the data folder's file.
    engine::PlayerPrefs::SetInt("privacy_allow_analytics", 1);
    std::filesystem::remove(game::AnalyticsManager::FilePath());
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); })) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 1?");
    // The lesson's own rig on the school's map: a brand-new truck, no trailer.
    const game::LevelManager* level = game::LevelManager::Existing();
    EXPECT_EQ(level->mode, game::LevelMode::Tutorial);
    const game::TutorialManager* manager = game::TutorialManager::Existing();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->currentJob->mapName, "TutorialA");
    EXPECT_TRUE(manager->HasTruck() && manager->HasJob());
    EXPECT_FALSE(manager->HasTrailer());
    EXPECT_EQ(level->currentVehicleData, manager->currentJob->truck) << "the lesson's truck, not the player's";
    EXPECT_FALSE(level->currentTrailer) << "lesson 1 has no trailer";
    EXPECT_FALSE(player->profile->openLevelTutorial) << "asked for once";
    EXPECT_EQ(player->profile->lessonNumber, 1);

    // Every control is locked until the lesson unlocks the one it points at.
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button"));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    EXPECT_TRUE(runner->IsInteractable(runner->btnEngineOn.get()));
    EXPECT_FALSE(runner->IsInteractable(runner->btnEngineOff.get()));
    EXPECT_FALSE(runner->IsInteractable(runner->btnTruckSystems.get()));
    EXPECT_TRUE(runner->arrow->gameObject()->activeInHierarchy()) << "the arrow points at the engine button";
    undrawn.reset();
    if (engine::Graphics::hasGpu()) {
        Frames(3);
        CaptureShot("driving_school_lesson1_engine_button.png");
    }
    undrawn.emplace();
    // The engine switch of the switch panel does nothing while it is locked.
    school->Press(runner->btnEngineOff.get());
    EXPECT_FALSE(level->currentVehicle->engine.isContactOn) << "a locked control answers nothing";

    ASSERT_TRUE(school->PlayLessonOne());
    EXPECT_FALSE(level->currentVehicle->engine.isOn) << "the engine is off again";
    ASSERT_TRUE(BackInTheMenu(30.0f));

    game::PlayerProfile& profile = *player->profile;
    EXPECT_TRUE(profile.isLesson1OK);
    EXPECT_EQ(profile.xp, 200);
    ASSERT_TRUE(profile.license) << "lesson 1 gives the first licence";
    EXPECT_EQ(profile.license->name(), "Rookie");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_1", 0), 0) << "read by the menu and reset";
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    EXPECT_NE(Box()->lastText.find(profile.license->LicenseName + " license obtained!"), std::string::npos)
        << Box()->lastText;
    EXPECT_EQ(Box()->lastText.find("{0}"), std::string::npos) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
    {
        const std::vector<std::string> lessons = LessonLines();
        ASSERT_EQ(lessons.size(), 2u) << "the lesson's start and its pass";
        EXPECT_NE(lessons[0].find("\"tutorial_started\""), std::string::npos) << lessons[0];
        EXPECT_NE(lessons[1].find("\"tutorial_completed\""), std::string::npos) << lessons[1];
        for (const std::string& line : lessons) EXPECT_NE(line.find("\"lesson\":1"), std::string::npos) << line;
    }
    while (Box()->IsShown()) {
        school->Press(Box()->Buttons().front());
    }

    // Passed again: the lesson plays, but pays nothing and shows no box.
    auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
    if (!licences || !licences->IsOpen()) OpenLicences();
    ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); }));
    ASSERT_TRUE(school->PlayLessonOne());
    ASSERT_TRUE(BackInTheMenu(30.0f));
    EXPECT_EQ(player->profile->xp, 200) << "a lesson pays once";
    EXPECT_FALSE(Box() && Box()->IsShown()) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*player->profile->currentJob), realJob);
}

// The school plays on the controls the level gives this player: on a desktop without a touch
// screen the keyboard, mouse and controller, the on-screen wheel and pedals only where touch is chosen.
TEST_F(DrivingSchoolScenario, TheOnScreenWheelAndPedalsShowOnlyWhereTouchIsChosen) {
    Undrawn undrawn;
    const struct {
        bool chooseTouch;
        game::ControllerMode mode;
    } rows[] = {{false, game::ControllerMode::ExternalMouse}, {true, game::ControllerMode::Touch}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chooseTouch ? "touch chosen in the settings" : "a desktop's own controls");
        if (row.chooseTouch) DrivingSchoolPlayer::ChooseTouchControls();
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen()) OpenLicences();
        ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); }));
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button"));
        const game::InputManager* input = game::InputManager::Existing();
        const game::CanvasManager* hud = game::CanvasManager::Existing();
        ASSERT_TRUE(input && hud && hud->touchControls);
        EXPECT_EQ(input->inputMode, row.mode);
        EXPECT_EQ(hud->touchControls->activeInHierarchy(), row.chooseTouch);
        EXPECT_EQ(hud->btnSteerWheel->activeInHierarchy(), row.chooseTouch);
        EXPECT_EQ(hud->btnThrottle->activeInHierarchy(), row.chooseTouch);
        EXPECT_EQ(input->gearboxMode, game::GearboxMode::Auto) << "the lessons teach the automatic gearbox";
        if (row.chooseTouch) {
            EXPECT_EQ(input->touchMode, game::TouchMode::Button) << "button pedals on touch";
            EXPECT_EQ(input->steerInputMode, game::SteeringMode::SteeringWheel);
        }
        // Either way the engine button beside the cluster answers the mouse.
        game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
        school->Press(runner->btnEngineOn.get());
        EXPECT_TRUE(Until([] { return game::LevelManager::Existing()->currentVehicle->engine.isContactOn; }, 3.0f));
        engine::SceneManager::LoadScene("Menu");
        ASSERT_TRUE(BackInTheMenu(30.0f));
    }
}

// On the desktop's keys a lesson's locks hold: a key works its HUD action only while the lesson lets
// the action's control answer. Lesson 1 is then passed on the engine key alone.
TEST_F(DrivingSchoolScenario, InALessonAKeyWorksItsHudActionOnlyWhileTheLessonUnlocksIt) {
    Undrawn undrawn;
    OpenLicences();
    ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); }));
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button"));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    game::CameraManager* cameras = game::CameraManager::Existing();
    game::CanvasManager* hud = game::CanvasManager::Existing();
    const game::VehicleVisuals* visuals = truck->GetComponent<game::VehicleVisuals>();
    const game::VehicleLights* lights = truck->GetComponentInChildren<game::VehicleLights>(true);
    ASSERT_TRUE(visuals && lights && cameras->firstPersonController);
    const int view = cameras->currentCamIndex;
    const bool parkBrake = truck->brake.isParkBrakeActive;
    // Only the engine button is open: every other action's key does nothing.
    const struct {
        engine::KeyCode key;
        const char* what;
        std::function<bool()> acted;
    } locked[] = {
        {engine::KeyCode::F, "the walk key", [&] { return cameras->firstPersonController->isActive; }},
        {engine::KeyCode::B, "the hood key", [&] { return visuals->hoodStatus != game::HoodStatus::Closed; }},
        {engine::KeyCode::L, "the lights key", [&] { return lights->mainStatus != game::LightStatus::Off; }},
        {engine::KeyCode::C, "the camera key", [&] { return cameras->currentCamIndex != view; }},
        {engine::KeyCode::M, "the map key", [&] { return hud->panelMode == game::PanelMode::Map; }},
        {engine::KeyCode::Space, "the park-brake key", [&] { return truck->brake.isParkBrakeActive != parkBrake; }},
    };
    for (const auto& row : locked) {
        school->Key(row.key);
        Frames(30);
        EXPECT_FALSE(row.acted()) << row.what << " got round its control's lock";
    }
    EXPECT_FALSE(truck->engine.isContactOn);

    // The engine key works the engine button the lesson points at: contact, then the engine.
    school->Key(engine::KeyCode::I);
    EXPECT_TRUE(Until([truck] { return truck->engine.isContactOn; }, 3.0f)) << "the engine key does nothing";
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button_again"));
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnEngineOn.get()); }, 3.0f));
    school->Key(engine::KeyCode::I);
    ASSERT_TRUE(Until([truck] { return truck->engine.isOn; }, 10.0f)) << "the engine key does not start it";
    // Locked again between the steps, the key leaves the engine running.
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_good_lets_turn_off"));
    school->Key(engine::KeyCode::I);
    Frames(60);
    EXPECT_TRUE(truck->engine.isOn) << "the engine key got round the lock";
    // Once the switch panel's engine switch is open, its key stops the engine and ends the lesson.
    ASSERT_TRUE(school->DoWhenAsked("tut_1_open_driver_actions", runner->btnTruckSystems.get()));
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button_top_bar"));
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnEngineOff.get()); }, 3.0f));
    school->Key(engine::KeyCode::I);
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_finish")) << "the key did not reach the engine switch";
    ASSERT_TRUE(BackInTheMenu(30.0f));
    EXPECT_TRUE(player->profile->isLesson1OK);
    EXPECT_EQ(player->profile->xp, 200);
}

// A player who moved the engine to another key on the controls screen is told that key, in his
// language, and it is the key that works; the old one no longer does.
TEST_F(DrivingSchoolScenario, TheHelpNamesTheEngineKeyThePlayerBoundAndThatKeyWorks) {
    game::Settings* settings = game::Settings::Existing();
    ASSERT_TRUE(settings);
    const game::SaveInputData stored = settings->controls.mapping;
    settings->controls.mapping.inputData = {
        game::DefaultInputLayout::Key(game::ControlledParam::StartEngine, engine::KeyCode::RightControl)};
    struct Restore {
        game::Settings* settings;
        game::SaveInputData mapping;
        ~Restore() {
            settings->controls.mapping = mapping;
            game::Traductor::Instance()->SetLanguage(game::Languages::English);
        }
    } restore{settings, stored};
    std::optional<Undrawn> undrawn(std::in_place);
    for (const auto& [language, shot] : {std::pair{game::Languages::English, "driving_school_rebound_engine_key.png"},
                                         std::pair{game::Languages::German, "driving_school_rebound_engine_key_de.png"}}) {
        SCOPED_TRACE(shot);
        game::Traductor::Instance()->SetLanguage(language);
        Frames(3);
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen()) OpenLicences();
        ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); }));
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button"));
        const std::string help = DrivingSchoolPlayer::Help();
        EXPECT_NE(help.find("RightControl"), std::string::npos) << help;
        EXPECT_EQ(help.find("{key:"), std::string::npos) << help;
        EXPECT_EQ(help.find(" I "), std::string::npos) << "the default key is named: " << help;
        Shot(undrawn, shot);
        game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
        game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
        ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnEngineOn.get()); }, 3.0f));
        school->Key(engine::KeyCode::I);
        Frames(30);
        EXPECT_FALSE(truck->engine.isContactOn) << "the key the player moved away still works";
        school->Key(engine::KeyCode::RightControl);
        EXPECT_TRUE(Until([truck] { return truck->engine.isContactOn; }, 3.0f)) << "the bound key does nothing";
        // The next step names it again.
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button_again"));
        EXPECT_NE(DrivingSchoolPlayer::Help().find("RightControl"), std::string::npos) << DrivingSchoolPlayer::Help();
        engine::SceneManager::LoadScene("Menu");
        ASSERT_TRUE(BackInTheMenu(30.0f));
    }
}

// Lesson 3 on the desktop's keys: the walk key gets out and back in only when the lesson asks for
// it, the keys walk away and back to the door, the numpad looks round.
TEST_F(DrivingSchoolScenario, LessonThreeIsWalkedOnTheDesktopsKeys) {
    player->profile->isLesson1OK = player->profile->isLesson2OK = true;
    std::optional<Undrawn> undrawn(std::in_place);
    OpenLicences();
    ASSERT_TRUE(school->TakeLesson(3, [this] { return InTheLesson(); }));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    game::FirstPersonController* walker = runner->fpController.get();
    ASSERT_TRUE(walker && runner->doorArea && runner->btnSubirCamion);
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_3_press_walk_mode"));
    // Asked, but the walk button not yet open: the key waits for it.
    school->Key(engine::KeyCode::F);
    EXPECT_FALSE(walker->isActive) << "the walk key got round the lock";
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnDescenderCamion.get()); }, 3.0f));
    school->Key(engine::KeyCode::F);
    ASSERT_TRUE(Until([walker] { return walker->isActive; }, 5.0f)) << "the walk key left him in the cab";

    // The help names the keys and the mouse, and no arrow points at sticks that are not there.
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_3_use_keys_to_walk_away"));
    Frames(150);
    EXPECT_FALSE(runner->arrow->gameObject()->activeInHierarchy()) << "an arrow at the hidden stick";
    if (engine::Graphics::hasGpu()) {
        undrawn.reset();
        Frames(3);
        CaptureShot("driving_school_lesson3_keys.png");
        undrawn.emplace();
    }
    ASSERT_TRUE(school->HoldKey(engine::KeyCode::W, [] { return DrivingSchoolPlayer::Help().empty(); }, 40.0f))
        << "walking away on the keys never ended the step";
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_3_use_mouse_to_look"));
    // The look opens a moment after the help: the numpad held until the lesson goes on.
    ASSERT_TRUE(school->HoldKey(engine::KeyCode::Keypad8,
                                [] {
                                    return game::LabelTexts::Resolve(DrivingSchoolPlayer::Help()) ==
                                           "tut_3_walk_next_to_door_keys";
                                },
                                10.0f))
        << "looking round on the numpad never ended the step";
    engine::Component* enter = runner->btnSubirCamion.get();
    bool triedEarly = false;
    for (int attempt = 0; attempt < 4 && walker->isActive; ++attempt) {
        ASSERT_TRUE(school->WalkToOnKeys(*walker, runner->doorArea->transform()->position(),
                                         [enter] { return enter->gameObject()->activeInHierarchy(); }, 90.0f))
            << "never reached the door";
        if (!DrivingSchoolPlayer::UntilHelp("tut_3_press_driving_mode", 5.0f)) continue;
        if (!triedEarly && !runner->IsInteractable(enter)) {
            triedEarly = true;
            school->Key(engine::KeyCode::F);
            EXPECT_TRUE(walker->isActive) << "the walk key got in before the lesson opened the way in";
        }
        if (Until([runner, enter] { return runner->IsInteractable(enter); }, 3.0f)) school->Key(engine::KeyCode::F);
        Frames(10);
    }
    EXPECT_TRUE(triedEarly);
    ASSERT_FALSE(walker->isActive) << "the walk key never got him back in";
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_3_finish")) << DrivingSchoolPlayer::Help();
    ASSERT_TRUE(BackInTheMenu(30.0f));
    EXPECT_TRUE(player->profile->isLesson3OK);
}

// What the lessons point at on the navigator: its view button and its gas-station and job buttons
// are locked with the rest, each with its fixed arrow beside it, and once unlocked they take the
// navigator to its view and to its target.
TEST_F(DrivingSchoolScenario, TheNavigatorsButtonsLockWithTheRestAndCarryTheirFixedArrows) {
    std::optional<Undrawn> undrawn(std::in_place);
    OpenLicences();
    ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); }));
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button"));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    game::GPS* gps = runner->gps.get();
    ASSERT_TRUE(gps && runner->btnGPS && runner->btnToGasStation && runner->btnToJob);
    const struct {
        engine::Button* button;
        engine::Image* arrow;
        const char* what;
    } parts[] = {{runner->btnGPS.get(), runner->arrowGPS.get(), "the GPS view button"},
                 {runner->btnToGasStation.get(), runner->arrowGPSToGasStation.get(), "the gas-station button"},
                 {runner->btnToJob.get(), runner->arrowGPSToJob.get(), "the job button"}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(runner->buttons.count(p.button->transform())) << "not in the lesson's registry";
        EXPECT_FALSE(runner->IsInteractable(p.button));
        ASSERT_TRUE(p.arrow);
        EXPECT_FALSE(p.arrow->gameObject()->activeSelf()) << "fixed arrows wait for their step";
    }
    // The ignition on, as the lesson asks: the navigator comes on.
    school->Press(runner->btnEngineOn.get());
    ASSERT_TRUE(Until([gps] { return gps->isOn; }, 5.0f));

    const auto pointsAt = [](engine::Image* arrow, engine::Button* button) {
        const engine::Vector2 a = DrivingSchoolPlayer::CentreOf(arrow), b = DrivingSchoolPlayer::CentreOf(button);
        const float d = std::hypot(a.x - b.x, a.y - b.y);
        return d > 30.0f && d < 140.0f;
    };
    const auto view = [] { return game::CameraManager::Existing()->currentCamIndex; };
    // The navigator's view is one of the cab's.
    game::CameraManager::Existing()->SetCam(game::CameraManager::kCockpit);
    runner->ShowFixedArrow(runner->arrowGPS.get(), true);
    runner->ActivateButton(runner->btnGPS.get());
    EXPECT_TRUE(pointsAt(runner->arrowGPS.get(), runner->btnGPS.get()));
    school->Press(runner->btnGPS.get());
    ASSERT_TRUE(Until([view] { return view() == game::CameraManager::kGps; }, 3.0f)) << "the GPS button";
    ASSERT_TRUE(Until([runner] { return runner->btnToGasStation->gameObject()->activeInHierarchy(); }, 2.0f))
        << "no target buttons in the GPS view";

    // Locked, the gas-station button leaves the target; unlocked, it sets it.
    ASSERT_EQ(gps->gpsMode, game::GPSMode::ToJob);
    school->Press(runner->btnToGasStation.get());
    EXPECT_EQ(gps->gpsMode, game::GPSMode::ToJob) << "a locked target button answered";
    for (const auto& [button, arrow, mode] :
         {std::tuple{runner->btnToGasStation.get(), runner->arrowGPSToGasStation.get(), game::GPSMode::ToGasStation},
          std::tuple{runner->btnToJob.get(), runner->arrowGPSToJob.get(), game::GPSMode::ToJob}}) {
        runner->ShowFixedArrow(arrow, true);
        runner->ActivateButton(button);
        EXPECT_TRUE(pointsAt(arrow, button));
        if (mode == game::GPSMode::ToGasStation && engine::Graphics::hasGpu()) {
            undrawn.reset();
            Frames(3);
            CaptureShot("driving_school_gps_gas_station_button.png");
            undrawn.emplace();
        }
        school->Press(button);
        EXPECT_EQ(gps->gpsMode, mode);
        // The chosen target's button in its full colour, the others faded.
        const auto* image = static_cast<const engine::Image*>(button->targetGraphic());
        EXPECT_FLOAT_EQ(image->color().a, 1.0f);
        const engine::Button* other = button == runner->btnToJob.get() ? runner->btnToGasStation.get()
                                                                       : runner->btnToJob.get();
        EXPECT_LT(static_cast<const engine::Image*>(other->targetGraphic())->color().a, 1.0f);
        runner->ShowFixedArrow(arrow, false);
        runner->DesactivateButton(button);
    }
    // Back to the cab view, the target buttons go.
    school->Press(runner->btnGPS.get());
    ASSERT_TRUE(Until([view] { return view() == game::CameraManager::kCockpit; }, 3.0f));
    EXPECT_TRUE(Until([runner] { return !runner->btnToJob->gameObject()->activeInHierarchy(); }, 2.0f));
}

TEST_F(DrivingSchoolScenario, ALessonLeftHalfWayChangesNothingOfTheProfile) {
    const int xp = player->profile->xp;
    Undrawn undrawn;
    OpenLicences();
    ASSERT_TRUE(school->TakeLesson(1, [this] { return InTheLesson(); }));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    ASSERT_TRUE(school->DoWhenAsked("tut_1_press_engine_button", runner->btnEngineOn.get()));
    // The HUD's way back to the menu stays open during a lesson.
    engine::GameObject* back = engine::GameObject::Find("ButtonMenu");
    ASSERT_TRUE(back && back->activeInHierarchy());
    school->Press(back->transform());
    ASSERT_TRUE(Box() && Box()->IsShown());
    school->Press(Box()->Buttons()[1]);
    ASSERT_TRUE(BackInTheMenu(20.0f));
    const game::PlayerProfile& profile = *player->profile;
    EXPECT_FALSE(profile.isLesson1OK);
    EXPECT_EQ(profile.xp, xp);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_1", 0), 0);
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
}

TEST_F(DrivingSchoolScenario, NoSaysNoAndAMissingMapStartsNothing) {
    OpenLicences();
    auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
    ASSERT_TRUE(licences);
    school->Press(licences->lesson.front()->picture.get());
    ASSERT_TRUE(Box() && Box()->IsShown());
    school->Press(Box()->Buttons()[0]);  // No
    Seconds(2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_FALSE(player->profile->openLevelTutorial);

    // The school's map gone: the error, no flag and no fade.
    game::TutorialManager* manager = game::TutorialManager::Instance();
    manager->lessonToPlay = 2;
    manager->truckForLesson = game::DataCatalogue::Find<game::TruckSpecs>(kTractor);
    engine::AssetLoader::Reset();
    engine::AssetCatalog::Reset();
    EXPECT_FALSE(manager->ConfirmTakeLesson());
    EXPECT_FALSE(player->profile->openLevelTutorial);
    EXPECT_EQ(player->profile->lessonNumber, 0);
    EXPECT_FALSE(game::FadeInOutManager::Instance()->coverShown());
    engine::AssetCatalog::AddDefaultFolders();
}

TEST_F(DrivingSchoolScenario, LessonTwoLooksRoundWithTheMouseAndPaysItsExperienceOnce) {
    player->profile->isLesson1OK = true;  // lesson 2 opens after it
    const int xp = player->profile->xp;
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(2, [this] { return InTheLesson(); })) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 2?");
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_2_press_middle_screen_and_drag"));
    Shot(undrawn, "driving_school_lesson2_drag_mouse.png");
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    EXPECT_FALSE(runner->IsInteractable(runner->btnRightMirror.get())) << "the views wait their turn";
    EXPECT_FALSE(runner->IsInteractable(runner->btnSwitchCam.get()));
    EXPECT_FALSE(game::UITutorial2::Seen(runner->falseRendererLeft)) << "the mark is out of the first view";

    ASSERT_TRUE(school->PlayLessonTwo([&] {
        undrawn.reset();
        if (engine::Graphics::hasGpu()) {
            Frames(3);
            CaptureShot("driving_school_lesson2_mirror_button.png");
        }
        undrawn.emplace();
    }));
    ASSERT_TRUE(BackInTheMenu(30.0f));
    game::PlayerProfile& profile = *player->profile;
    EXPECT_TRUE(profile.isLesson2OK);
    EXPECT_EQ(profile.xp, xp + 250);
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    EXPECT_NE(Box()->lastText.find("250 XP"), std::string::npos) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
}

// In German on the desktop, the lessons begin with the mouse's and the keys' words, not a finger's
// or a pedal's, and name a button by what the screen shows.
TEST_F(DrivingSchoolScenario, LessonsBeginInTheDesktopsWordsInGerman) {
    game::PlayerProfile& profile = *player->profile;
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = profile.isLesson4OK = true;
    profile.isLesson5OK = profile.isLesson6OK = true;
    struct English {
        ~English() { game::Traductor::Instance()->SetLanguage(game::Languages::English); }
    } english;
    game::Traductor::Instance()->SetLanguage(game::Languages::German);
    Frames(3);
    std::optional<Undrawn> undrawn(std::in_place);
    const struct {
        int lesson;
        const char* step;
        const char* word;  // the desktop's word the German help must use
        const char* shot;
    } rows[] = {
        {2, "tut_2_press_middle_screen_and_drag", "Maustaste", "driving_school_lesson2_drag_mouse_de.png"},
        {7, "tut_7_red_mode_enter", "zweimal schnell W", "driving_school_lesson7_red_mode_key_de.png"},
        // The walk button shows an icon: it goes by the arrow, not by a name it does not show.
        {3, "tut_3_press_walk_mode", "Gehen-Taste, auf die der Pfeil zeigt",
         "driving_school_lesson3_walk_button_de.png"},
        {4, "tut_4_turn_engine_on", "Motor", "driving_school_lesson4_engine_on_de.png"},
        {5, "tut_5_exit_truck", "Lkw", "driving_school_lesson5_exit_truck_de.png"},
        {6, "tut_6_turn_engine_on", "Motor", "driving_school_lesson6_engine_on_de.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shot);
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen()) OpenLicences();
        ASSERT_TRUE(school->TakeLesson(row.lesson, [this] { return InTheLesson(); }));
        ASSERT_TRUE(Asks(row.step, 40.0f));
        EXPECT_NE(DrivingSchoolPlayer::Help().find(row.word), std::string::npos) << DrivingSchoolPlayer::Help();
        Shot(undrawn, row.shot);
        engine::SceneManager::LoadScene("Menu");
        ASSERT_TRUE(BackInTheMenu(30.0f));
    }
}

TEST_F(DrivingSchoolScenario, LessonThreeIsWalkedOnFootAndPaysItsExperienceOnce) {
    DrivingSchoolPlayer::ChooseTouchControls();  // the sticks are touch controls
    player->profile->isLesson1OK = player->profile->isLesson2OK = true;  // lesson 3 opens after them
    const int xp = player->profile->xp;
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(3, [this] { return InTheLesson(); })) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 3?");
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_3_press_walk_mode"));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    game::FirstPersonController* walker = runner->fpController.get();
    ASSERT_TRUE(walker && runner->btnSubirCamion && runner->stickLeft && runner->doorArea);
    EXPECT_FALSE(runner->IsInteractable(runner->btnEngineOn.get())) << "only the walk button answers";
    EXPECT_FALSE(runner->IsInteractable(runner->btnSubirCamion.get()));

    bool sawTheSticks = false;
    ASSERT_TRUE(school->PlayLessonThree([&] {
        // The picture of the help and the arrow at the left stick.
        undrawn.reset();
        if (engine::Graphics::hasGpu()) {
            Frames(3);
            CaptureShot("driving_school_lesson3_left_stick.png");
        }
        undrawn.emplace();
        sawTheSticks = true;
    }));
    EXPECT_TRUE(sawTheSticks);
    EXPECT_FALSE(walker->isActive) << "back in the cab";
    ASSERT_TRUE(runner->doorMarker) << "the door was shown by its marker";
    EXPECT_FALSE(runner->doorMarker->arrow->gameObject()->activeSelf()) << "the marker goes once he is there";
    ASSERT_TRUE(BackInTheMenu(30.0f));

    game::PlayerProfile& profile = *player->profile;
    EXPECT_TRUE(profile.isLesson3OK);
    EXPECT_EQ(profile.xp, xp + 350);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_3", 0), 0) << "read by the menu and reset";
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    EXPECT_NE(Box()->lastText.find("350 XP"), std::string::npos) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
}

// Before the lesson hands him the stick, the walker stands where he got out, whatever the stick says.
TEST_F(DrivingSchoolScenario, OnFootTheSticksAnswerOnlyOnceTheLessonHandsThemOver) {
    DrivingSchoolPlayer::ChooseTouchControls();  // the sticks are touch controls
    player->profile->isLesson1OK = player->profile->isLesson2OK = true;
    Undrawn undrawn;
    OpenLicences();
    ASSERT_TRUE(school->TakeLesson(3, [this] { return InTheLesson(); }));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    ASSERT_TRUE(school->DoWhenAsked("tut_3_press_walk_mode", runner->btnDescenderCamion.get()));
    game::FirstPersonController* walker = runner->fpController.get();
    ASSERT_TRUE(walker && Until([walker] { return walker->isActive; }, 5.0f));
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_3_good_now_learn_movement"));
    const engine::Vector3 standing = walker->transform()->position();
    const float heading = walker->transform()->eulerAngles().y;
    school->HoldStick(runner->stickLeft.get(), {0.0f, 0.9f}, [] { return false; }, 1.5f);
    school->HoldStick(runner->stickRight.get(), {0.9f, 0.0f}, [] { return false; }, 1.0f);
    EXPECT_LT(engine::Vector3::Distance(walker->transform()->position(), standing), 0.05f);
    EXPECT_NEAR(walker->transform()->eulerAngles().y, heading, 0.5f);
    EXPECT_FALSE(runner->buttons.empty());
    EXPECT_FALSE(runner->IsInteractable(runner->btnSubirCamion.get())) << "no way back in before the lesson says";
}

TEST_F(DrivingSchoolScenario, LessonSevenIsDrivenByTouchAndPaysItsExperienceOnce) {
    game::PlayerProfile& p = *player->profile;
    p.isLesson1OK = p.isLesson2OK = p.isLesson3OK = p.isLesson4OK = p.isLesson5OK = p.isLesson6OK = true;
    const int xp = p.xp;
    engine::PlayerPrefs::SetInt("privacy_allow_analytics", 1);
    std::filesystem::remove(game::AnalyticsManager::FilePath());
    DrivingSchoolPlayer::ChooseTouchControls();  // the lesson is driven on the on-screen wheel and pedals
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(7, [this] { return InTheLesson(); })) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 7?");
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_7_driving_mode_info"));
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    EXPECT_FALSE(runner->IsInteractable(runner->btnThrottle.get())) << "no pedal before the lesson says";
    EXPECT_FALSE(runner->IsInteractable(runner->btnTelemetry.get()));
    game::TutorialManager* manager = game::TutorialManager::Existing();
    manager->LoadJobData();  // what lesson 6 left in the lesson's job
    ASSERT_TRUE(school->PlayLessonSeven([&] {
        undrawn.reset();
        if (engine::Graphics::hasGpu()) {
            Frames(3);
            CaptureShot("driving_school_lesson7_telemetry_button.png");
        }
        undrawn.emplace();
    }));
    const game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    EXPECT_TRUE(truck->playerDriveAssist->isCruiseControlOn) << "held on the telemetry button";
    EXPECT_TRUE(game::VehicleTelemetry::Existing()->isSpeedLocked) << "the page stays for the rest of the level";
    EXPECT_LT(DrivingSchoolPlayer::Map(truck->transform()->position()).z, 190.0f) << "on the street";
    ASSERT_TRUE(BackInTheMenu(30.0f));
    EXPECT_FALSE(manager->HasJob()) << "the lesson's job terms are cleared";
    EXPECT_EQ(manager->currentJob->item, game::LoadItem::None);
    EXPECT_EQ(manager->currentJob->pointsXP, 0.0f);
    game::PlayerProfile& profile = *player->profile;
    EXPECT_TRUE(profile.isLesson7OK);
    EXPECT_EQ(profile.xp, xp + 750);
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    EXPECT_NE(Box()->lastText.find("750 XP"), std::string::npos) << Box()->lastText;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_7", 0), 0) << "read by the menu and reset";
    {
        const std::vector<std::string> lessons = LessonLines();
        ASSERT_EQ(lessons.size(), 2u) << "the lesson's start and its pass";
        for (const std::string& line : lessons) EXPECT_NE(line.find("\"lesson\":7"), std::string::npos) << line;
    }
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
}
