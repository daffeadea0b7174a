// The driving school's driving lessons as a player at the desktop meets them, on the keyboard and
// the mouse. Lesson 6, the first job: chosen on the licences screen, the engine and the GPS's job
// target by the mouse, the rig driven on the keys to the loading zone, the five bonus indicators
// shown, on to the unloading zone, the end-of-job screen's pay, 2000 on top, and back in the menu
// with the lesson's experience and its box. Lesson 7, advanced driving: the pedals' red modes by
// double presses of their keys, the telemetry's pages by clicks and the cruise control held on it
// with the mouse. The player's own job under way on another map is never touched.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrivingSchoolPlayer.h"
#include "DrivingSchoolScenario.h"
#include "JobLoopFixture.h"
#include "KeyboardDriver.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerProfile.h"
#include "game/jobs/JobEvents.h"
#include "game/jobs/TutorialManager.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/trailer/Trailer.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/jobs/UIJobFinish.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/translator/Traductor.h"
#include "game/world/GPS.h"
#include "game/world/GameMapManager.h"
#include "tests/OffscreenShots.h"

namespace {

class DrivingSchoolOnTheKeys : public DrivingSchoolFixture<JobLoop> {
  protected:
    void BeforeTheMenu(game::PlayerProfile& p) override {
        p.isLesson1OK = p.isLesson2OK = p.isLesson3OK = p.isLesson4OK = p.isLesson5OK = true;
    }
    void TearDown() override {
        keyboard.reset();
        DrivingSchoolFixture<JobLoop>::TearDown();
    }

    bool TakeLessonSix() {
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen()) game::MenuManager::Existing()->OnClickLicenses();
        Frames(3);
        return school->TakeLesson(6, [this] { return InTheLesson(); });
    }
    static std::string HelpId() { return game::LabelTexts::Resolve(DrivingSchoolPlayer::Help()); }
    // The truck worked on the desktop's keys from here on.
    void TakeTheKeys() {
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.gearboxMode = game::GearboxMode::Auto;
        keyboard = std::make_unique<KeyboardDriver>(input, mouse);
    }

    // The picture in English and in German (long words).
    void Shot(std::optional<Undrawn>& undrawn, const std::string& name) {
        if (!engine::Graphics::hasGpu()) return;
        undrawn.reset();
        for (const auto& [language, suffix] :
             {std::pair{game::Languages::English, "_en"}, std::pair{game::Languages::German, "_de"}}) {
            game::Traductor::Instance()->SetLanguage(language);
            Frames(3);
            CaptureShot(name + suffix + ".png");
        }
        game::Traductor::Instance()->SetLanguage(game::Languages::English);
        undrawn.emplace();
    }

