// Lesson 4 at the desktop's keys and mouse: the engine, the navigator's gas-station target, drive,
// throttle, brake and wheel on the keys, out of the home's drive to the school's pump, parked in its
// zone and stopped, then on foot the fuel, the oil and the coolant poured with the mouse held on
// the truck, and back in by the door. Passed, it is in the menu with its flag and its 450 XP.

#include <cmath>
#include <optional>
#include <string>

#include "DrivingSchoolKeys.h"
#include "DrivingSchoolScenario.h"
#include "game/ui/hud/PlayerPoint.h"
#include "game/control/InputManager.h"
#include "game/jobs/InteractableZone.h"
#include "game/workshop/PartPointLayout.h"
#include "game/workshop/PointPartSelector.h"
#include "game/ui/translator/Traductor.h"
#include "game/world/GPS.h"

namespace {

using V3 = engine::Vector3;

// The id shown can differ from the one a test waits for: on the desktop the gas-station step
// passes Asks("tut_4_press_gas_station_button") while this returns "tut_4_click_fuel_button".
// Comparing with this result therefore needs the id of the text really on screen.
std::string HelpId() { return game::LabelTexts::Resolve(DrivingSchoolPlayer::Help()); }

// A shown part point of the truck of `type`.
game::PointPartSelector* ShownPoint(game::Vehicle& truck, game::PointPartSelectorType type) {
    // Passing false leaves out inactive points, so a filler that the lesson has not shown yet
    // gives null, even if it exists on the truck. If several match, the first one found is
    // returned.
    for (game::PointPartSelector* point : truck.GetComponentsInChildren<game::PointPartSelector>(false))
        if (point->type == type) return point;
    return nullptr;
}

}  // namespace

// Two ways through the lesson share this fixture: PlayLessonFour goes from start to finish, while
// EngineOn does only the opening step, for the tests that stop at the navigator or the pedals.
// Both use fatal assertions, so they are called inside ASSERT_NO_FATAL_FAILURE.
class DrivingSchoolLessonFour : public DrivingSchoolScenario {
  protected:
    // Both pointers belong to the loaded level and are not owned here. They are null until
    // EngineOn or PlayLessonFour runs, and must be looked up again each time the lesson is taken,
    // since the waiting lambdas read them through `this`.
    game::UITutorial2* runner = nullptr;
    game::Vehicle* truck = nullptr;

    // The lesson's rig found, and its engine on by the button beside the cluster when asked.
    void EngineOn() {
        // Looked up here as well as in PlayLessonFour, because some tests call this directly.
        runner = DrivingSchoolPlayer::Runner();
        truck = DrivingSchoolKeys::Truck();
        ASSERT_TRUE(runner && truck);
        ASSERT_TRUE(Asks("tut_4_turn_engine_on"));
        // The first press waits for the button to open; the second follows thirty frames later on
        // the same button. Only then is the engine expected to run, and it has ten seconds to do
        // so.
        ASSERT_TRUE(school->PressWhenOpen(runner->btnEngineOn.get(), "the engine button"));
        Frames(30);
        school->Press(runner->btnEngineOn.get());
        ASSERT_TRUE(Until([this] { return truck->engine.isOn; }, 10.0f)) << "the engine never ran";
    }

