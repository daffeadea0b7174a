// Every truck of the catalogue braked firmly from 60 km/h on the test ground, with its anti-lock
// brakes and the automatic gearbox: the driven wheels keep turning with the road, no gear is chosen
// that the road speed would drive past the engine's limit, and after the stop the truck pulls away.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/WheelCollider.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSpecs.h"
#include "tests/scenarios/TruckScenarioFixture.h"

namespace {

constexpr float kPedal = 0.8f;
constexpr float kFromKmh = 60.0f;
constexpr float kLockedFor = 0.5f;  // s the driven wheels may lag the road by half while it rolls

}  // namespace

TEST_F(TruckScenario, EveryTruckBrakesFromSixtyWithoutLockingAndStopsInAStartingGear) {
    std::vector<std::string> names;
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>())
        names.push_back(specs->name());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ResetGround();
        ASSERT_TRUE(Spawn(name));
        vehicle->brake.hasABS = true;
        ASSERT_TRUE(StartEngine());
        SelectForward();
        ASSERT_TRUE(AccelerateTo(kFromKmh));

        const game::Engine& engine = vehicle->engine;
        const float limit = static_cast<float>(engine.specs->RPMMax);
        const float radius = vehicle->chasis.frontWheelRadius;
        input->held.brakeInput = kPedal;
        float lagging = 0.0f;
        float longestLag = 0.0f;
        // What the road speed asks of the engine in a gear shifted down to while braking.
        float worstEngineRPM = 0.0f;
        const int startGear = vehicle->gearBox.currentGlobalGear;
        RunUntil(
            [&] {
                // The driven wheels against the undriven front axle, which rolls with the road.
                float driven = 0.0f;
                int drivenAxles = 0;
                for (const game::Axle& axle : vehicle->chasis.axles) {
                    if (!axle.hasTraction) continue;
                    driven += 0.5f * (std::fabs(axle.leftWheel.wc->rpm()) + std::fabs(axle.rightWheel.wc->rpm()));
                    ++drivenAxles;
                }
                const game::Axle& front = vehicle->chasis.axles.front();
                const float road = 0.5f * (std::fabs(front.leftWheel.wc->rpm()) + std::fabs(front.rightWheel.wc->rpm()));
                const bool lags = drivenAxles > 0 && Speed() > 8.0f && driven / drivenAxles < 0.5f * road;
                lagging = lags ? lagging + kDt : 0.0f;
                longestLag = std::max(longestLag, lagging);
                const float roadWheelRPM = Speed() / (2.0f * radius * 3.14159265f * 0.06f);
                const int gear = vehicle->gearBox.currentGlobalGear;
                if (gear > 0 && gear < startGear && Speed() > 5.0f) {
                    const int asked = engine.GetPredictedRPM(roadWheelRPM, vehicle->differential.Ratio(),
                                                             vehicle->gearBox.currentRatio);
                    worstEngineRPM = std::max(worstEngineRPM, static_cast<float>(asked));
                }
                return vehicle->rb->velocity().magnitude() < 0.05f;
            },
            30.0f);
        EXPECT_LT(Speed(), 1.0f) << "the truck stopped";
        EXPECT_LT(longestLag, kLockedFor) << "the driven wheels stayed locked";
        // A shift down under the engine brake may rev past the limit a little, never far.
        EXPECT_LE(worstEngineRPM, 1.25f * limit) << "a gear too low for the road's speed was chosen";
        Seconds(2.0f);
        const game::GearBox& box = vehicle->gearBox;
        EXPECT_TRUE(box.isInDeathPoint || box.currentGlobalGear <= 2)
            << "stands in gear " << box.currentGlobalGear;
        EXPECT_LT(engine.RPM(), 0.8f * limit) << "the engine is not held at its limit";

        // And pulls away again.
        input->held.brakeInput = 0.0f;
        EXPECT_TRUE(AccelerateTo(15.0f, 30.0f)) << "pulls away after the stop, at " << Speed() << " km/h";
    }
}
