// The driving school as a player meets it: a lesson chosen on the licences screen asks first, then
// loads the school's map with a brand-new truck of its own, and is played in the level with the
// mouse on the HUD where the help and the hint arrow point. Passed, it is back in the menu with the
// lesson's flag, its experience and its box; passed again it pays nothing more. Left half-way it
// changes nothing. The player's own job is never touched by a lesson.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrivingSchoolPlayer.h"
#include "LevelScenarioFixture.h"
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
#include "game/ui/menu/MenuManager.h"
#include "tests/OffscreenShots.h"

class DrivingSchoolScenario : public OffscreenSuite<LevelScenario> {
  protected:
    void SetUp() override {
        LevelScenario::SetUp();
        mouse = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(mouse);
        school = std::make_unique<DrivingSchoolPlayer>(mouse);
        Frames(30);
        // The player's own job under way on USA-WEST with his own rig: no lesson may touch it.
        ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
        AcceptFirstJob("USA-WEST");
        player->SaveProfile();
        // The menu shows his rig (and brings its records up to date) before the lessons.
        engine::SceneManager::LoadScene("Menu");
        Frames(30);
        realJob = engine::ToJsonString(*player->profile->currentJob);
    }
    void TearDown() override {
        school.reset();
        engine::Input::Reset();
        LevelScenario::TearDown();
    }

    bool InTheLesson() {
        const game::LevelManager* level = game::LevelManager::Existing();
        return SceneName() == "Level" && level && level->readyToPlay;
    }
    // Back in the menu, its fade over.
    bool BackInTheMenu(float limit) {
        return Until([] { return SceneName() == "Menu" && game::MenuManager::Existing() &&
                                 !game::FadeInOutManager::Instance()->coverShown(); },
                     limit);
    }
    void OpenLicences() {
        ASSERT_TRUE(game::MenuManager::Existing());
        game::MenuManager::Existing()->OnClickLicenses();
        Frames(3);
    }
    static game::Modal* Box() { return game::Modal::Existing(); }
    // The statistics file's lines of lessons begun and passed.
    static std::vector<std::string> LessonLines() {
        std::vector<std::string> lessons;
        std::ifstream in(game::AnalyticsManager::FilePath());
        for (std::string line; std::getline(in, line);)
            if (line.find("\"tutorial_") != std::string::npos) lessons.push_back(line);
        return lessons;
    }

    // The lessons play undrawn: the software renderer would take minutes over them, and nothing
    // in a lesson waits for a frame to be drawn. Drawn again for the picture.
    struct Undrawn {
        Undrawn() { engine::Graphics::UnregisterLoopHooks(); }
        ~Undrawn() { engine::Graphics::RegisterLoopHooks(); }
    };

    std::shared_ptr<engine::ScriptedInput> mouse;
    std::unique_ptr<DrivingSchoolPlayer> school;
    std::string realJob;
};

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

TEST_F(DrivingSchoolScenario, LessonThreeIsWalkedOnFootAndPaysItsExperienceOnce) {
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

// A lesson the school does not teach yet goes back to the menu from behind the loading cover,
// recording nothing.
TEST_F(DrivingSchoolScenario, ALessonNotTaughtYetGoesBackToTheMenuWithNothingRecorded) {
    // so the fourth lesson takes a press
    player->profile->isLesson1OK = player->profile->isLesson2OK = player->profile->isLesson3OK = true;
    const int xp = player->profile->xp;
    Undrawn undrawn;
    OpenLicences();
    auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
    ASSERT_TRUE(licences && licences->lesson.size() >= 4u);
    school->Press(licences->lesson[3]->picture.get());
    ASSERT_TRUE(Box() && Box()->IsShown());
    EXPECT_EQ(Box()->lastText, "Do you want to start lesson 4?");
    school->Press(Box()->Buttons()[1]);
    ASSERT_TRUE(Until([] { return SceneName() == "Level"; }, 30.0f));
    ASSERT_TRUE(BackInTheMenu(60.0f));
    EXPECT_FALSE(player->profile->isLesson4OK);
    EXPECT_EQ(player->profile->xp, xp);
    EXPECT_EQ(engine::ToJsonString(*player->profile->currentJob), realJob);
}

TEST_F(DrivingSchoolScenario, LessonSevenIsDrivenByTouchAndPaysItsExperienceOnce) {
    game::PlayerProfile& p = *player->profile;
    p.isLesson1OK = p.isLesson2OK = p.isLesson3OK = p.isLesson4OK = p.isLesson5OK = p.isLesson6OK = true;
    const int xp = p.xp;
    engine::PlayerPrefs::SetInt("privacy_allow_analytics", 1);
    std::filesystem::remove(game::AnalyticsManager::FilePath());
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
