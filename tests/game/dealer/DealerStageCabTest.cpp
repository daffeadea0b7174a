// The stage truck's cab tilts forward on its hinge for the diagnosis and back: the routine's states,
// its steps, what rides with the cab and what stays on the chassis, on every truck of the catalogue.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSpecs.h"
#include "game/dealer/DealerRegistration.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/trailer/TipperHinge.h"
#include "game/truck/TruckTemplates.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

namespace {

using engine::Vector3;

// Builds stage models on top of the ground fixture. The dealer is registered before the base SetUp
// and unregistered after the base TearDown, so the registration spans everything the base fixture
// does.
class DealerStageCab : public TruckOnGround {
  protected:
    void SetUp() override {
        game::RegisterDealer();
        TruckOnGround::SetUp();
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterDealer();
    }

    // Returns null when the id is not in the catalogue, the build fails or the root has no
    // VehicleConcessionary, so callers assert on the result before using it.
    game::VehicleConcessionary* Stage(const std::string& id) {
        const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>(id);
        if (!specs) return nullptr;
        engine::GameObject* root = game::TruckTemplates::BuildTruck(*specs, game::ModelUse::Stage);
        return root ? root->GetComponent<game::VehicleConcessionary>() : nullptr;
    }
    // Where a named piece of the truck stands in the truck's own space.
    static Vector3 At(game::VehicleConcessionary& truck, const std::string& name) {
        engine::Transform* piece = truck.transform()->FindDeep(name);
        EXPECT_NE(piece, nullptr) << name;
        // Positions are relative to the truck, so movement of the whole truck on the ground does
        // not count as movement of a piece. A piece that is not found fails the expectation above
        // and yields zero, which lets the test carry on without dereferencing null.
        return piece ? truck.transform()->InverseTransformPoint(piece->position()) : Vector3::zero();
    }
    // Accepts either end, so the same stepping serves opening and closing; callers check which end
    // was reached.
    static bool Done(const game::VehicleConcessionary& truck) {
        return truck.hoodToOpen.status == game::HoodStatus::Open ||
               truck.hoodToOpen.status == game::HoodStatus::Closed;
    }
    // Steps until the cab stands still, checking that no step turns it further than `rotSpeed`.
    static int StepUntilDone(game::VehicleConcessionary& truck, int most = 400) {
        // The check follows the spring's target, which the routine moves step by step, and not the
        // hinge's angle, which takes up the last target only a frame later.
        const game::TipperHinge* hinge = truck.hoodToOpen.joint.get();
        float last = hinge->spring().targetPosition;
        int steps = 0;
        // The limit ends the loop for a cab that never arrives, and the caller's status check then
        // fails.
        for (; steps < most && !Done(truck); ++steps) {
            Frames(1);
            const float now = hinge->spring().targetPosition;
            EXPECT_LE(std::fabs(now - last), truck.hoodToOpen.rotSpeed + 1e-4f) << "step " << steps;
            last = now;
        }
        Frames(1);  // the hinge takes the last target
        // The settling frame is not counted, so the result can be compared with the angle divided
        // by rotSpeed.
        return steps;
    }
};

// What rides with the cab, and what stays on the chassis as it tilts.
const char* const kRiders[] = {"Cabin", "Windshield", "MirrorLeft", "MirrorRight", "LightRoof", "Sunshield", "Capot",
                               "HoodBay"};
const char* const kStayers[] = {"Chasis", "FuelTankL", "Exhaust", "GuardaBarros", "EngineSP"};

}  // namespace

