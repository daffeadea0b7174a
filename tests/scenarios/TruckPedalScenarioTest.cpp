// A controller's triggers are pedals, not switches: half a pull gives about half of what a full
// pull gives, in every gearbox mode, on a catalogue truck driven through the level's input channels.

#include <cmath>
#include <string>

#include "PlayerControlsFixture.h"

using engine::KeyCode;
using game::GearboxMode;

namespace {

constexpr const char* kTractor = "Kordane_K420";

class TriggerPedals : public PlayerControls, public ::testing::WithParamInterface<GearboxMode> {
  protected:
    // From standstill in first gear with the throttle trigger fully pulled, until the truck rolls
    // with the clutch in and nothing shifting; true when it gets there.
    bool RollInFirst() {
        if (!Board(kTractor, GetParam()) || !StartEngineByKey()) return false;
        switch (GetParam()) {
            case GearboxMode::Auto:
                Tap(KeyCode::E);
                break;
            case GearboxMode::Secuential:
                Tap(KeyCode::E);
                Seconds(1.0f);
                break;
            case GearboxMode::H:
                Hold(KeyCode::LeftShift, true);
                Seconds(0.3f);
                Hold(KeyCode::Alpha1, true);
                break;
        }
        Throttle(Pedals::Triggers, 1.0f);
        if (GetParam() == GearboxMode::H) {
            Seconds(0.3f);
            Hold(KeyCode::LeftShift, false);
        }
        return RunUntil(
            [this] {
                return Speed() > 3.0f && Assist().clutch == 0.0f && !Assist().isGearboxBusy &&
                       vehicle->gearBox.currentGlobalGear == 1;
            },
            20.0f);
    }

    // From first gear straight up to third, as a player of the manual boxes does.
    void ShiftToThird() {
        if (GetParam() == GearboxMode::Secuential) {
            Tap(KeyCode::E);
            RunUntil([this] { return !Assist().isGearboxBusy && vehicle->gearBox.currentGlobalGear == 2; },
                     3.0f);
            Tap(KeyCode::E);
        } else {
            Hold(KeyCode::LeftShift, true);
            Hold(KeyCode::Alpha1, false);
            Seconds(0.3f);
            Hold(KeyCode::Alpha3, true);
            Seconds(0.2f);
            Hold(KeyCode::LeftShift, false);
        }
        RunUntil([this] { return !Assist().isGearboxBusy && vehicle->gearBox.currentGlobalGear == 3; }, 3.0f);
    }

    // m/s² with the throttle trigger at `pull`, from the moment the truck rolls in first with the
    // clutch in; the engine runs on the pull as it stands.
    float AccelerationAt(float pull) {
        if (!RollInFirst()) {
            ADD_FAILURE() << "never rolled in first";
            return 0.0f;
        }
        // A light pull while the driveline settles and any shift is done. The low gears are short:
        // the manual boxes go up to third, where the engine has room to rev while measured.
        Throttle(Pedals::Triggers, 0.3f);
        if (GetParam() == GearboxMode::Auto) {
            Seconds(4.0f);
        } else {
            ShiftToThird();
            Seconds(0.3f);
        }
        if (!RunUntil([this] { return !Assist().isGearboxBusy && Assist().clutch == 0.0f; }, 5.0f))
            ADD_FAILURE() << "still shifting";
        Throttle(Pedals::Triggers, pull);
        Seconds(0.2f);
        // A full pull makes the automatic box kick down first; measured in the gear it then holds.
        RunUntil([this] { return !Assist().isGearboxBusy && Assist().clutch == 0.0f; }, 5.0f);
        const int gear = vehicle->gearBox.currentGlobalGear;
        EXPECT_NEAR(vehicle->engine.throttle, pull, 0.02f) << "the engine runs on the pull";
        const float before = vehicle->kmhRigidbody;
        Seconds(0.3f);
        EXPECT_EQ(vehicle->gearBox.currentGlobalGear, gear) << "shifted while measured";
        EXPECT_EQ(channels->throttleType, game::InputType::Analog);
        return (vehicle->kmhRigidbody - before) / 3.6f / 0.3f;
    }

    // m/s² of slowing over a quarter of a second with the brake trigger at `pull`, rolling at the top
    // of first gear with the clutch out of play.
    float DecelerationAt(float pull) {
        if (!RollInFirst() ||
            !RunUntil([this] { return vehicle->engine.engineRPM > vehicle->engine.specs->RPMMax * 0.9f; },
                      20.0f)) {
            ADD_FAILURE() << "never reached the top of first gear";
            return 0.0f;
        }
        Throttle(Pedals::Triggers, 0.0f);
        Brake(Pedals::Triggers, pull);
        Frames(3);
        const float before = vehicle->kmhRigidbody;
        Seconds(0.24f);
        EXPECT_GT(vehicle->kmhRigidbody, 2.0f) << "measured while rolling";
        EXPECT_EQ(channels->brakeType, game::InputType::Analog);
        return (before - vehicle->kmhRigidbody) / 3.6f / 0.24f;
    }
};

std::string ModeName(const ::testing::TestParamInfo<GearboxMode>& info) {
    return info.param == GearboxMode::Auto         ? "Automatic"
           : info.param == GearboxMode::Secuential ? "Sequential"
                                                   : "Manual";
}

}  // namespace

TEST_P(TriggerPedals, HalfAPullOfTheThrottleGivesAboutHalfTheAcceleration) {
    // Past 0.95 the automatic box takes the pedal as a kick-down and changes gear: its full pull is
    // the deepest one that keeps the gear.
    const float fullPull = GetParam() == GearboxMode::Auto ? 0.9f : 1.0f;
    const float full = AccelerationAt(fullPull);
    const float half = AccelerationAt(fullPull * 0.5f);
    ASSERT_GT(full, 0.2f);
    EXPECT_GT(half, 0.05f) << "a half-pulled trigger drives";
    EXPECT_NEAR(half / full, 0.5f, 0.15f) << half << " against " << full << " m/s2";
}

TEST_P(TriggerPedals, HalfAPullOfTheBrakeGivesAboutHalfTheDeceleration) {
    const float full = DecelerationAt(1.0f);
    const float half = DecelerationAt(0.5f);
    ASSERT_GT(full, 1.0f);
    EXPECT_NEAR(half / full, 0.5f, 0.15f) << half << " against " << full << " m/s2";
}

INSTANTIATE_TEST_SUITE_P(GearboxModes, TriggerPedals,
                         ::testing::Values(GearboxMode::Auto, GearboxMode::Secuential, GearboxMode::H),
                         ModeName);
