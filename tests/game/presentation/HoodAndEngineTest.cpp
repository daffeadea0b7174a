// The bonnet on its hinge and the engine model that goes with the fitted engine, on a truck of the
// test ground.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/DataCatalogue.h"
#include "game/data/EngineSpecs.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/DeformableMesh.h"
#include "tests/game/presentation/LooksOnGroundFixture.h"

namespace {

// Opens and closes the bonnet of a truck on the test ground, then swaps its engine and checks that
// the model in the body follows. Bonnet moves are started by OpenHood or CloseHood and carried out
// over the following frames, so a test calls one of them, runs frames and then reads the status,
// the hinge angle and the lower edge. The engine test keeps hold of the first model to show that
// the swap releases it and leaves a single one behind.
class HoodAndEngine : public LooksOnGround {
  protected:
    engine::Transform* Hinge() const { return visuals->hoodToOpen.go.get(); }
    // The bonnet's lower edge in the truck's own space.
    engine::Vector3 LowerEdge() const {
        // The point goes through world space into the truck's, so any movement of the truck itself
        // on the ground does not count as movement of the bonnet.
        engine::Transform* capot = Hinge()->FindDeep("Capot");
        return vehicle->transform()->InverseTransformPoint(
            capot->TransformPoint(engine::Vector3(0, -0.65f, 0)));
    }
    // True at either end of the swing, and also before it has begun. A wait on it must therefore
    // start after OpenHood or CloseHood, and be followed by a check of which end was reached.
    bool Settled() const {
        return visuals->hoodStatus == game::HoodStatus::Open ||
               visuals->hoodStatus == game::HoodStatus::Closed;
    }
};

}  // namespace

TEST_F(HoodAndEngine, TheBonnetSwingsUpAndForwardOnItsHingeAndBack) {
    ASSERT_NE(Hinge(), nullptr);
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Closed);
    const engine::Vector3 closed = LowerEdge();
    visuals->OpenHood();
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Opening);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0f));
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Open);
    EXPECT_NEAR(Hinge()->localEulerAngles().x, visuals->hoodToOpen.openAngle, 0.05f);
    const engine::Vector3 open = LowerEdge();
    EXPECT_GT(open.y, closed.y + 0.5f) << "the lower edge rises";
    EXPECT_GT(open.z, closed.z + 0.5f) << "and swings out in front of the cab";

    // Opening an open bonnet leaves it where it is.
    visuals->OpenHood();
    Frames(2);
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Open);
    EXPECT_NEAR(Hinge()->localEulerAngles().x, visuals->hoodToOpen.openAngle, 0.05f);

    // Closing half way and opening again turns it back from where it is.
    visuals->CloseHood();
    Frames(10);
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Closing);
    // The bonnet is still moving, at least a degree short of open, and this angle is the mark for
    // the next step. One frame after OpenHood the hinge must be above it, which shows that the
    // swing turned round without first finishing the close.
    const float halfway = Hinge()->localEulerAngles().x;
    EXPECT_LT(halfway, visuals->hoodToOpen.openAngle - 1.0f);
    visuals->OpenHood();
    Frames(1);
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Opening);
    EXPECT_GT(Hinge()->localEulerAngles().x, halfway);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0f));
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Open);

    visuals->CloseHood();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0f));
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Closed);
    EXPECT_NEAR(LowerEdge().z, closed.z, 1e-3f);
    EXPECT_NEAR(LowerEdge().y, closed.y, 1e-3f);
}

TEST_F(HoodAndEngine, ABonnetTornOffStaysWhereItLies) {
    engine::Transform* hinge = Hinge();
    ASSERT_NE(hinge, nullptr);
    // Keeps the world pose while cutting the hinge loose from the truck. The rotation is read
    // after this, because the local value now refers to no parent.
    hinge->SetParent(nullptr, true);
    const engine::Quaternion lying = hinge->localRotation();
    engine::LogCapture capture;
    visuals->OpenHood();
    Frames(5);
    // One message for one call, although five frames have run: the refusal happens in OpenHood and
    // is not repeated by the update. The text must match the logged one exactly.
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "No se abre el capot porque se volo."), 1);
    EXPECT_EQ(visuals->hoodStatus, game::HoodStatus::Closed);
    EXPECT_TRUE(hinge->localRotation() == lying) << "nothing moves";
}