    // The lesson from its first help to its last, as the desktop player plays it.
    void PlayLessonFour(std::optional<Undrawn>& undrawn, bool shots) {
        runner = DrivingSchoolPlayer::Runner();
        truck = DrivingSchoolKeys::Truck();
        // Everything used further on is checked before the drive, so a rig that lacks a part fails
        // here with a plain cause and not minutes later.
        ASSERT_TRUE(runner && truck && runner->gps && runner->fpController && runner->fuelArea && runner->doorArea);
        ASSERT_FALSE(runner->capotArea.empty());
        ASSERT_TRUE(runner->surtidorTutorial) << "the school's pump zone";
        ASSERT_TRUE(runner->btnNafta && runner->btnCloseNaftaGauge && runner->btnAceite && runner->btnAgua);
        DrivingSchoolKeys keys(*school, mouse);

        // The engine on the button beside the cluster, then the navigator's view and its target.
        ASSERT_NO_FATAL_FAILURE(EngineOn());
        // Checked right after the engine starts and before the navigator's help is waited for,
        // since the button opens with that step.
        EXPECT_FALSE(runner->IsInteractable(runner->btnGPS.get())) << "the navigator waits its turn";
        ASSERT_TRUE(Asks("tut_4_touch_gps"));
        ASSERT_TRUE(Until([this] { return runner->arrowGPS->gameObject()->activeInHierarchy(); }, 3.0f));
        ASSERT_TRUE(school->PressWhenOpen(runner->btnGPS.get(), "the GPS view button"));
        ASSERT_TRUE(Asks("tut_4_press_gas_station_button"));
        ASSERT_TRUE(Until([this] { return runner->arrowGPSToGasStation->gameObject()->activeInHierarchy(); }, 3.0f));
        ASSERT_TRUE(school->PressWhenOpen(runner->btnToGasStation.get(), "the gas-station button"));
        // The mode must have changed as soon as the button is pressed; there is no waiting here.
        EXPECT_EQ(runner->gps->gpsMode, game::GPSMode::ToGasStation);
        ASSERT_TRUE(Asks("tut_4_touch_gps_screen_to_normal_view"));
        ASSERT_TRUE(school->PressWhenOpen(runner->btnGPS.get(), "the GPS view button"));

        // On the desktop the help names the keys, and no arrow points at the hidden touch controls.
        ASSERT_TRUE(Asks("tut_4_switch_gears_to_drive_key"));
        // An arrow could turn up a little after the help, so eighty frames pass before its absence
        // is checked.
        Frames(80);
        EXPECT_FALSE(runner->arrow->gameObject()->activeInHierarchy()) << "an arrow at the hidden gear selector";
        school->Key(engine::KeyCode::E);
        ASSERT_TRUE(Asks("tut_4_press_accelerator_key"));
        // The throttle held on into the braking step, then let go: from then on it is shut.
        school->HoldKey(engine::KeyCode::W, [] { return HelpId() == "tut_4_press_brake_key_until_stop"; }, 20.0f);
        // The hold ends either on the braking help or on its time limit. Checking the help itself
        // covers both, and the message tells where the truck got to.
        ASSERT_EQ(HelpId(), "tut_4_press_brake_key_until_stop") << DrivingSchoolKeys::Where();
        EXPECT_TRUE(Until([this] { return !runner->IsInteractable(runner->btnThrottle.get()); }, 2.0f))
            << "the throttle let go stays open";
        const float rolling = truck->kmhRigidbody;
        // The condition is false on purpose, so W stays down for the full second. If the throttle
        // is really shut the truck can only coast: from 8.0 it may read at most 8.1 afterwards.
        school->HoldKey(engine::KeyCode::W, [] { return false; }, 1.0f);
        EXPECT_LE(truck->kmhRigidbody, rolling + 0.1f) << "the throttle pulled again while braking";
        ASSERT_TRUE(keys.StopHere());
        ASSERT_TRUE(Asks("tut_4_turn_steering_keys"));
        Frames(70);
        ASSERT_TRUE(school->HoldKey(engine::KeyCode::A, [] { return HelpId() == "tut_4_steering_keys_learned"; }, 10.0f))
            << "a full turn on the keys never ended the step";

        // Backwards out of the drive onto the street, and east along it to the station.
        ASSERT_TRUE(Asks("tut_4_drive_to_street_for_gps_signal", 20.0f));
        school->Key(engine::KeyCode::Q);
        ASSERT_EQ(truck->gearBox.autoSelection, game::AutoGearBoxSelection::Reverse);
        // Points on the map for the back of the truck to follow: z falls from 228 to 177.5, while
        // x swings out to 120 and then drops to 90. Backing towards smaller x leaves the nose
        // pointing along +x, the way to the station.
        const std::vector<V3> outOfTheDrive = {{115, 0, 228}, {119, 0, 218}, {120, 0, 206}, {119, 0, 194},
                                               {115, 0, 186}, {108, 0, 180}, {100, 0, 178}, {90, 0, 177.5f}};
        // Both conditions are needed. The truck can be below z 182 while still turning, as near
        // the point (108, 180); forward.x above 0.9 means that it points within about 26 degrees
        // of +x.
        const auto onStreet = [this] {
            const V3 at = DrivingSchoolPlayer::Map(truck->transform()->position());
            return at.z < 182.0f && truck->transform()->forward().x > 0.9f;
        };
        ASSERT_TRUE(keys.Reverse(outOfTheDrive, onStreet, 90.0f)) << "never backed out: " << DrivingSchoolKeys::Where();
        ASSERT_TRUE(keys.StopHere());
        school->Key(engine::KeyCode::E);
        // Confirmed before driving off, as the same throttle would otherwise keep pushing the
        // truck backwards.
        ASSERT_EQ(truck->gearBox.autoSelection, game::AutoGearBoxSelection::Forward);

        // The pump and the truck are both converted to map coordinates, the same frame as the
        // fixed points above, so that they can be mixed in one route.
        const V3 pump = DrivingSchoolPlayer::Map(runner->surtidorTutorial->transform()->position());
        const V3 from = DrivingSchoolPlayer::Map(truck->transform()->position());
        // The route is built from where the truck stopped. From (90, 177.5) to a pump at (300,
        // 250) it would be (98, 177.5), (278, 177.5), (296, 183.5), (300, 193.5) and (300, 236):
        // along the street, a turn in two steps, then straight up to 14 short of the pump.
        const std::vector<V3> toThePump = {from + V3(8, 0, 0), {pump.x - 22, 0, from.z}, {pump.x - 4, 0, from.z + 6},
                                           {pump.x, 0, from.z + 16}, {pump.x, 0, pump.z - 14}};
        // This first drive ends as soon as the parking help appears, which can be well before the
        // end of the route.
        ASSERT_TRUE(keys.Drive(toThePump, 18.0f, [] { return HelpId() == "tut_4_park_to_green_cube"; }, 120.0f))
            << "the navigator never counted the station near; pump at " << pump.x << " " << pump.z << ", "
            << DrivingSchoolKeys::Where() << ", GPS " << runner->gps->statusText << " "
            << runner->gps->linealDistanceToEnd << " m";
        // Stopped short of the zone the lesson waits; in it, it goes on.
        ASSERT_TRUE(keys.Drive(toThePump, 12.0f, [this] { return truck->kmhRigidbody < 0.01f; }, 60.0f))
            << DrivingSchoolKeys::Where();
        // Three seconds standing still give the lesson time to move on by mistake, which the next
        // two checks would then show.
        Seconds(3.0f);
        EXPECT_EQ(game::InteractableZone::TruckZone(), nullptr) << "stopped short of the pump";
        EXPECT_EQ(HelpId(), "tut_4_park_to_green_cube") << "the lesson went on outside the zone";
        // The last point lies 1.0 past the pump, so the truck keeps moving until the zone reports
        // it; the condition normally ends the drive before that point is reached.
        ASSERT_TRUE(keys.Drive({{pump.x, 0, pump.z - 14}, {pump.x, 0, pump.z + 1.0f}}, 6.0f,
                               [] { return game::InteractableZone::TruckZone() != nullptr; }, 60.0f))
            << "never into the pump's zone: " << DrivingSchoolKeys::Where();
        ASSERT_TRUE(keys.StopHere());
        ASSERT_TRUE(Asks("tut_4_set_gear_to_neutral_key"));
        // Read again after braking: the truck must still be inside, and in the zone of the
        // school's own pump, not just any zone.
        EXPECT_EQ(game::InteractableZone::TruckZone(), runner->surtidorTutorial.get());
        school->Key(engine::KeyCode::N);
        ASSERT_TRUE(Asks("tut_4_turn_off_engine"));
        // The engine is switched off with the key, but the matching button is used to tell when
        // the lesson allows it.
        ASSERT_TRUE(Until([this] { return runner->IsInteractable(runner->btnEngineOff.get()); }, 5.0f));
        school->Key(engine::KeyCode::I);
        ASSERT_TRUE(Until([this] { return !truck->engine.isOn; }, 5.0f)) << "the engine key did not stop it";

        // On foot: the fuel tank.
        ASSERT_TRUE(Asks("tut_4_exit_truck"));
        ASSERT_TRUE(Until([this] { return runner->IsInteractable(runner->btnDescenderCamion.get()); }, 5.0f));
        school->Key(engine::KeyCode::F);
        game::FirstPersonController* walker = runner->fpController.get();
        ASSERT_TRUE(Until([walker] { return walker->isActive; }, 5.0f));
        ASSERT_TRUE(Asks("tut_4_walk_to_fuel_tank"));
        // The marker pointer is tested inside the condition because it may not be set yet when the
        // wait begins.
        ASSERT_TRUE(Until([this] { return runner->fuelMarker && runner->fuelMarker->arrow->gameObject()->activeSelf(); },
                          5.0f))
            << "no marker at the fuel tank";
        // Arrival means that the pump's panel is shown, so the exact spot where he stops does not
        // matter.
        ASSERT_TRUE(school->WalkToOnKeys(*walker, runner->fuelArea->transform()->position(),
                                         [this] { return runner->panelSurtidor->activeInHierarchy(); }, 60.0f))
            << "never reached the fuel tank";
        ASSERT_TRUE(Asks("tut_4_touch_gasoil_button"));
        ASSERT_TRUE(DrivingSchoolPlayer::UntilArrow("the fuel button"));
        // Pictures are taken only when asked for, so the second pass does not take this one again.
        if (shots) Shot(undrawn, "driving_school_lesson4_fuel_button.png");
        ASSERT_TRUE(school->PressWhenOpen(runner->btnNafta.get(), "the fuel button"));
        ASSERT_TRUE(Asks("tut_4_click_and_hold_fueltank"));
        engine::Transform* filler = truck->transform()->FindDeep(game::PartPointLayout::kFuelTankTrigger);
        ASSERT_TRUE(filler);
        keys.Face(*walker, filler->position());
        // The button is held on the filler until the tank reads 99 percent, not exactly 100, so
        // the end does not depend on the last step of a floating-point fill.
        ASSERT_TRUE(keys.HoldMouseOn(filler->position(), [this] { return truck->chasis.fuelPercent >= 99.0f; }, 90.0f))
            << "the held tank never filled: " << truck->chasis.fuelPercent << " %";
        ASSERT_TRUE(Asks("tut_4_touch_to_finish_charge", 20.0f));
        // A full tank alone does not finish the step: the lesson asks for the gauge to be closed
        // before it sends him on to the engine.
        ASSERT_TRUE(school->PressWhenOpen(runner->btnCloseNaftaGauge.get(), "the fuel's close button"));

        // The engine bay: oil, then coolant.
        ASSERT_TRUE(Asks("tut_4_walk_to_engine_arrow", 20.0f));
        // There can be several engine areas and the first one is used; the list was checked not to
        // be empty at the start.
        engine::Transform* bay = runner->capotArea.front()->transform();
        ASSERT_TRUE(school->WalkToOnKeys(*walker, bay->position(), [this] { return runner->panelCapot->activeInHierarchy(); },
                                         60.0f))
            << "never reached the engine bay";
        // One row for each fluid, in the order the lesson asks for them. `level` is a pointer to a
        // member of Engine, so `truck->engine.*fluid.level` reads the lubricant in the first round
        // and the refrigerant in the second, and the same steps serve both.
        const struct {
            engine::Button* choice;
            engine::Button* close;
            const char* touchId;
            const char* holdId;
            game::PointPartSelectorType point;
            float game::Engine::*level;
        } fluids[] = {{runner->btnAceite.get(), runner->btnCloseAceiteGauge.get(), "tut_4_touch_lubricant",
                       "tut_4_click_and_hold_lubricant", game::PointPartSelectorType::LubricantBoca,
                       &game::Engine::lubricantLevel},
                      {runner->btnAgua.get(), runner->btnCloseAguaGauge.get(), "tut_4_touch_refrigerant",
                       "tut_4_click_and_hold_refrigerant", game::PointPartSelectorType::RefrigerationBoca,
                       &game::Engine::refrigerantLevel}};
        for (const auto& fluid : fluids) {
            SCOPED_TRACE(fluid.touchId);
            ASSERT_TRUE(Asks(fluid.touchId));
            ASSERT_TRUE(school->PressWhenOpen(fluid.choice, fluid.touchId));
            ASSERT_TRUE(Asks(fluid.holdId));
            // Searched for only after the hold help has appeared, because ShownPoint skips points
            // that are not active.
            game::PointPartSelector* mouth = ShownPoint(*truck, fluid.point);
            ASSERT_TRUE(mouth) << "no filler point shown";
            // Unlike at the fuel tank, the view is tilted as well as turned before the mouse is
            // held on the filler.
            keys.Face(*walker, mouth->transform()->position());
            keys.Tilt(mouth->transform()->position());
            // The level is read afresh on each poll, so the mouse is released soon after this
            // fluid reaches 99 percent; after sixty seconds below that the test fails with the
            // level it got to.
            ASSERT_TRUE(keys.HoldMouseOn(mouth->transform()->position(),
                                         [&] { return truck->engine.*fluid.level >= 99.0f; }, 60.0f))
                << "the held filler never filled: " << truck->engine.*fluid.level << " %";
            ASSERT_TRUE(Asks("tut_4_touch_to_finish_charge", 20.0f));
            ASSERT_TRUE(school->PressWhenOpen(fluid.close, "the close button"));
        }

        // Back in by the door.
        ASSERT_TRUE(Asks("tut_4_enter_truck", 10.0f));
        engine::Component* enter = runner->btnSubirCamion.get();
        // A key press may not get him in at once, so the walk and the press are repeated up to
        // four times, with ten frames each time for the change to show. The loop ends early when
        // the walker is switched off.
        for (int attempt = 0; attempt < 4 && walker->isActive; ++attempt) {
            ASSERT_TRUE(school->WalkToOnKeys(*walker, runner->doorArea->transform()->position(),
                                             [enter] { return enter->gameObject()->activeInHierarchy(); }, 60.0f))
                << "never reached the door";
            school->Key(engine::KeyCode::F);
            Frames(10);
        }
        ASSERT_FALSE(walker->isActive) << "the walk key never got him back in";
        ASSERT_TRUE(Asks("tut_4_finish"));
    }

};

