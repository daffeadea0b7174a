// The heaviest truck of the catalogue, loaded to its limit, in a tight turn: too fast it lifts its
// inner wheels and can tip; at a sensible speed it goes round on all its wheels. Empty, parked and in
// ordinary driving it stays on its wheels.

#include <algorithm>
#include <cmath>

#include "TruckScenarioFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"

namespace {

constexpr const char* kHeavy = "Halvorn_Ridgeback_750";
constexpr float kPi = 3.1415927f;
constexpr float kG = 9.81f;
constexpr float kRadius = 30.0f;           // m
constexpr float kTrailerTareKg = 7000.0f;  // a three-axle semi-trailer's empty weight
constexpr float kFifthWheelShare = 0.15f;  // of the trailer's weight, carried by the truck

// What a turn did to the truck.
struct TurnResult {
    float peakLateralG = 0.0f;   // g
    float liftLateralG = 0.0f;   // at the first step with every inner wheel in the air, g
    float innerAirborne = 0.0f;  // s with every inner wheel in the air
    float peakRoll = 0.0f;       // degrees
    bool allWheelsDown = true;   // no wheel left the ground
};

class TightTurn : public TruckScenario {
  protected:
    // The fifth-wheel load of the heaviest trailer the truck pulls, loaded to its limit, kg.
    static float FullFifthWheelLoad(const game::TruckSpecs& truck) {
        float heaviest = 0.0f;
        for (const game::TrailerSpecs* trailer : game::DataCatalogue::All<game::TrailerSpecs>()) {
            const auto& types = trailer->compatibleTruckType;
            if (std::find(types.begin(), types.end(), truck.type) == types.end()) continue;
            heaviest = std::max(heaviest, static_cast<float>(trailer->loadMax));
        }
        return std::trunc(kFifthWheelShare * (kTrailerTareKg + heaviest));
    }

    // A lift axle raised clear of the road.
    static bool Lifted(const game::Axle& axle) {
        return axle.hasHydraulicLift && axle.hydraulicStatus != game::HydraulicStatus::Down;
    }

    float Roll() const {
        const engine::Vector3 up = vehicle->transform()->up();
        return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 180.0f / kPi;
    }
    // Sideways acceleration of the body over the last step, g.
    float LateralG() {
        const engine::Vector3 v = vehicle->rb->velocity();
        const engine::Vector3 dv = (v - lastVelocity_) / kDt;
        lastVelocity_ = v;
        const engine::Vector3 forward = vehicle->transform()->forward();
        const engine::Vector3 right(forward.z, 0.0f, -forward.x);
        const float a = std::fabs(dv.x * right.x + dv.z * right.z) / kG;
        smoothedG_ += (a - smoothedG_) * 0.3f;
        return smoothedG_;
    }
    engine::Vector3 lastVelocity_;
    float smoothedG_ = 0.0f;