TEST_F(HoodAndEngine, AnEngineSwapBringsTheNewEnginesModelWithTheCardanAtItsGearbox) {
    // A reference, so after the swap the same name shows the new model. Whatever is needed from
    // the old one has to be saved beforehand.
    const game::EngineModel& model = visuals->engineModel;
    ASSERT_TRUE(model.isModelLoaded);
    engine::GameObject* first = model.engineGo.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Engine");
    // The Ref turns null once the object is destroyed, which the raw pointer cannot show.
    const engine::Ref<engine::GameObject> firstRef(first);
    ASSERT_NE(model.cardan.get(), nullptr);
    EXPECT_EQ(model.cardan->parent(), first->transform());
    const float firstCardanZ = vehicle->transform()->InverseTransformPoint(model.cardan->position()).z;
    // The first rotating entry has to be the fan of the fitted model. It is checked again after
    // the swap, when an entry left on the old fan would no longer match.
    EXPECT_EQ(visuals->engineRotableObjects[0].go.get(), model.fan.get());
    // The engine's wear follows the fitted model's block.
    const auto blocks = [&] {
        // Counts the engine pieces among the deformable parts and skips empty entries. A swap that
        // added the new block without dropping the old one would give 2.
        int n = 0;
        for (const auto& piece : vehicle->engine.deformableParts)
            if (piece && piece->partPreset == game::DeformablePart::Engine) ++n;
        return n;
    };
    EXPECT_EQ(blocks(), 1);

    // A 16-litre engine is longer: its gearbox, and the cardan with it, sit further back.
    const game::EngineSpecs* bigger = game::DataCatalogue::Find<game::EngineSpecs>("Engine_Halvorn_HV16_650");
    ASSERT_NE(bigger, nullptr);
    vehicle->PutEngine(bigger, vehicle->specs->engineSpawnPoint);
    Frames(3);
    EXPECT_EQ(firstRef.get(), nullptr) << "the old model is released";
    engine::GameObject* second = model.engineGo.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);  // compared, never read
    EXPECT_EQ(second->name(), "Engine");
    ASSERT_NE(model.cardanSP.get(), nullptr);
    EXPECT_EQ(model.cardan->parent(), second->transform());
    EXPECT_TRUE(model.cardan->localPosition().Equals(model.cardanSP->localPosition()));
    const float secondCardanZ = vehicle->transform()->InverseTransformPoint(model.cardan->position()).z;
    // Forward is positive z in the truck's space, so further back means a smaller value, here by
    // more than 2 cm.
    EXPECT_LT(secondCardanZ, firstCardanZ - 0.02f);
    EXPECT_EQ(visuals->engineRotableObjects[0].go.get(), model.fan.get());
    EXPECT_EQ(blocks(), 1) << "the old block is forgotten, the new one counted once";
    // One engine model in the body, and one radiator.
    int engines = 0, radiators = 0;
    for (engine::Transform* t : model.engineSP->parent()->GetComponentsInChildren<engine::Transform>(true)) {
        // The search goes through every depth, so only direct children of the body are counted.
        // Objects already marked for destruction are passed over, since they can still be found in
        // the hierarchy.
        if (t->gameObject()->isPendingDestroy() || t->parent() != model.engineSP->parent()) continue;
        if (t->gameObject()->name() == "Engine") ++engines;
        if (t->gameObject()->name() == "Radiador") ++radiators;
    }
    EXPECT_EQ(engines, 1);
    EXPECT_EQ(radiators, 1);
}