    // Lesson 6 from its first help to its last: the engine and the GPS by the mouse, the rig on the
    // keys to both bays, the end-of-job screen by the mouse. `paid` and `jobXp` are what the
    // screen's settlement paid; `shots` takes the pictures.
    void PlayLessonSix(std::optional<Undrawn>& undrawn, bool shots, int& paid, int& jobXp) {
        game::LevelManager* level = game::LevelManager::Existing();
        game::TutorialManager* manager = game::TutorialManager::Existing();
        ASSERT_TRUE(manager && manager->HasTrailer());
        game::CurrentJobSaveData& job = *manager->currentJob;
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_turn_engine_on", 60.0f));
        EXPECT_EQ(job.fromCompany, "Brennik Logistics");
        EXPECT_EQ(job.toCompany, "Cabecca S.A.");
        EXPECT_EQ(job.pointsXP, 990.0f);
        game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
        game::Vehicle* truck = Truck();
        ASSERT_TRUE(TrailerOf() && truck->chasis.trailer.get() == TrailerOf())
            << "the school hitched its trailer";
        auto* loading = level->loadZone->GetComponent<game::InteractableZoneParkCarga>();
        auto* unloading = level->unloadZone->GetComponent<game::InteractableZoneParkDescarga>();
        ASSERT_TRUE(loading && unloading);
        EXPECT_FALSE(loading->isDisableTrigger) << "the loading zone waits for the cargo";
        EXPECT_TRUE(unloading->isDisableTrigger) << "the unloading zone waits for a load aboard";

        // The engine by its button, twice: the contact, then the starter.
        ASSERT_TRUE(school->PressWhenOpen(runner->btnEngineOn.get(), "the engine button"));
        Seconds(1.0f);
        school->Press(runner->btnEngineOn.get());
        ASSERT_TRUE(Until([truck] { return truck->engine.isOn; }, 10.0f)) << "the engine never ran";

        // The GPS's view, its job button (the lesson set it to home first), and back.
        const auto view = [] { return game::CameraManager::Existing()->currentCamIndex; };
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_touch_gps"));
        ASSERT_TRUE(Until([runner] { return runner->arrowGPS->gameObject()->activeInHierarchy(); }, 3.0f));
        if (shots) Shot(undrawn, "driving_school_lesson6_gps_button");
        ASSERT_TRUE(school->DoWhenAsked("tut_6_touch_gps", runner->btnGPS.get()));
        ASSERT_TRUE(Until([view] { return view() == game::CameraManager::kGps; }, 3.0f));
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_press_job"));
        ASSERT_TRUE(
            Until([runner] { return runner->arrowGPSToJob->gameObject()->activeInHierarchy(); }, 3.0f));
        EXPECT_EQ(runner->gps->gpsMode, game::GPSMode::ToHome);
        ASSERT_TRUE(school->PressWhenOpen(runner->btnToJob.get(), "the job button"));
        EXPECT_EQ(runner->gps->gpsMode, game::GPSMode::ToJob);
        ASSERT_TRUE(school->DoWhenAsked("tut_6_touch_gps_again", runner->btnGPS.get()));
        ASSERT_TRUE(Until([view] { return view() == game::CameraManager::kCockpit; }, 3.0f));

        // On the keys: out of the yard to the street, west to the cargo's yard, nose first into its bay.
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_drive_to_street"));
        TakeTheKeys();
        const game::MapJob offer = [&] {
            game::MapJob o;
            o.fromGPSPos = job.fromGPSPos;
            o.fromCheckpointPos = job.fromCheckpointPos;
            o.fromCheckpointRot = job.fromCheckpointRot;
            o.toGPSPos = job.toGPSPos;
            o.toCheckpointPos = job.toCheckpointPos;
            o.toCheckpointRot = job.toCheckpointRot;
            return o;
        }();
        const Vector3 start = Map(truck->transform()->position());
        std::vector<Vector3> toCargo{start + Vector3(0, 0, -14), start + Vector3(0, 0, -34)};
        const auto* map = game::GameMapManager::Existing();
        for (const game::RoutePoint& p :
             map->roadGraph.DriveRoute(World(start + Vector3(0, 0, -50)), World(offer.fromGPSPos)))
            toCargo.push_back(Map(p.position));
        AddYardPoints(toCargo, offer.fromCheckpointPos, offer.fromCheckpointRot.y, offer.fromGPSPos, kNoseIn);
        ASSERT_TRUE(Drive(toCargo, 400.0f, [&] { return loading->isFullParked; })) << "to the cargo's bay";
        ASSERT_TRUE(StopRig());
        EXPECT_EQ(loading->parkingPercent, 100);
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_turn_engine_off", 10.0f))
            << HelpId() << "; "
            << Vector3::Distance(loading->transform()->position(), truck->transform()->position())
            << " m from the zone, " << truck->kmhRigidbody << " km/h";
        EXPECT_EQ(raised[0], raised[1]) << "not before the engine is off";
        input->held.brakeInput = 0;
        ASSERT_TRUE(StopEngine());
        ASSERT_TRUE(Until([&] { return job.trailer->isLoaded; }, 3.0f)) << "the load goes on the trailer";
        EXPECT_TRUE(job.hasPerfectParkLoad);

        // The five bonus indicators, each with the still arrow beside it.
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_indicators", 60.0f)) << HelpId();
        EXPECT_TRUE(game::VehicleTelemetry::Existing()->panelBonusShown);
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_bonus_no_crash", 20.0f));
        Frames(10);
        EXPECT_TRUE(runner->arrow->gameObject()->activeInHierarchy()) << "the arrow at the crash bonus";
        EXPECT_EQ(runner->arrowAnimation->animationType, game::AnimationType::None);
        if (shots) Shot(undrawn, "driving_school_lesson6_bonus_indicators");
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_drive_to_destination", 40.0f)) << HelpId();
        EXPECT_FALSE(runner->arrow->gameObject()->activeInHierarchy());
        EXPECT_FALSE(unloading->isDisableTrigger) << "the unloading zone shows with the load aboard";

        // Engine on again, back out of the bay, round in the yard, east to the client's bay.
        const GearboxKept gearbox;
        ASSERT_TRUE(StartEngine()) << "the engine by its key";
        const Vector3 bay = offer.fromCheckpointPos;
        const float out = offer.fromCheckpointRot.y * 3.14159265f / 180.0f;
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        ASSERT_TRUE(Reverse(
            bay, joblooptools::Wrapped(out + 3.14159265f),
            [&] { return Vector3::Dot(Map(truck->transform()->position()) - bay, outward) > 16.0f; }, 40.0f))
            << "backed out of the bay";
        ASSERT_TRUE(StopRig());
        std::vector<Vector3> toClient;
        AddYardPoints(toClient, bay, offer.fromCheckpointRot.y, offer.fromGPSPos, kTurnInTheYard);
        for (const game::RoutePoint& p :
             map->roadGraph.DriveRoute(World(offer.fromGPSPos), World(offer.toGPSPos)))
            toClient.push_back(Map(p.position));
        AddYardPoints(toClient, offer.toCheckpointPos, offer.toCheckpointRot.y, offer.toGPSPos, kNoseIn);
        ASSERT_TRUE(Drive(toClient, 400.0f, [&] { return unloading->isFullParked; }))
            << "to the client's bay";
        ASSERT_TRUE(StopRig());
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_turn_engine_off_unload", 10.0f)) << HelpId();
        EXPECT_EQ(raised[1], raised[0] - 1) << "not before the engine is off";
        input->held.brakeInput = 0;
        ASSERT_TRUE(StopEngine());

        // The end-of-job screen pays the lesson's job; the school's 2000 come on top.
        game::UIJobFinish* screen = UntilJobFinishShown(10.0f);
        ASSERT_TRUE(screen) << "the end-of-job screen";
        paid = screen->settlement.results.totalMoney;
        jobXp = screen->settlement.results.totalXP;
        EXPECT_EQ(TrailerOf()->status, game::ConnectionStatus::Connected)
            << "the lesson's trailer stays coupled";
        ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 15.0f));
        school->Press(screen->btnShowXP.get());
        ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
        school->Press(screen->btnAccept.get());
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_6_finish", 20.0f)) << HelpId();
    }

    // One frame on the keys: the wheel towards the path, the pedals towards `kmh` (left as they
    // are when `kmh` is negative).
    void DriveFrame(ScriptedDriver& driver, float kmh) {
        const float throttle = input->held.throttleInput, brake = input->held.brakeInput;
        driver.cruiseKmh = std::max(kmh, 0.0f);
        driver.Step();
        if (kmh < 0) input->held.throttleInput = throttle, input->held.brakeInput = brake;
        Frames(1);
    }
    bool DriveUntil(ScriptedDriver& driver, float kmh, const std::function<bool()>& done, float limit) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (done()) return true;
            DriveFrame(driver, kmh);
        }
        return done();
    }
    // Two quick presses of a pedal's key, kept down after the second; the other pedal let go.
    void DoublePress(float game::DriverInputs::*pedal) {
        input->held.throttleInput = input->held.brakeInput = 0;
        for (const float held : {0.0f, 1.0f, 0.0f, 1.0f}) {
            input->held.*pedal = held;
            Frames(4);
        }
    }
    // The help asks for `id`, on the desktop in its clicking and keys form where it has one.
    static std::function<bool()> HelpIs(const char* id) {
        return [shown = std::string(game::UITutorial2::HelpIdFor(id))] { return HelpId() == shown; };
    }

    std::unique_ptr<KeyboardDriver> keyboard;
    int raised[2] = {0, 0};  // times each of the lesson's two events was raised
};

