// Lesson 5 on a touch screen with the touch controls chosen: every step by a finger on the HUD's
// on-screen controls, the walker's sticks and the trailer's crank and handle in the world. Passed,
// it is in the menu with its flag and its 550 XP.

#include <optional>
#include <string>
#include <vector>

#include "DrivingSchoolScenario.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/jobs/TutorialManager.h"
#include "game/trailer/Trailer.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/ui/translator/Traductor.h"

namespace {

using V3 = engine::Vector3;

// The help on show is turned back into its label id, so the steps below compare ids and hold in
// whichever language the text is displayed.
std::string HelpId() { return game::LabelTexts::Resolve(DrivingSchoolPlayer::Help()); }

}  // namespace

class DrivingSchoolLessonFiveByTouch : public DrivingSchoolScenario {
  protected:
    // The base set-up goes first, since the touch settings are laid over the fixture it prepares.
    void SetUp() override {
        DrivingSchoolScenario::SetUp();
        // A touch screen: the level's pointer follows the fingers, and touch is the chosen control.
        mouse->SetTouchSupported(true);
        DrivingSchoolPlayer::ChooseTouchControls();
    }
    // Touch support goes off before the base tears down, the reverse of the order in SetUp.
    void TearDown() override {
        mouse->SetTouchSupported(false);
        DrivingSchoolScenario::TearDown();
    }

    // On foot round the front of the truck (points in the truck's frame), then to `target`.
    bool WalkRoundTheCab(game::UITutorial2& runner, game::Vehicle& truck, const std::vector<V3>& via,
                         const V3& target, const std::function<bool()>& arrived) {
        // WalkRound plans the route from the walker's and the truck's transforms; the callback
        // walks each leg with the touch sticks. `arrived` decides when `target` counts as reached.
        return DrivingSchoolPlayer::WalkRound(*runner.fpController->transform(), *truck.transform(), via, target, arrived,
                                              [&](const V3& at, const std::function<bool()>& there, float limit) {
                                                  return school->WalkToByTouch(runner, at, there, limit);
                                              });
    }
    // The side changes only at z 6.5, ahead of the cab: up along x -2.6, across to x 2.8, then
    // back to z -3. Crossing at a smaller z could run him into the truck.
    const std::vector<V3> kRoundTheFront = {{-2.6f, 0, 2.0f}, {-2.6f, 0, 6.5f}, {2.8f, 0, 6.5f}, {2.8f, 0, -3.0f}};
    // Local height of the legs: it falls as they extend, so a lower value means a higher trailer.
    static float Legs(const game::Trailer& trailer) { return trailer.legs.go->transform()->localPosition().y; }
};

