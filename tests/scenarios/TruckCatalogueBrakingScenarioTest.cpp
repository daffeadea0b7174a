// Every truck of the catalogue braked firmly from 60 km/h on the test ground, with its anti-lock
// brakes and the automatic gearbox: no driven wheel stays locked, and the truck stands in a gear it
// can pull away in, which it then does.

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
constexpr float kLockedFor = 0.5f;  // s a driven wheel may stand still while the truck rolls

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

        input->held.brakeInput = kPedal;
        float longestLock = 0.0f;
        std::vector<float> locked(2 * vehicle->chasis.axles.size(), 0.0f);
        RunUntil(
            [&] {
                for (size_t i = 0; i < vehicle->chasis.axles.size(); ++i) {
                    const game::Axle& axle = vehicle->chasis.axles[i];
                    if (!axle.hasTraction) continue;
                    int w = 0;
                    for (const game::Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
                        float& time = locked[2 * i + w++];
                        const bool still = wheel->wc && std::abs(wheel->wc->rpm()) < 1.0f;
                        time = still && Speed() > 8.0f ? time + kDt : 0.0f;
                        longestLock = std::max(longestLock, time);
                    }
                }
                return vehicle->rb->velocity().magnitude() < 0.05f;
            },
            30.0f);
        EXPECT_LT(Speed(), 1.0f) << "the truck stopped";
        EXPECT_LT(longestLock, kLockedFor) << "a driven wheel stayed locked";
        Seconds(2.0f);
        const game::GearBox& box = vehicle->gearBox;
        EXPECT_TRUE(box.isInDeathPoint || box.currentGlobalGear <= 2)
            << "stands in gear " << box.currentGlobalGear;
        EXPECT_LT(vehicle->engine.RPM(), 0.8f * static_cast<float>(vehicle->engine.specs->RPMMax))
            << "the engine is not held at its limit";

        // And pulls away again.
        input->held.brakeInput = 0.0f;
        EXPECT_TRUE(AccelerateTo(15.0f, 30.0f)) << "pulls away after the stop, at " << Speed() << " km/h";
    }
}
