// The developer probes on a catalogue truck: the brake-distance measure from a press at
// 40 km/h or more to the stop, the rear suspension's load print, the wheel-speed probe and the
// wheel model viewer's forced levels of detail.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LODGroup.h"
#include "game/truck/DebugWCRPM.h"
#include "game/truck/ProbadorRuedaLOD.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using engine::LogCapture;

namespace {

// Log readers for the probe tests. A probe reports only by logging, so each test captures the log,
// drives the truck and then counts or parses the lines.
class Probes : public TruckOnGround {
  protected:
    int Lines(const engine::LogCapture& log, std::string_view text) const {
        return log.Count(engine::LogLevel::Info, text);
    }
    // Searches the captured lines in order, whatever their level, and gives an empty string when
    // none matches, so a caller checks for that before parsing.
    std::string FirstLine(const engine::LogCapture& log, std::string_view text) const {
        for (const auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return line.text;
        return {};
    }
};

}  // namespace

TEST_F(Probes, TheBrakeProbeMeasuresFromThePressAtFortyToTheStop) {
    LogCapture log;
    ASSERT_NE(Spawn("Kordane_K420", 0.0f, 0.0f), nullptr);
    vehicle->vehicleTest.testingBrakes = true;
    // The flag has to be set first. No frame runs before the next check, so the call itself must
    // log the start.
    vehicle->StartVehicleTest();
    EXPECT_EQ(Lines(log, "Testing Brakes"), 1);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    // A brake below 40 km/h is not measured.
    ASSERT_TRUE(AccelerateTo(20.0f));
    // If this press were measured, its line would come first in the log and FirstLine would return
    // it instead of the one from 45 km/h.
    input->held.brakeInput = 1.0f;
    Seconds(1.0f);
    input->held.brakeInput = 0.0f;
    ASSERT_TRUE(AccelerateTo(45.0f, 40.0f));
    input->held.throttleInput = 0.0f;
    // Taken before the brake goes on, with no frame between. The truck faces +z, so the difference
    // in z is the braking distance.
    const float from = Position().z;
    input->held.brakeInput = 1.0f;
    ASSERT_TRUE(RunUntil([this] { return Speed() <= 0.1f; }, 20.0f));
    Frames(2);
    const std::string line = FirstLine(log, "Brake Dist: ");
    ASSERT_FALSE(line.empty());
    // The 12 skips the length of "Brake Dist: ", and strtof stops at the first character that is
    // not part of the number.
    const float reported = std::strtof(line.c_str() + line.find("Brake Dist: ") + 12, nullptr);
    // 45 km/h is 12.5 m/s, or 0.25 m a frame, so 1.5 m allows about six frames of difference
    // between the probe's start and stop and the test's.
    EXPECT_NEAR(reported, Position().z - from, 1.5f) << line;
    EXPECT_GT(reported, 5.0f) << "m from 45 km/h";
    // One line from StartVehicleTest and one after the measured stop.
    EXPECT_EQ(Lines(log, "Testing Brakes"), 2) << "it starts over";
}

TEST_F(Probes, TheSuspensionProbePrintsTheRearLoadOnlyWhenAsked) {
    LogCapture log;
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(Lines(log, "Rear Axles SuspensionForce: "), 0);
    vehicle->vehicleTest.testingSuspensionForce = true;
    Seconds(2.5f);
    // Only a lower bound, so the exact interval between prints is left open.
    EXPECT_GE(Lines(log, "Rear Axles SuspensionForce: "), 2);
}

TEST_F(Probes, TheWheelProbeReadsItsColliderAndTheLodViewerForcesTheChosenLevel) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    engine::GameObject* wheelObject = vehicle->chasis.axles[0].go->transform()->GetChild(0)->gameObject();
    ASSERT_NE(wheelObject->GetComponent<engine::WheelCollider>(), nullptr);
    auto* probe = wheelObject->AddComponent<game::DebugWCRPM>();
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(20.0f));
    // Checked before the comparison below, whose tolerance is 3% of this value and would be zero
    // or negative for a wheel that stands or turns backwards.
    EXPECT_GT(probe->rpm, 0.0f);
    // Read in its own physics step, so within a step's change of the wheel's speed.
    EXPECT_NEAR(probe->rpm, wheelObject->GetComponent<engine::WheelCollider>()->rpm(), 0.03f * probe->rpm);

    engine::LogCapture log;
    // With no LODGroup to find, the viewer logs one error and leaves its reference null.
    auto* lonely = engine::GameObject::Create("ViewerWithoutModel")->AddComponent<game::ProbadorRuedaLOD>();
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No se encontró un LODGroup"), 1);
    EXPECT_EQ(lonely->lodGroup.get(), nullptr);

    engine::GameObject* viewer = engine::GameObject::Create("WheelViewer");
    // The group sits on a child, so the viewer has to look below its own object.
    engine::GameObject* model = engine::GameObject::Create("WheelModel", viewer->transform());
    auto* group = model->AddComponent<engine::LODGroup>();
    auto* lod = viewer->AddComponent<game::ProbadorRuedaLOD>();
    lod->selectedLOD = game::ProbadorRuedaLOD::LODLevel::LOD2;
    lod->rotationSpeed = engine::Vector3(0, 90, 0);
    Frames(1);
    EXPECT_EQ(group->forcedLOD(), 2);
    lod->selectedLOD = game::ProbadorRuedaLOD::LODLevel::LODSpeed;
    // Called by hand with no frame after it, so the new choice must reach the group at once.
    lod->OnValidate();
    EXPECT_EQ(group->forcedLOD(), 3);
    Frames(10);
    EXPECT_GT(std::abs(viewer->transform()->localEulerAngles().y), 1.0f) << "the model turns";
}