TEST_F(DrivingSchoolOnTheKeys, LessonSixIsDrivenOnTheKeysToBothZonesAndPaysTheJobAndItsRewardOnce) {
    std::optional<Undrawn> undrawn(std::in_place);
    engine::EventHandle stopped = game::JobEvents::onTutorial6StoppedForLoad += [&] { ++raised[0]; };
    engine::EventHandle delivered = game::JobEvents::onTutorial6LoadDelivered += [&] { ++raised[1]; };
    const int money = player->profile->money, xp = player->profile->xp;
    ASSERT_TRUE(TakeLessonSix()) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 6?");
    int paid = 0, jobXp = 0;
    PlayLessonSix(undrawn, /*shots=*/true, paid, jobXp);
    if (HasFatalFailure()) return;
    EXPECT_GE(paid, 50);
    EXPECT_GE(jobXp, 990);
    ASSERT_TRUE(BackInTheMenu(30.0f));
    EXPECT_EQ(raised[0], 1);
    EXPECT_EQ(raised[1], 1);
    game::TutorialManager* manager = game::TutorialManager::Existing();
    const game::CurrentJobSaveData& job = *manager->currentJob;
    game::PlayerProfile& profile = *player->profile;
    EXPECT_TRUE(profile.isLesson6OK);
    auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
    EXPECT_TRUE(licences && licences->IsOpen()) << "the menu opens on the licences";
    EXPECT_EQ(profile.money, money + paid + game::UITutorial2::kLesson6Money);
    EXPECT_EQ(profile.xp, xp + jobXp + 650);
    EXPECT_FALSE(manager->HasJob()) << "the lesson's job terms are cleared";
    EXPECT_EQ(job.item, game::LoadItem::None);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_6", 0), 0) << "read by the menu and reset";
    ASSERT_TRUE(game::Modal::Existing() && game::Modal::Existing()->IsShown()) << "the lesson's box";
    EXPECT_NE(game::Modal::Existing()->lastText.find("650 XP"), std::string::npos)
        << game::Modal::Existing()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";

    // Passed again: the lesson plays to its end, but neither its job nor the school pays, and no
    // box shows.
    while (game::Modal::Existing()->IsShown()) school->Press(game::Modal::Existing()->Buttons().front());
    const int moneyBefore = profile.money, xpBefore = profile.xp;
    ASSERT_TRUE(TakeLessonSix());
    PlayLessonSix(undrawn, /*shots=*/false, paid, jobXp);
    if (HasFatalFailure()) return;
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(jobXp, 0);
    ASSERT_TRUE(BackInTheMenu(30.0f));
    game::UITutorial2::onTutorial6StoppedForLoad -= stopped;
    game::UITutorial2::onTutorial6LoadDelivered -= delivered;
    EXPECT_EQ(raised[0], 2);
    EXPECT_EQ(raised[1], 2);
    EXPECT_EQ(player->profile->money, moneyBefore) << "a lesson pays once";
    EXPECT_EQ(player->profile->xp, xpBefore);
    EXPECT_FALSE(game::Modal::Existing()->IsShown()) << game::Modal::Existing()->lastText;
    EXPECT_EQ(engine::ToJsonString(*player->profile->currentJob), realJob);
}