TEST_F(DrivingSchoolLessonFour, IsDrivenToThePumpAndRefilledOnTheKeysAndPaysItsExperienceOnce) {
    game::PlayerProfile& profile = *player->profile;
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = true;  // lesson 4 opens after them
    const int xp = profile.xp;
    profile.money = 5000;  // the lent truck's fuel is the school's: none of it is his to pay
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(4, [this] { return InTheLesson(); })) << SceneName();
    EXPECT_EQ(school->asked, "Do you want to start lesson 4?");
    ASSERT_NO_FATAL_FAILURE(PlayLessonFour(undrawn, true));
    ASSERT_TRUE(BackInTheMenu(30.0f));

    EXPECT_TRUE(profile.isLesson4OK);
    // The gain is measured from the experience he had before the lesson, so the starting value of
    // the profile does not matter.
    EXPECT_EQ(profile.xp, xp + 450);
    EXPECT_EQ(profile.money, 5000) << "the school's fuel is free";
    // A missing key also reads as 0, so this holds whether the menu cleared the flag or deleted
    // it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("comingFromTutorial_4", 0), 0) << "read by the menu and reset";
    ASSERT_TRUE(Box() && Box()->IsShown()) << "the lesson's box";
    EXPECT_NE(Box()->lastText.find("450 XP"), std::string::npos) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob) << "the player's job is untouched";

    while (Box()->IsShown()) school->Press(Box()->Buttons().front());

    // Passed again: the lesson plays, but pays nothing and shows no box.
    auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
    // The menu may have come back with the licences panel still open, and then it is not opened a
    // second time.
    if (!licences || !licences->IsOpen()) OpenLicences();
    ASSERT_TRUE(school->TakeLesson(4, [this] { return InTheLesson(); }));
    ASSERT_NO_FATAL_FAILURE(PlayLessonFour(undrawn, false));
    ASSERT_TRUE(BackInTheMenu(30.0f));
    // Compared with the value from before the first pass: paying again would make the gain 900.
    EXPECT_EQ(profile.xp, xp + 450) << "a lesson pays once";
    EXPECT_FALSE(Box() && Box()->IsShown()) << Box()->lastText;
    EXPECT_EQ(engine::ToJsonString(*profile.currentJob), realJob);
}

