// Every truck of the catalogue, with its own gearbox, engine and axles, backs up from standstill and
// then drives forwards again, in each gearbox mode, from the keyboard and from a controller's
// triggers: the truck moves the way the engaged gear says and a reverse start completes promptly.

#include <algorithm>
#include <string>
#include <tuple>

#include "PlayerControlsFixture.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSpecs.h"

using engine::KeyCode;
using game::GearboxMode;

namespace {

constexpr float kDistance = 20.0f;       // m backwards, then forwards
constexpr float kStartSeconds = 3.0f;    // from the throttle to the clutch in and the truck backing
constexpr float kTriggerPull = 0.7f;     // of the trigger's travel
constexpr float kWrongWayMetres = 0.3f;  // rolling the other way at most this far

struct Case {
    GearboxMode mode;
    Pedals pedals;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    const char* mode = info.param.mode == GearboxMode::Auto         ? "Automatic"
                       : info.param.mode == GearboxMode::Secuential ? "Sequential"
                                                                    : "Manual";
    return std::string(mode) + (info.param.pedals == Pedals::Keyboard ? "Keyboard" : "Triggers");
}

class ReverseThenForward : public PlayerControls, public ::testing::WithParamInterface<Case> {
  protected:
    // A part-pulled trigger pulls away too, even in the manual box where the clutch key lets the
    // clutch up in a fifth of a second.
    float Pull(Pedals pedals) const { return pedals == Pedals::Keyboard ? 1.0f : kTriggerPull; }

    // Engages the gear as a player of this gearbox mode does; the manual box needs the clutch pressed
    // first (left shift) and holds the stick position while the key is held.
    void Engage(bool reverse) {
        switch (GetParam().mode) {
            case GearboxMode::Auto:
                Tap(reverse ? KeyCode::Q : KeyCode::E);
                break;
            case GearboxMode::Secuential:
                if (reverse) {
                    Tap(KeyCode::Q);
                } else {
                    Tap(KeyCode::E);  // reverse to neutral, and at once on to first
                    Frames(5);
                    Tap(KeyCode::E);
                }
                Seconds(1.5f);
                break;
            case GearboxMode::H:
                Hold(KeyCode::LeftShift, true);
                Seconds(0.3f);
                Hold(reverse ? KeyCode::Alpha1 : KeyCode::R, false);
                Hold(reverse ? KeyCode::R : KeyCode::Alpha1, true);
                Frames(3);
                break;
        }
    }
    // Throttle on; in the manual box the clutch comes up after it.
    void PullAway() {
        Throttle(GetParam().pedals, Pull(GetParam().pedals));
        if (GetParam().mode == GearboxMode::H) {
            Seconds(0.3f);
            Hold(KeyCode::LeftShift, false);
        }
    }
    void StopTheTruck() {
        Throttle(GetParam().pedals, 0.0f);
        if (GetParam().mode == GearboxMode::H) Hold(KeyCode::LeftShift, true);
        Brake(GetParam().pedals, 1.0f);
        EXPECT_TRUE(RunUntil([this] { return std::fabs(vehicle->kmhRigidbodyWSign) < 0.5f; }, 15.0f));
        Seconds(0.5f);
        Brake(GetParam().pedals, 0.0f);
    }

    // Drives `metres` the way `sign` says (-1 backwards); false when it does not get there.
    bool DriveAlong(float sign, const engine::Vector3& from, const engine::Vector3& forward,
                    float& wrongWay) {
        return RunUntil(
            [&] {
                const float moved = Along(from, forward) * sign;
                wrongWay = std::max(wrongWay, -moved);
                return moved >= kDistance;
            },
            40.0f);
    }
};

}  // namespace

TEST_P(ReverseThenForward, EveryCatalogueTruckBacksUpThenDrivesOn) {
    const auto& trucks = game::DataCatalogue::All<game::TruckSpecs>();
    ASSERT_GE(trucks.size(), 4u);
    for (const game::TruckSpecs* specs : trucks) {
        SCOPED_TRACE(specs->name());
        ASSERT_TRUE(Board(specs->name(), GetParam().mode));
        ASSERT_TRUE(StartEngineByKey());
        const game::GearBox& box = vehicle->gearBox;
        ASSERT_LT(box.specs->reverseGearRatio, 0.0f);
        const engine::Vector3 start = Position();
        const engine::Vector3 forward = vehicle->transform()->forward();

        Engage(true);
        PullAway();
        // Under way within the start time: the clutch fully in, nothing shifting and the truck
        // backing up on its own power.
        float seconds = 0.0f;
        const bool started = RunUntil(
            [&] {
                seconds += kDt;
                return box.isInReverse && vehicle->kmhRigidbodyWSign < -1.0f && Assist().clutch == 0.0f &&
                       !Assist().isGearboxBusy;
            },
            kStartSeconds);
        EXPECT_TRUE(started) << "reverse start still going after " << seconds << " s, engine at "
                             << vehicle->engine.engineRPM << " rpm, clutch " << Assist().clutch
                             << (Assist().isGearboxBusy ? ", gearbox busy" : "") << ", at "
                             << vehicle->kmhRigidbodyWSign << " km/h, moved " << Along(start, forward)
                             << " m, " << Assist().timerShiftingToFirstGear << " s engaging, accel "
                             << Assist().acceleration;
        EXPECT_TRUE(vehicle->engine.isOn) << "stalled pulling away";
        float wrongWay = 0.0f;
        EXPECT_TRUE(DriveAlong(-1.0f, start, forward, wrongWay))
            << "moved " << Along(start, forward) << " m, engine " << (vehicle->engine.isOn ? "on" : "off")
            << " at " << vehicle->engine.engineRPM << " rpm";
        EXPECT_LT(wrongWay, kWrongWayMetres) << "rolled forwards in reverse";
        EXPECT_TRUE(box.isInReverse);
        StopTheTruck();

        const engine::Vector3 turn = Position();
        Engage(false);
        PullAway();
        wrongWay = 0.0f;
        EXPECT_TRUE(DriveAlong(1.0f, turn, forward, wrongWay)) << "moved " << Along(turn, forward) << " m";
        EXPECT_LT(wrongWay, kWrongWayMetres) << "rolled backwards in a forward gear";
        EXPECT_GT(box.currentGear, 0);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(GearboxModesAndPedals, ReverseThenForward,
                         ::testing::Values(Case{GearboxMode::Auto, Pedals::Keyboard},
                                           Case{GearboxMode::Auto, Pedals::Triggers},
                                           Case{GearboxMode::Secuential, Pedals::Keyboard},
                                           Case{GearboxMode::Secuential, Pedals::Triggers},
                                           Case{GearboxMode::H, Pedals::Keyboard},
                                           Case{GearboxMode::H, Pedals::Triggers}),
                         Name);