TEST_F(DrivingSchoolOnTheKeys, ALessonSixLeftHalfWayChangesNothingOfThePlayersJob) {
    Undrawn undrawn;
    const int money = player->profile->money, xp = player->profile->xp;
    ASSERT_TRUE(TakeLessonSix());
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    ASSERT_TRUE(school->DoWhenAsked("tut_6_turn_engine_on", runner->btnEngineOn.get()));
    ASSERT_TRUE(game::TutorialManager::Existing()->HasJob()) << "the lesson's job is under way";
    engine::GameObject* back = engine::GameObject::Find("ButtonMenu");
    ASSERT_TRUE(back && back->activeInHierarchy());
    school->Press(back->transform());
    ASSERT_TRUE(game::Modal::Existing() && game::Modal::Existing()->IsShown());
    school->Press(game::Modal::Existing()->Buttons()[1]);
    ASSERT_TRUE(BackInTheMenu(20.0f));
    const game::PlayerProfile& profile = *player->profile;
    EXPECT_FALSE(profile.isLesson6OK);
    EXPECT_EQ(profile.money, money);
    EXPECT_EQ(profile.xp, xp);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_6", 0), 0);
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
}

TEST_F(DrivingSchoolOnTheKeys, LessonSevenIsDrivenOnTheKeysWithTheTelemetryByTheMouse) {
    game::PlayerProfile& p = *player->profile;
    p.isLesson6OK = true;
    const int xp = p.xp;
    Undrawn undrawn;
    game::MenuManager::Existing()->OnClickLicenses();
    Frames(3);
    ASSERT_TRUE(school->TakeLesson(7, [this] { return InTheLesson(); })) << SceneName();
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    game::Vehicle* truck = Truck();
    game::PlayerDriveAssist* assist = truck->playerDriveAssist.get();
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_7_drive_to_street", 60.0f));
    // The engine on its key, twice: the contact, then the starter.
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnEngineOn.get()); }, 10.0f));
    school->Key(engine::KeyCode::I);
    Seconds(1.0f);
    school->Key(engine::KeyCode::I);
    ASSERT_TRUE(Until([truck] { return truck->engine.isOn; }, 10.0f)) << "the engine key";
    TakeTheKeys();

    // Backwards out of the drive onto the street, the rear swung west; then east along it.
    input->Press(Request::GearDown);
    Frames(10);
    for (int i = 0; i < int(90.0f / kDt) && !DrivingSchoolPlayer::OnTheStreet(); ++i) {
        input->held.steerInput = DrivingSchoolPlayer::ReverseSteer(DrivingSchoolPlayer::kOutOfTheDrive);
        input->held.throttleInput = Speed() < 5.0f ? 0.4f : 0.0f;
        input->held.brakeInput = Speed() > 7.0f ? 0.3f : 0.0f;
        Frames(1);
    }
    ASSERT_TRUE(DrivingSchoolPlayer::OnTheStreet()) << DrivingSchoolPlayer::Where();
    ASSERT_TRUE(StopRig());
    input->held.brakeInput = 0;
    input->Press(Request::GearUp);
    Frames(10);
    ScriptedDriver driver(*truck, input, [this](const Vector3& at) { return World(at); });
    driver.SetPath({{130, 0, 178}, {360, 0, 178}});

    ASSERT_TRUE(DriveUntil(driver, 20.0f, HelpIs("tut_7_double_press_accelerator"), 60.0f))
        << "15 km/h: " << DrivingSchoolPlayer::Where();
    EXPECT_EQ(HelpId(), "tut_7_double_press_accelerator_key");
    EXPECT_NE(DrivingSchoolPlayer::Help().find("Press W twice"), std::string::npos) << DrivingSchoolPlayer::Help();
    DoublePress(&game::DriverInputs::throttleInput);
    ASSERT_TRUE(DriveUntil(driver, -1.0f, HelpIs("tut_7_red_mode_info"), 10.0f))
        << "red by a double press of the key: " << DrivingSchoolPlayer::Where();
    input->held.throttleInput = 0;
    ASSERT_TRUE(DriveUntil(driver, 0.0f, HelpIs("tut_7_press_brake_exit_red_mode"), 20.0f))
        << DrivingSchoolPlayer::Where();
    EXPECT_EQ(assist->selectedDrivingMode, 1) << "red left while it was held";
    ASSERT_TRUE(DriveUntil(driver, 0.0f, HelpIs("tut_7_accelerate_to_50_km"), 30.0f))
        << "eased off: " << DrivingSchoolPlayer::Where();
    DoublePress(&game::DriverInputs::throttleInput);
    ASSERT_TRUE(DriveUntil(driver, -1.0f, HelpIs("tut_7_double_press_brake"), 40.0f))
        << "50 km/h: " << DrivingSchoolPlayer::Where();
    input->held.throttleInput = 0;
    EXPECT_NE(DrivingSchoolPlayer::Help().find("Press S twice"), std::string::npos) << DrivingSchoolPlayer::Help();
    DoublePress(&game::DriverInputs::brakeInput);
    ASSERT_TRUE(DriveUntil(driver, -1.0f, HelpIs("tut_7_let_see_telemetry"), 20.0f))
        << "the red brake: " << DrivingSchoolPlayer::Where();

    // The telemetry's three pages, a click each where the arrow points.
    for (const char* page :
         {"tut_7_telemetry_info", "tut_7_telemetry_consumption", "tut_7_telemetry_press_again"}) {
        ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp(page)) << page;
        ASSERT_TRUE(school->PressWhenOpen(runner->btnTelemetry.get(), page));
    }
    ASSERT_TRUE(DrivingSchoolPlayer::UntilHelp("tut_7_accelerate_40_and_hold_telemetry", 30.0f));
    EXPECT_TRUE(game::VehicleTelemetry::Existing()->isSpeedLocked);
    input->held.brakeInput = 0;
    // Round at the street's end and back west, to 40 km/h, then the telemetry held with the mouse.
    driver.SetPath(DrivingSchoolPlayer::RoundAtTheStreetsEnd(Map(truck->transform()->position())));
    ASSERT_TRUE(DriveUntil(
        driver, 12.0f, [] { return DrivingSchoolPlayer::WestOnTheStreet(); }, 60.0f))
        << "round at the street's end: " << DrivingSchoolPlayer::Where();
    DoublePress(&game::DriverInputs::throttleInput);
    ASSERT_TRUE(DriveUntil(
        driver, -1.0f, [this] { return Speed() >= 42.0f; }, 40.0f))
        << "40 km/h: " << DrivingSchoolPlayer::Where();
    // The cruise control's own key, held, as the help says.
    EXPECT_NE(DrivingSchoolPlayer::Help().find("hold Z"), std::string::npos) << DrivingSchoolPlayer::Help();
    mouse->AtFrame(engine::Time::frameCount() + 1).KeyDown(engine::KeyCode::Z);
    const bool cruising = DriveUntil(
        driver, -1.0f, [assist] { return assist->isCruiseControlOn; }, 4.0f);
    mouse->AtFrame(engine::Time::frameCount() + 1).KeyUp(engine::KeyCode::Z);
    ASSERT_TRUE(cruising) << "the held cruise key never set the cruise control: "
                          << DrivingSchoolPlayer::Where();
    input->held.throttleInput = 0;
    ASSERT_TRUE(DriveUntil(driver, -1.0f, HelpIs("tut_7_finish"), 10.0f)) << HelpId();
    keyboard.reset();
    ASSERT_TRUE(BackInTheMenu(30.0f));
    EXPECT_TRUE(player->profile->isLesson7OK);
    EXPECT_EQ(player->profile->xp, xp + 750);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_7", 0), 0) << "read by the menu and reset";
    ASSERT_TRUE(game::Modal::Existing() && game::Modal::Existing()->IsShown()) << "the lesson's box";
    EXPECT_NE(game::Modal::Existing()->lastText.find("750 XP"), std::string::npos);
    EXPECT_EQ(engine::ToJsonString(*player->profile->currentJob), realJob) << "the player's job is untouched";
}

}  // namespace