// The navigator's gas-station step as the player reads it, in English and German: on the desktop it
// asks for a click, by touch for a touch, and it names the button by the label the button shows.
TEST_F(DrivingSchoolLessonFour, TheGasStationStepNamesTheButtonByItsLabelAndTheWayToPressIt) {
    game::PlayerProfile& profile = *player->profile;
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = true;
    // `shownId` is the id really on screen, `verb` must be in the text and `notVerb` must not.
    // `asked` is null where the start question is not checked.
    const struct {
        game::Languages language;
        bool touch;
        const char *shownId, *verb, *notVerb, *asked, *shot;
    } rows[] = {
        {game::Languages::English, false, "tut_4_click_fuel_button", "Click", "Touch", "Do you want to start lesson 4?",
         "driving_school_lesson4_gas_station_button.png"},
        {game::Languages::German, false, "tut_4_click_fuel_button", "Klicke", "Tippe", "Möchtest du Lektion 4 starten?",
         "driving_school_lesson4_gas_station_button_de.png"},
        {game::Languages::English, true, "tut_4_press_gas_station_button", "Touch", "Click", nullptr,
         "driving_school_lesson4_gas_station_button_touch.png"},
        {game::Languages::German, true, "tut_4_press_gas_station_button", "Tippe", "Klicke", nullptr,
         "driving_school_lesson4_gas_station_button_touch_de.png"},
    };
    // The rows' order matters: touch controls, once chosen, are not switched back in this loop, so
    // the desktop rows have to come before the touch rows.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shot);
        if (row.touch) DrivingSchoolPlayer::ChooseTouchControls();
        game::Traductor::Instance()->SetLanguage(row.language);
        Frames(3);
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        if (!licences || !licences->IsOpen()) OpenLicences();
        std::optional<Undrawn> undrawn(std::in_place);
        // The lesson is taken again for each row, after the language and the controls are set, so
        // that its texts are made for that combination.
        ASSERT_TRUE(school->TakeLesson(4, [this] { return InTheLesson(); }));
        if (row.asked) EXPECT_EQ(school->asked, row.asked);
        ASSERT_NO_FATAL_FAILURE(EngineOn());
        ASSERT_TRUE(Asks("tut_4_touch_gps"));
        ASSERT_TRUE(school->PressWhenOpen(runner->btnGPS.get(), "the GPS view button"));
        ASSERT_TRUE(Asks("tut_4_press_gas_station_button"));
        // Asks accepts the step under its touch id in both modes; this tells which variant was
        // really put on screen.
        EXPECT_EQ(HelpId(), row.shownId);
        const std::string help = DrivingSchoolPlayer::Help();
        auto* label = runner->btnToGasStation->GetComponentInChildren<engine::Text>(true);
        // The label must not be empty: searching for an empty string succeeds in any text, and the
        // next check would then prove nothing.
        ASSERT_TRUE(label && !label->text().empty());
        EXPECT_NE(help.find(label->text()), std::string::npos) << help << " names no \"" << label->text() << "\"";
        EXPECT_NE(help.find(row.verb), std::string::npos) << help;
        // The opposite verb must be missing too, so a text that mentions both ways of pressing
        // fails. The search is case-sensitive.
        EXPECT_EQ(help.find(row.notVerb), std::string::npos) << help;
        ASSERT_TRUE(Until([this] { return runner->arrowGPSToGasStation->gameObject()->activeInHierarchy(); }, 3.0f));
        Shot(undrawn, row.shot);
        // The lesson is left at the gas-station step by loading the menu, from where the next row
        // can take it again.
        engine::SceneManager::LoadScene("Menu");
        ASSERT_TRUE(BackInTheMenu(30.0f));
    }
}

