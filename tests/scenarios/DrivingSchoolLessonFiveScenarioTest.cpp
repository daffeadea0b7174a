// Lesson 5 at the desktop's keys and mouse: on foot to the trailer's winch, the trailer raised and
// lowered by clicks on the crank's arrows, back in the cab reversing under it until it couples, and
// on foot again uncoupled at the handle. Passed, it is in the menu with its flag and its 550 XP,
// the lesson's job terms cleared.

#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "DrivingSchoolKeys.h"
#include "DrivingSchoolScenario.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/jobs/TutorialManager.h"
#include "game/trailer/Trailer.h"
#include "game/ui/translator/Traductor.h"

namespace {

using V3 = engine::Vector3;

// Turns the help text on screen back into its id, so the loops below can tell when the lesson
// moves to its next step without comparing the text itself.
std::string HelpId() { return game::LabelTexts::Resolve(DrivingSchoolPlayer::Help()); }

}  // namespace

// PlayLessonFive is shared by both tests. It uses ASSERT macros, which return only from the
// function they stand in, so callers wrap it in ASSERT_NO_FATAL_FAILURE to end the test as well.
class DrivingSchoolLessonFive : public DrivingSchoolScenario {
  protected:
    // The lesson from its first help to its last as the desktop player plays it; with `shot`, only up
    // to the winch button's arrow, pictured there.
    void PlayLessonFive(std::optional<Undrawn>& undrawn, const char* shot = nullptr) {
        // The rig is looked up on each call and not kept in the fixture, because each time the
        // lesson is taken a new level is loaded with its own runner, truck and trailer.
        game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
        game::Vehicle* truck = DrivingSchoolKeys::Truck();
        game::Trailer* trailer = game::LevelManager::Existing()->currentTrailer.get();
        ASSERT_TRUE(runner && truck && trailer) << "the lesson's rig has a trailer";
        ASSERT_TRUE(runner->malacateArea && runner->manijaEngancheArea && runner->btnMalacate && runner->btnManijaEnganche);
        game::FirstPersonController* walker = runner->fpController.get();
        ASSERT_TRUE(walker);
        DrivingSchoolKeys keys(*school, mouse);

        // The truck waits just ahead of the trailer, facing as it does.
        ASSERT_TRUE(Asks("tut_5_exit_truck", 40.0f));
        const V3 pin = trailer->pernoCollider->transform()->position();
        const V3 plate = truck->transform()->Find("TriggerPlato")->position();
        // The dot product measures how far the plate lies along the trailer's forward axis. With
        // the trailer facing +z and the plate 2 ahead of the pin it is 2, which passes; a plate
        // behind the pin gives a negative number. Together with the next check, the plate must be
        // more than 1 ahead but less than 4 away.
        EXPECT_GT(V3::Dot(plate - pin, trailer->transform()->forward()), 1.0f) << "the plate ahead of the kingpin";
        EXPECT_LT((plate - pin).magnitude(), 4.0f);
        // For unit vectors a dot product above 0.99 means that the two headings differ by less
        // than about 8 degrees, so backing almost straight is enough to couple.
        EXPECT_GT(V3::Dot(truck->transform()->forward(), trailer->transform()->forward()), 0.99f);
        EXPECT_EQ(trailer->status, game::ConnectionStatus::NotConnected);

        // The key is pressed only once the exit button accepts input, and the step counts only
        // when the walker has become active.
        ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnDescenderCamion.get()); }, 5.0f));
        school->Key(engine::KeyCode::F);
        ASSERT_TRUE(Until([walker] { return walker->isActive; }, 5.0f)) << "the walk key left him in the cab";
        ASSERT_TRUE(Asks("tut_5_walk_to_trailer_arrow"));
        ASSERT_TRUE(runner->malacateMarker && runner->malacateMarker->arrow->gameObject()->activeSelf())
            << "no marker at the winch";
        // The walk ends when the winch button appears, not at an exact position, so the route only
        // has to bring him close enough for the lesson to offer it.
        ASSERT_TRUE(WalkRoundTheCab(*walker, *truck, kRoundTheFront, runner->malacateArea->transform()->position(),
                                    [runner] { return runner->btnMalacate->gameObject()->activeInHierarchy(); }))
            << "never reached the winch";
        ASSERT_TRUE(Asks("tut_5_press_winch"));
        ASSERT_TRUE(DrivingSchoolPlayer::UntilArrow("the winch button"));
        // The early return leaves the lesson unfinished with the player on foot, so a caller that
        // passes `shot` has to load the menu itself.
        if (shot) {
            Shot(undrawn, shot);
            return;
        }
        ASSERT_TRUE(school->PressWhenOpen(runner->btnMalacate.get(), "the winch button"));

        // Up by the right arrow; the left one does nothing meanwhile. Then down to the plate's height.
        ASSERT_TRUE(Asks("tut_5_click_right_zone_increase_height"));
        ASSERT_TRUE(runner->malacateMas && runner->malacateMenos);
        // This height, taken before any click, is the reference for both the raising and the
        // lowering checks below.
        const float start = Legs(*trailer);
        // ClickOn needs its target on screen, so he is turned and tilted towards an arrow before
        // it is clicked, and again when he changes arrows.
        keys.Face(*walker, runner->malacateMenos->transform()->position());
        keys.Tilt(runner->malacateMenos->transform()->position());
        ASSERT_TRUE(keys.ClickOn(runner->malacateMenos->transform()->position())) << "the lower arrow is off screen";
        EXPECT_FLOAT_EQ(Legs(*trailer), start) << "the lower arrow answered while the lesson raises";
        keys.Face(*walker, runner->malacateMas->transform()->position());
        keys.Tilt(runner->malacateMas->transform()->position());
        // The number of clicks is left open: the loop stops as soon as the help changes. Thirty is
        // only a ceiling, and if it is reached the wait for the next help fails.
        for (int i = 0; i < 30 && HelpId() == "tut_5_click_right_zone_increase_height"; ++i)
            ASSERT_TRUE(keys.ClickOn(runner->malacateMas->transform()->position())) << "the raise arrow is off screen";
        // Raising the trailer makes the legs' local y smaller. From a start of 0.20 they must end
        // at 0.15 or lower, with 0.0001 allowed for rounding.
        EXPECT_LE(Legs(*trailer), start - 0.05f + 1e-4f) << "the legs went down, the trailer up";
        ASSERT_TRUE(Asks("tut_5_click_left_zone_decrease_height", 20.0f));
        keys.Face(*walker, runner->malacateMenos->transform()->position());
        keys.Tilt(runner->malacateMenos->transform()->position());
        for (int i = 0; i < 40 && HelpId() == "tut_5_click_left_zone_decrease_height"; ++i)
            ASSERT_TRUE(keys.ClickOn(runner->malacateMenos->transform()->position())) << "the lower arrow is off screen";
        // Lowering goes past the starting height, still measured from `start`: with 0.20 there the
        // legs must reach 0.255, so from 0.15 they travel at least 0.105.
        EXPECT_GE(Legs(*trailer), start + 0.055f - 1e-4f);

        // Back into the cab and under the trailer.
        ASSERT_TRUE(Asks("tut_5_walk_and_enter_truck", 30.0f));
        engine::Component* enter = runner->btnSubirCamion.get();
        // The same route backwards without its last point, which lies on the side where he already
        // stands. That leaves (2.8, 6.5), (-2.6, 6.5) and (-2.6, 2.0), ending on the door's side.
        const std::vector<V3> backRoundTheFront(kRoundTheFront.rbegin() + 1, kRoundTheFront.rend());
        // Getting in may take more than one try. Only the first goes round the front; later ones
        // have no points on the way and head straight for the door, as he is already on that side.
        // The loop ends once the walker is no longer active.
        for (int attempt = 0; attempt < 4 && walker->isActive; ++attempt) {
            ASSERT_TRUE(WalkRoundTheCab(*walker, *truck, attempt == 0 ? backRoundTheFront : std::vector<V3>{},
                                        runner->doorArea->transform()->position(),
                                        [enter] { return enter->gameObject()->activeInHierarchy(); }))
                << "never reached the door";
            school->Key(engine::KeyCode::F);
            Frames(10);
        }
        ASSERT_FALSE(walker->isActive);
        ASSERT_TRUE(Asks("tut_5_drive_to_hook_keys"));
        // The key is pressed twice, thirty frames apart, and the engine then has up to ten seconds
        // to report that it is on.
        school->Key(engine::KeyCode::I);
        Frames(30);
        school->Key(engine::KeyCode::I);
        ASSERT_TRUE(Until([truck] { return truck->engine.isOn; }, 10.0f)) << "the engine key did not start it";
        school->Key(engine::KeyCode::Q);
        // W is the throttle in either direction, so the selector must be in reverse before it is
        // held, or the truck would pull away from the trailer.
        ASSERT_EQ(truck->gearBox.autoSelection, game::AutoGearBoxSelection::Reverse);
        game::ConnectionStatus whenTheHelpWent = game::ConnectionStatus::NotConnected;
        ASSERT_TRUE(school->HoldKey(engine::KeyCode::W,
                                    [&] {
                                        // The status is stored before the help is compared, so
                                        // when the hold ends it is the status from the very poll
                                        // that saw the help change. The check after it shows that
                                        // the help did not leave while the trailer was still
                                        // uncoupled.
                                        whenTheHelpWent = trailer->status;
                                        return HelpId() != "tut_5_drive_to_hook_keys";
                                    },
                                    30.0f))
            << "reversing never coupled: " << DrivingSchoolKeys::Where();
        EXPECT_NE(whenTheHelpWent, game::ConnectionStatus::NotConnected);
        keys.StopHere();
        // The help may change before the coupling is complete, so the full connection is waited
        // for separately, with the truck stopped.
        ASSERT_TRUE(Until([trailer] { return trailer->status == game::ConnectionStatus::Connected; }, 10.0f));

        // Out again, to the handle beside the fifth wheel.
        ASSERT_TRUE(Asks("tut_5_exit_truck", 30.0f));
        ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnDescenderCamion.get()); }, 5.0f));
        school->Key(engine::KeyCode::F);
        ASSERT_TRUE(Until([walker] { return walker->isActive; }, 5.0f));
        ASSERT_TRUE(Asks("tut_5_walk_to_bolt"));
        ASSERT_TRUE(school->WalkToOnKeys(
            *walker, runner->manijaEngancheArea->transform()->position(),
            [runner] { return runner->btnManijaEnganche->gameObject()->activeInHierarchy(); }, 60.0f))
            << "never reached the coupling handle";
        ASSERT_TRUE(Asks("tut_5_press_hook"));
        // Uncoupling takes two actions in this order: the button on the screen, then a click on
        // the handle in the world. The handle is checked to be active only after its own help has
        // appeared.
        ASSERT_TRUE(school->PressWhenOpen(runner->btnManijaEnganche.get(), "the hook switch"));
        ASSERT_TRUE(Asks("tut_5_press_bolt"));
        engine::Transform* handle = truck->transform()->FindDeep("ManijaPlatoTrigger");
        ASSERT_TRUE(handle && handle->gameObject()->activeInHierarchy());
        keys.Face(*walker, handle->position());
        keys.Tilt(handle->position());
        ASSERT_TRUE(keys.ClickOn(handle->position())) << "the handle is off screen";
        ASSERT_TRUE(Until([trailer] { return trailer->status != game::ConnectionStatus::Connected; }, 5.0f));
        ASSERT_TRUE(Asks("tut_5_finish"));
    }

    static float Legs(const game::Trailer& trailer) { return trailer.legs.go->transform()->localPosition().y; }
    // On foot round the front of the truck (points in the truck's frame, x right, z forward), then
    // to `target` until `arrived`.
    bool WalkRoundTheCab(game::FirstPersonController& walker, game::Vehicle& truck, const std::vector<V3>& via,
                         const V3& target, const std::function<bool()>& arrived) {
        // WalkRound takes the points in the truck's frame and calls back for each stretch; the
        // callback walks it on the keys, with the time limit it is given.
        return DrivingSchoolPlayer::WalkRound(*walker.transform(), *truck.transform(), via, target, arrived,
                                              [&](const V3& at, const std::function<bool()>& there, float limit) {
                                                  return school->WalkToOnKeys(walker, at, there, limit);
                                              });
    }
    // From the left side forward past the bumper, across, and back down the right side to behind
    // the cab. The points are relative to the truck, so they hold wherever it is parked, and they
    // keep him from walking into the cab on a straight line.
    const std::vector<V3> kRoundTheFront = {{-2.6f, 0, 2.0f}, {-2.6f, 0, 6.5f}, {2.8f, 0, 6.5f}, {2.8f, 0, -3.0f}};
};

