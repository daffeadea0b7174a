// Trucks of the catalogue loaded to their limit in a tight turn: too fast they lift their inner
// wheels and can tip; at a sensible speed they go round on all their wheels. Empty, parked and in
// ordinary driving they stay on their wheels.

#include <algorithm>
#include <cmath>

#include "TruckScenarioFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"

namespace {

constexpr const char* kHeavy = "Halvorn_Ridgeback_750";
constexpr const char* kTipper = "Tessaro_Cava_380";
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

// Loaded to the limit: the 8x4 with its heaviest trailer on the fifth wheel, the rigid tipper with
// its own bed full.
TEST_F(TightTurn, LoadedTrucksLiftTheirInnerWheelsAt60AndGoRoundAt30) {
    struct Case {
        const char* truck;
        bool ownCargo;   // the truck's bed, not a trailer, carries the load
        float maxLiftG;  // the rigid tipper keeps two fifths of its weight low in its own body
    };
    for (const Case& c : {Case{kHeavy, false, 0.65f}, Case{kTipper, true, 0.75f}}) {
        SCOPED_TRACE(c.truck);
        for (float kmh : {60.0f, 30.0f}) {
            SCOPED_TRACE(kmh);
            ResetGround();
            ASSERT_NE(Spawn(c.truck), nullptr);
            if (c.ownCargo) {
                vehicle->LoadVehicle(true, vehicle->specs->loadMax);
                Seconds(2.0f);
            } else {
                LoadToTheLimit();
            }
            ASSERT_TRUE(StartEngine());
            SelectForward();
            const TurnResult turn = Turn(kmh, kmh > 45.0f ? 8.0f : 12.0f);
            if (kmh > 45.0f) {
                EXPECT_TRUE(turn.innerAirborne > 0.2f || turn.peakRoll > 45.0f)
                    << "peak " << turn.peakLateralG << " g, roll " << turn.peakRoll << " degrees";
                EXPECT_GT(turn.liftLateralG, 0.3f);
                EXPECT_LT(turn.liftLateralG, c.maxLiftG);
            } else {
                EXPECT_TRUE(turn.allWheelsDown)
                    << "peak " << turn.peakLateralG << " g, roll " << turn.peakRoll;
                EXPECT_GT(turn.peakLateralG, 0.15f);
                EXPECT_LT(turn.peakRoll, 8.0f);
            }
        }
    }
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