// Where touch is chosen the lesson speaks of the on-screen controls and points at them: the gear
// selector's D, then the throttle pedal, shown fully opaque while it is asked for.
TEST_F(DrivingSchoolLessonFour, ByTouchTheArrowsPointAtTheGearSelectorAndTheThrottlePedal) {
    // Chosen before the lesson is taken, so that its helps and arrows are set up for touch from
    // the first step.
    DrivingSchoolPlayer::ChooseTouchControls();
    game::PlayerProfile& profile = *player->profile;
    profile.isLesson1OK = profile.isLesson2OK = profile.isLesson3OK = true;
    OpenLicences();
    std::optional<Undrawn> undrawn(std::in_place);
    ASSERT_TRUE(school->TakeLesson(4, [this] { return InTheLesson(); }));
    ASSERT_NO_FATAL_FAILURE(EngineOn());
    // The three navigator steps in their order. The view button appears twice because it both
    // opens the navigator's view and returns to the normal one.
    for (const auto& [help, button] : {std::pair{"tut_4_touch_gps", runner->btnGPS.get()},
                                       std::pair{"tut_4_press_gas_station_button", runner->btnToGasStation.get()},
                                       std::pair{"tut_4_touch_gps_screen_to_normal_view", runner->btnGPS.get()}}) {
        ASSERT_TRUE(Asks(help));
        ASSERT_TRUE(school->PressWhenOpen(button, help));
    }
    // True when the arrow is visible and its centre is less than 260 from the control's centre.
    // Offsets of 150 and 200 give 250 and pass; 200 and 200 give about 283 and fail. It is polled
    // with Until, as the arrow may take a moment to arrive.
    const auto arrowNear = [this](engine::Component* control) {
        const engine::Vector2 a = DrivingSchoolPlayer::CentreOf(runner->arrow.get());
        const engine::Vector2 c = DrivingSchoolPlayer::CentreOf(control);
        return runner->arrow->gameObject()->activeInHierarchy() && std::hypot(a.x - c.x, a.y - c.y) < 260.0f;
    };
    ASSERT_TRUE(Asks("tut_4_switch_gears_to_direct_mode"));
    ASSERT_TRUE(Until([&] { return arrowNear(runner->btnAutoGearboxD.get()); }, 3.0f)) << "no arrow at the D";
    school->Tap(runner->btnAutoGearboxD.get());
    // The tap is judged by the gearbox and not by the button's look, and the selection has three
    // seconds to change.
    ASSERT_TRUE(Until([this] { return truck->gearBox.autoSelection == game::AutoGearBoxSelection::Forward; }, 3.0f));
    ASSERT_TRUE(Asks("tut_4_press_accelerator_pedal"));
    ASSERT_TRUE(Until([&] { return arrowNear(runner->btnThrottle.get()); }, 3.0f)) << "no arrow at the throttle";
    ASSERT_TRUE(runner->throttleImage);
    // Read while the accelerator help is still being asked for, since that is when the pedal has
    // to be fully opaque.
    EXPECT_FLOAT_EQ(runner->throttleImage->color().a, 1.0f) << "the asked-for pedal in its full colour";
    Shot(undrawn, "driving_school_lesson4_throttle_pedal_touch.png");
}