TEST_F(DrivingSchoolLessonFive, TheTrailerIsCrankedCoupledAndUncoupledOnTheKeysAndPaysItsExperienceOnce) {
    game::PlayerProfile& profile = *player->profile;
    // The earlier lessons are marked as passed so that lesson five can be taken without playing
    // them.
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = profile.isLesson4OK = true;
    const int xp = profile.xp;
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(5, [this] { return InTheLesson(); })) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 5?");
    ASSERT_NO_FATAL_FAILURE(PlayLessonFive(undrawn));
    ASSERT_TRUE(BackInTheMenu(30.0f));

    EXPECT_TRUE(profile.isLesson5OK);
    EXPECT_EQ(profile.xp, xp + 550);
    const game::TutorialManager* manager = game::TutorialManager::Existing();
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->HasJob()) << "the lesson's job terms are cleared";
    // The default is 0 too, so a key that was removed passes as well as one that was set back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_5", 0), 0) << "read by the menu and reset";
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    EXPECT_NE(Box()->lastText.find("550 XP"), std::string::npos) << Box()->lastText;
    // Comparing the whole job as JSON catches a change in any field that is written out, not just
    // in a chosen few.
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";

    while (Box()->IsShown()) school->Press(Box()->Buttons().front());

    // Passed again (the lesson before ended on foot, the new level starts him in the cab): the lesson
    // plays, but pays nothing and shows no box.
    auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
    // The licences panel may still be open after the first pass, so it is opened only when it is
    // absent or closed.
    if (!licences || !licences->IsOpen()) OpenLicences();
    ASSERT_TRUE(school->TakeLesson(5, [this] { return InTheLesson(); }));
    ASSERT_NO_FATAL_FAILURE(PlayLessonFive(undrawn));
    ASSERT_TRUE(BackInTheMenu(30.0f));
    // The gain is still measured from before the first pass; a second payment would show as 1100
    // instead of 550.
    EXPECT_EQ(profile.xp, xp + 550) << "a lesson pays once";
    EXPECT_FALSE(Box() && Box()->IsShown()) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob);
}

// The winch button's arrow with its help, in English and in German.
TEST_F(DrivingSchoolLessonFive, TheWinchButtonsArrowAndHelpShowInEnglishAndGerman) {
    game::PlayerProfile& profile = *player->profile;
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = profile.isLesson4OK = true;
    for (const auto& [language, shot] :
         {std::pair{game::Languages::English, "driving_school_lesson5_winch_button.png"},
          std::pair{game::Languages::German, "driving_school_lesson5_winch_button_de.png"}}) {
        SCOPED_TRACE(shot);
        // The language is set before the lesson is taken, with a few frames to take effect, so the
        // question and the help are both made in it.
        game::Traductor::Instance()->SetLanguage(language);
        Frames(3);
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen()) OpenLicences();
        std::optional<Undrawn> undrawn(std::in_place);
        ASSERT_TRUE(school->TakeLesson(5, [this] { return InTheLesson(); }));
        ASSERT_NO_FATAL_FAILURE(PlayLessonFive(undrawn, shot));
        // The run stopped at the winch, so the menu is loaded directly. The next language then
        // starts from the menu with lesson five still not passed.
        engine::SceneManager::LoadScene("Menu");
        ASSERT_TRUE(BackInTheMenu(30.0f));
    }
}