TEST_F(DealerStageCab, TheCabTiltsForwardOnItsHingeThroughItsStatesAndBackOnEveryTruck) {
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>()) {
        SCOPED_TRACE(specs->name());
        // Each truck of the catalogue starts on a freshly reset ground.
        ResetGround();
        game::VehicleConcessionary* truck = Stage(specs->name());
        ASSERT_NE(truck, nullptr);
        game::HoodToOpen& cab = truck->hoodToOpen;
        ASSERT_EQ(cab.type, game::HoodType::Cabin) << "every truck of the catalogue is a cab-over";
        ASSERT_NE(cab.joint.get(), nullptr);
        EXPECT_GE(cab.openAngle, 50.0f);
        EXPECT_LE(cab.openAngle, 60.0f);
        Frames(2);
        std::vector<Vector3> riders, stayers;
        // Reference positions of the closed cab, kept in the order of the name lists because the
        // loops below pair them by index.
        for (const char* name : kRiders) riders.push_back(At(*truck, name));
        for (const char* name : kStayers) stayers.push_back(At(*truck, name));
        const Vector3 roof = At(*truck, "Sunshield");

        truck->OpenHood();
        EXPECT_EQ(cab.status, game::HoodStatus::Opening);
        const int opening = StepUntilDone(*truck);
        EXPECT_EQ(cab.status, game::HoodStatus::Open);
        EXPECT_NEAR(cab.joint->angle(), cab.openAngle, 0.05f);
        EXPECT_NEAR(truck->targetHoodLerpAngle, cab.openAngle, 0.05f);
        // A lower bound on the steps: an openAngle of 55 at a rotSpeed of 0.5 would need at least
        // 110.
        EXPECT_GE(opening, static_cast<int>(cab.openAngle / cab.rotSpeed)) << "no faster than rotSpeed a step";
        // The roof swings forward and down over the front of the truck.
        const Vector3 tilted = At(*truck, "Sunshield");
        // In the truck's own space z points forward and y up.
        EXPECT_GT(tilted.z, roof.z + 1.5f);
        EXPECT_LT(tilted.y, roof.y - 0.8f);
        for (size_t i = 0; i < std::size(kRiders); ++i)
            EXPECT_GT(Vector3::Distance(At(*truck, kRiders[i]), riders[i]), 0.1f) << kRiders[i] << " rides with the cab";
        for (size_t i = 0; i < std::size(kStayers); ++i)
            EXPECT_LT(Vector3::Distance(At(*truck, kStayers[i]), stayers[i]), 1e-3f) << kStayers[i] << " stays";

        // Opening an open cab leaves it where it is.
        truck->OpenHood();
        Frames(3);
        EXPECT_EQ(cab.status, game::HoodStatus::Open);
        EXPECT_NEAR(cab.joint->angle(), cab.openAngle, 0.05f);

        truck->CloseHood();
        EXPECT_EQ(cab.status, game::HoodStatus::Closing);
        StepUntilDone(*truck);
        EXPECT_EQ(cab.status, game::HoodStatus::Closed);
        EXPECT_NEAR(cab.joint->angle(), cab.closedAngle, 0.05f);
        // The hinge may rest 0.05 degrees off its closed angle, which moves a piece 2 units away
        // from it by about 0.0017, hence a wider tolerance than for the pieces that stay.
        for (size_t i = 0; i < std::size(kRiders); ++i)
            EXPECT_LT(Vector3::Distance(At(*truck, kRiders[i]), riders[i]), 2e-3f) << kRiders[i] << " is back";
    }
}

TEST_F(DealerStageCab, ARequestOnTheWayTurnsTheCabBackFromWhereItStands) {
    game::VehicleConcessionary* truck = Stage("Kordane_K420");
    ASSERT_NE(truck, nullptr);
    game::HoodToOpen& cab = truck->hoodToOpen;
    truck->OpenHood();
    Frames(30);
    // The rest of the test needs a cab still on its way, at least 5 degrees from both ends, so
    // that a jump to either end would show.
    ASSERT_EQ(cab.status, game::HoodStatus::Opening);
    const float halfway = cab.joint->spring().targetPosition;
    EXPECT_GT(halfway, cab.closedAngle + 5.0f);
    EXPECT_LT(halfway, cab.openAngle - 5.0f);
    // The new request takes its first step at once, from where the cab stood.
    truck->CloseHood();
    EXPECT_EQ(cab.status, game::HoodStatus::Closing);
    const float back = cab.joint->spring().targetPosition;
    EXPECT_LT(back, halfway) << "closing from where it stood";
    // No frame has run since the request, so the target may have moved by one step at most.
    EXPECT_GE(back, halfway - cab.rotSpeed - 1e-4f);
    truck->OpenHood();
    EXPECT_EQ(cab.status, game::HoodStatus::Opening);
    // Reopening also steps within the call, so the target is already past where closing had left
    // it.
    EXPECT_GT(cab.joint->spring().targetPosition, back);
    StepUntilDone(*truck);
    EXPECT_EQ(cab.status, game::HoodStatus::Open);
}

TEST_F(DealerStageCab, ACabWithoutItsHingeSaysSoAndStaysAsItIs) {
    game::VehicleConcessionary* truck = Stage("Kordane_K420");
    ASSERT_NE(truck, nullptr);
    const Vector3 roof = At(*truck, "Sunshield");
    // The hinge is taken away after the build, while the cab is still closed.
    truck->hoodToOpen.joint = nullptr;
    // The capture has to exist before OpenHood, which writes the message.
    engine::LogCapture capture;
    truck->OpenHood();
    Frames(5);
    // Exactly one message after five frames: the request is refused once and not retried on each
    // frame.
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Este vehiculo no tiene cabina Asignada."), 1);
    EXPECT_EQ(truck->hoodToOpen.status, game::HoodStatus::Closed);
    EXPECT_LT(Vector3::Distance(At(*truck, "Sunshield"), roof), 1e-3f) << "nothing moves";
}