    // From standstill up to `kmh` on the straight, then round a right-hand circle of kRadius with
    // the speed held by the throttle, for `seconds`.
    TurnResult Turn(float kmh, float seconds) {
        TurnResult result;
        const float wheelbase = -vehicle->chasis.axles.back().go->transform()->localPosition().z * 0.8f;
        if (!AccelerateTo(kmh, 120.0f)) {
            ADD_FAILURE() << "never reached " << kmh << " km/h";
            return result;
        }
        const engine::Vector3 start = Position();
        const engine::Vector3 forward = vehicle->transform()->forward();
        const engine::Vector3 right(forward.z, 0.0f, -forward.x);
        const engine::Vector3 centre = start + right * kRadius;
        input->held.throttleType = game::InputType::Analog;
        lastVelocity_ = vehicle->rb->velocity();
        smoothedG_ = 0.0f;
        const int steps = static_cast<int>(seconds / kDt);
        for (int i = 0; i < steps; ++i) {
            // On the circle: the geometric steer, corrected by the heading and the distance off it.
            engine::Vector3 fromCentre = Position() - centre;
            fromCentre.y = 0.0f;
            const float off = fromCentre.magnitude() - kRadius;  // outside when positive
            const engine::Vector3 tangent(fromCentre.z / fromCentre.magnitude(), 0.0f,
                                          -fromCentre.x / fromCentre.magnitude());
            engine::Vector3 heading = vehicle->transform()->forward();
            heading.y = 0.0f;
            const float headingError = std::atan2(heading.z * tangent.x - heading.x * tangent.z,
                                                  heading.x * tangent.x + heading.z * tangent.z);
            const float steer = std::atan(wheelbase / kRadius) + 0.8f * headingError + 0.04f * off;
            input->held.steerInput = std::clamp(steer * 180.0f / kPi / 40.0f, -1.0f, 1.0f);
            input->held.throttleInput = std::clamp(0.3f + 0.1f * (kmh - Speed()), 0.0f, 1.0f);
            engine::PlayerLoop::RunFrame(kDt);

            bool innerUp = true;
            for (const game::Axle& axle : vehicle->chasis.axles) {
                if (Lifted(axle)) continue;
                innerUp = innerUp && !axle.rightWheel.wc->isGrounded();
                result.allWheelsDown = result.allWheelsDown && axle.rightWheel.wc->isGrounded() &&
                                       axle.leftWheel.wc->isGrounded();
            }
            const float g = LateralG();
            if (innerUp) {
                if (result.innerAirborne == 0.0f) result.liftLateralG = g;
                result.innerAirborne += kDt;
            }
            result.peakLateralG = std::max(result.peakLateralG, g);
            result.peakRoll = std::max(result.peakRoll, Roll());
        }
        input->held.throttleInput = 0.0f;
        input->held.steerInput = 0.0f;
        return result;
    }

    // The truck coupled to its heaviest trailer loaded to the limit, as the fifth wheel feels it.
    void LoadToTheLimit() {
        vehicle->chasis.SetStatusWeighted(true, FullFifthWheelLoad(*vehicle->specs));
        Seconds(2.0f);
    }
};

}  // namespace

TEST_F(TightTurn, LoadedHeavyTruckLiftsItsInnerWheelsAt60AndGoesRoundAt30) {
    ASSERT_NE(Spawn(kHeavy), nullptr);
    LoadToTheLimit();
    ASSERT_TRUE(StartEngine());
    SelectForward();
    const TurnResult fast = Turn(60.0f, 8.0f);
    EXPECT_TRUE(fast.innerAirborne > 0.2f || fast.peakRoll > 45.0f)
        << "peak " << fast.peakLateralG << " g, roll " << fast.peakRoll << " degrees";
    EXPECT_GT(fast.liftLateralG, 0.3f);
    EXPECT_LT(fast.liftLateralG, 0.65f);

    ResetGround();
    ASSERT_NE(Spawn(kHeavy), nullptr);
    LoadToTheLimit();
    ASSERT_TRUE(StartEngine());
    SelectForward();
    const TurnResult slow = Turn(30.0f, 12.0f);
    EXPECT_TRUE(slow.allWheelsDown) << "peak " << slow.peakLateralG << " g, roll " << slow.peakRoll;
    EXPECT_GT(slow.peakLateralG, 0.15f);
    EXPECT_LT(slow.peakRoll, 8.0f);
}

TEST_F(TightTurn, EveryTruckStandsStillParkedAndGoesRoundATownCornerOnAllItsWheels) {
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>()) {
        SCOPED_TRACE(specs->name());
        ResetGround();
        ASSERT_NE(Spawn(specs->name()), nullptr);
        bool allDown = true;
        float roll = 0.0f;
        for (int i = 0; i < static_cast<int>(5.0f / kDt); ++i) {
            engine::PlayerLoop::RunFrame(kDt);
            for (const game::Axle& axle : vehicle->chasis.axles) {
                if (Lifted(axle)) continue;
                allDown = allDown && axle.leftWheel.wc->isGrounded() && axle.rightWheel.wc->isGrounded();
            }
            roll = std::max(roll, Roll());
        }
        EXPECT_TRUE(allDown) << "parked";
        EXPECT_LT(roll, 2.0f) << "parked";
        EXPECT_LT(Speed(), 0.1f) << "parked";

        ASSERT_TRUE(StartEngine());
        SelectForward();
        const TurnResult corner = Turn(30.0f, 12.0f);
        EXPECT_TRUE(corner.allWheelsDown) << "peak " << corner.peakLateralG << " g, roll " << corner.peakRoll;
        EXPECT_LT(corner.peakRoll, 6.0f);
    }
}