TEST_F(DrivingSchoolLessonFiveByTouch, TheTrailerIsCrankedCoupledAndUncoupledByTouch) {
    game::PlayerProfile& profile = *player->profile;
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = profile.isLesson4OK = true;
    // Read before the lesson, so the last check measures the gain: a player with 200 XP must end
    // with 750.
    const int xp = profile.xp;
    // Played in German: the help and the walker's buttons in the player's language.
    game::Traductor::Instance()->SetLanguage(game::Languages::German);
    Frames(3);
    OpenLicences();
    // Built at once by std::in_place; a plain optional would start empty.
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(5, [this] { return InTheLesson(); })) << SceneName();
    game::UITutorial2* runner = DrivingSchoolPlayer::Runner();
    game::CanvasManager* hud = game::CanvasManager::Existing();
    game::Vehicle* truck = DrivingSchoolPlayer::Truck();
    game::Trailer* trailer = game::LevelManager::Existing()->currentTrailer.get();
    // These pointers are looked up only once the lesson is running, and checked here because the
    // whole test dereferences them.
    ASSERT_TRUE(runner && hud && truck && trailer && runner->fpController);
    ASSERT_TRUE(runner->btnLinterna && runner->btnJump && runner->btnCrouch) << "the walker's buttons";
    game::FirstPersonController* walker = runner->fpController.get();

    // Out of the cab by the walk button.
    ASSERT_TRUE(Asks("tut_5_exit_truck", 40.0f));
    // The help can ask for the button before it accepts a tap, so the tap waits for it.
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnDescenderCamion.get()); }, 5.0f));
    school->Tap(runner->btnDescenderCamion.get());
    ASSERT_TRUE(Until([walker] { return walker->isActive; }, 5.0f)) << "the walk button left him in the cab";
    ASSERT_TRUE(runner->stickLeft->gameObject()->activeInHierarchy()) << "the sticks show by touch";

    // To the winch with the flashlight the lesson hands over on the way.
    ASSERT_TRUE(Asks("tut_5_walk_to_trailer_arrow"));
    // The walker's buttons unlock separately: the flashlight answers here while the jump is still
    // locked.
    ASSERT_TRUE(runner->IsInteractable(runner->btnLinterna.get())) << "the flashlight is his from here";
    EXPECT_FALSE(runner->IsInteractable(runner->btnJump.get()));
    school->Tap(runner->btnLinterna.get());
    EXPECT_TRUE(walker->linterna->enabled()) << "a tap on the flashlight switches the lamp on";
    EXPECT_EQ(runner->btnLinterna->GetComponentInChildren<engine::Text>(true)->text(), "Taschenlampe");
    Shot(undrawn, "driving_school_lesson5_walker_buttons_touch_de.png");
    // Arrival is the winch button showing, not a distance, so the walk ends where the game itself
    // offers the winch.
    ASSERT_TRUE(WalkRoundTheCab(*runner, *truck, kRoundTheFront, runner->malacateArea->transform()->position(),
                                [runner] { return runner->btnMalacate->gameObject()->activeInHierarchy(); }))
        << "never reached the winch: " << DrivingSchoolPlayer::Where();
    ASSERT_TRUE(Asks("tut_5_press_winch"));
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnMalacate.get()); }, 10.0f));
    school->Tap(runner->btnMalacate.get());

    // Up on the right arrow, down on the left one, each a tap of a finger where it shows.
    ASSERT_TRUE(Asks("tut_5_press_right_zone_increase_height"));
    ASSERT_TRUE(runner->malacateMas && runner->malacateMenos);
    // Both leg checks measure from this height. Starting at -0.40, raising must reach -0.45 or
    // lower, and lowering must then come back up to -0.345 or higher, past the start. The 1e-4
    // absorbs float rounding.
    const float start = Legs(*trailer);
    school->LookAtByTouch(*runner, runner->malacateMas->transform()->position());
    // One tap per round until the help moves on, with 30 as the limit so that an arrow that does
    // nothing cannot hang the test. The position is read again for every tap.
    for (int i = 0; i < 30 && HelpId() == "tut_5_press_right_zone_increase_height"; ++i)
        ASSERT_TRUE(school->TapWorld(runner->malacateMas->transform()->position())) << "the raise arrow is off screen";
    EXPECT_LE(Legs(*trailer), start - 0.05f + 1e-4f) << "the legs went down, the trailer up";
    ASSERT_TRUE(Asks("tut_5_press_left_zone_decrease_height", 20.0f));
    school->LookAtByTouch(*runner, runner->malacateMenos->transform()->position());
    for (int i = 0; i < 40 && HelpId() == "tut_5_press_left_zone_decrease_height"; ++i)
        ASSERT_TRUE(school->TapWorld(runner->malacateMenos->transform()->position())) << "the lower arrow is off screen";
    EXPECT_GE(Legs(*trailer), start + 0.055f - 1e-4f);

    // Back to the door and in by the button there.
    ASSERT_TRUE(Asks("tut_5_walk_and_enter_truck", 30.0f));
    engine::Component* enter = runner->btnSubirCamion.get();
    // The way out reversed without its last point, near which he already stands: (2.8, 6.5),
    // (-2.6, 6.5), (-2.6, 2).
    const std::vector<V3> backRoundTheFront(kRoundTheFront.rbegin() + 1, kRoundTheFront.rend());
    // A tap may fail to put him in the cab, so he gets up to four tries. Only the first goes round
    // the front; the later ones start near the door and need no points between.
    for (int attempt = 0; attempt < 4 && walker->isActive; ++attempt) {
        ASSERT_TRUE(WalkRoundTheCab(*runner, *truck, attempt == 0 ? backRoundTheFront : std::vector<V3>{},
                                    runner->doorArea->transform()->position(),
                                    [enter] { return enter->gameObject()->activeInHierarchy(); }))
            << "never reached the door";
        school->Tap(enter);
        // Time for the tap to take effect before the loop looks at isActive again.
        Frames(10);
    }
    // The loop also ends when its tries run out, so being in the cab is checked on its own.
    ASSERT_FALSE(walker->isActive);

    // Under the trailer backwards on the engine button, the selector's R and the throttle pedal.
    ASSERT_TRUE(Asks("tut_5_drive_to_hook"));
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnEngineOn.get()); }, 5.0f));
    // Starting takes two separate taps, 30 frames apart; the engine is expected to run only after
    // the second.
    school->Tap(runner->btnEngineOn.get());
    Frames(30);
    school->Tap(runner->btnEngineOn.get());
    ASSERT_TRUE(Until([truck] { return truck->engine.isOn; }, 10.0f)) << "the engine button did not start it";
    school->Tap(runner->btnAutoGearboxR->transform());
    // Reverse must be in before the throttle goes down, or the pedal would not take the truck back
    // to the trailer.
    ASSERT_TRUE(Until([truck] { return truck->gearBox.autoSelection == game::AutoGearBoxSelection::Reverse; }, 3.0f));
    engine::Component* throttle = hud->btnThrottle->transform();
    engine::Component* brake = hud->btnBrake->transform();
    school->Pedal(DrivingSchoolPlayer::kThrottle, throttle, true);
    // The result is kept instead of asserted at once, so the pedal is released even when the wait
    // times out.
    const bool hooked = Until([] { return HelpId() != "tut_5_drive_to_hook"; }, 30.0f);
    school->Pedal(DrivingSchoolPlayer::kThrottle, throttle, false);
    ASSERT_TRUE(hooked) << "reversing never coupled: " << DrivingSchoolPlayer::Where();
    // Any status but NotConnected is enough while still rolling; the full Connected is awaited
    // after the truck has stopped.
    EXPECT_NE(trailer->status, game::ConnectionStatus::NotConnected);
    school->Pedal(DrivingSchoolPlayer::kBrake, brake, true);
    ASSERT_TRUE(Until([truck] { return truck->kmhRigidbody < 0.01f; }, 15.0f));
    school->Pedal(DrivingSchoolPlayer::kBrake, brake, false);
    ASSERT_TRUE(Until([trailer] { return trailer->status == game::ConnectionStatus::Connected; }, 10.0f));

    // Out again to the coupling handle: no jumping or crouching there.
    ASSERT_TRUE(Asks("tut_5_exit_truck", 30.0f));
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnDescenderCamion.get()); }, 5.0f));
    school->Tap(runner->btnDescenderCamion.get());
    ASSERT_TRUE(Until([walker] { return walker->isActive; }, 5.0f));
    ASSERT_TRUE(Asks("tut_5_walk_to_bolt"));
    EXPECT_FALSE(runner->IsInteractable(runner->btnJump.get()));
    EXPECT_FALSE(runner->IsInteractable(runner->btnCrouch.get()));
    // Taken before the tap: an equal height afterwards shows that the locked button really does
    // nothing, not just that it reports itself locked.
    const float height = walker->CapsuleHeight();
    school->Tap(runner->btnCrouch.get());
    EXPECT_FLOAT_EQ(walker->CapsuleHeight(), height) << "the locked crouch button answered";
    ASSERT_TRUE(school->WalkToByTouch(*runner, runner->manijaEngancheArea->transform()->position(),
                                      [runner] { return runner->btnManijaEnganche->gameObject()->activeInHierarchy(); },
                                      60.0f))
        << "never reached the coupling handle: " << DrivingSchoolPlayer::Where();
    ASSERT_TRUE(Asks("tut_5_press_hook"));
    ASSERT_TRUE(Until([runner] { return runner->IsInteractable(runner->btnManijaEnganche.get()); }, 10.0f));
    // Uncoupling has two stages: this button on the HUD, then the handle itself in the world.
    school->Tap(runner->btnManijaEnganche.get());
    ASSERT_TRUE(Asks("tut_5_press_bolt"));
    // The handle is searched for under the truck, not the trailer, and must be active before it is
    // tapped.
    engine::Transform* handle = truck->transform()->FindDeep("ManijaPlatoTrigger");
    ASSERT_TRUE(handle && handle->gameObject()->activeInHierarchy());
    // Turned towards it first, because TapWorld fails for a point that is off the screen.
    school->LookAtByTouch(*runner, handle->position());
    ASSERT_TRUE(school->TapWorld(handle->position())) << "the handle is off screen";
    ASSERT_TRUE(Until([trailer] { return trailer->status != game::ConnectionStatus::Connected; }, 5.0f));
    ASSERT_TRUE(Asks("tut_5_finish"));
    // The lesson is left here, so the checks below read the profile and the menu's box and no
    // longer touch the runner, truck or trailer.
    ASSERT_TRUE(BackInTheMenu(30.0f));

    EXPECT_TRUE(profile.isLesson5OK);
    EXPECT_EQ(profile.xp, xp + 550);
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    // Only the number is looked for, so the wording around it may be in any language.
    EXPECT_NE(Box()->lastText.find("550"), std::string::npos) << Box()->lastText;
    // Compared as JSON, so a change in any serialised field of the job would show.
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";
}
