// At a USA-WEST workshop on foot the engine's point tilts the cab forward over the engine: refused,
// with the player told why in the player's language, while the engine runs; tilted once it is off;
// back down, with the glass, cockpit and cab view where they were, when the driver gets in. The
// cab's box on the truck's body tilts with it.

#include "WorkshopFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/translator/Traductor.h"

using game::HoodStatus;
using game::PointPartSelectorType;

namespace {

class WorkshopCabTiltScenario : public AtTheWorkshop<> {
  protected:
    engine::Vector3 InTruck(const char* name) const {
        engine::Transform* piece = truck->transform()->FindDeep(name);
        EXPECT_NE(piece, nullptr) << name;
        return piece ? truck->transform()->InverseTransformPoint(piece->position()) : engine::Vector3::zero();
    }
    // Whether the physics world has the cab's box at `at` (in the truck's frame), as a walker meets it.
    bool CabBoxAt(const engine::Vector3& at) const {
        for (engine::Collider* c : engine::Physics::OverlapSphere(truck->transform()->TransformPoint(at), 0.05f))
            if (c->gameObject()->name() == "ColliderCab") return true;
        return false;
    }
};

}  // namespace

TEST_F(WorkshopCabTiltScenario, TheEnginesPointTiltsTheCabOnlyWithTheEngineOffAndTheDriverOut) {
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    game::VehicleVisuals* visuals = truck->GetComponent<game::VehicleVisuals>();
    ASSERT_NE(visuals, nullptr);
    game::HoodToOpen& cab = visuals->cabToTilt;
    ASSERT_EQ(cab.type, game::HoodType::Cabin);
    ASSERT_NE(cab.joint.get(), nullptr) << "the level's truck has its cab's hinge";
    EXPECT_EQ(visuals->hoodToOpen.type, game::HoodType::Hood) << "the front flap stays for the daily check";
    const engine::Vector3 roof = InTruck("Sunshield"), glass = InTruck("Windshield"), cockpit = InTruck("Cockpit");
    // Inside the cab at rest, near its back and roof: left empty by the tilted cab.
    engine::Transform* box = truck->transform()->FindDeep("ColliderCab");
    ASSERT_NE(box, nullptr);
    const engine::Vector3 cabRest = InTruck("ColliderCab");
    const engine::Vector3 cabBackRoof = cabRest + engine::Vector3(0.0f, 0.8f, -0.7f);
    ASSERT_TRUE(CabBoxAt(cabRest));
    ASSERT_TRUE(CabBoxAt(cabBackRoof));
    const engine::Vector3 parked = truck->transform()->position();

    // With the engine running the cab stays down, and the player reads why.
    TapMode(game::PanelTaller::kMecanicaButton);
    truck->engine.isOn = true;
    ASSERT_NE(TapPoint(PointPartSelectorType::Engine), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(cab.status, HoodStatus::Closed);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Sunshield"), roof), 1e-3f);
    EXPECT_EQ(game::LiveMessageManager::Instance()->ShownText(),
              game::Traductor::Instance()->Translate("cab_tilt_engine_off"));

    // Engine off: the cab tilts forward, the flap stays shut.
    truck->engine.StopEngine();
    ASSERT_TRUE(Until([&] { return !truck->engine.isOn; }, 3.0f));
    ASSERT_EQ(visuals->CabTiltRefusal(), nullptr);
    ASSERT_NE(TapPoint(PointPartSelectorType::Engine), nullptr);
    ASSERT_TRUE(Until([&] { return cab.status == HoodStatus::Open; }, 5.0f)) << static_cast<int>(cab.status);
    EXPECT_NEAR(cab.joint->angle(), cab.openAngle, 0.05f);
    EXPECT_GT(InTruck("Sunshield").z, roof.z + 1.5f) << "the roof swings forward";
    EXPECT_GT(engine::Vector3::Distance(InTruck("Windshield"), glass), 0.5f) << "the glass rides with the cab";
    EXPECT_EQ(visuals->hoodToOpen.status, HoodStatus::Closed);
    // The walker meets the cab's box where the tilted cab is, and passes where it stood.
    Frames(2);
    engine::Transform* cabin = truck->transform()->FindDeep("Cabin");
    ASSERT_NE(cabin, nullptr);
    const engine::Vector3 tiltedCab = truck->transform()->InverseTransformPoint(
        cabin->TransformPoint(cabin->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds().center));
    EXPECT_GT(engine::Vector3::Distance(tiltedCab, cabRest), 1.0f);
    EXPECT_TRUE(CabBoxAt(tiltedCab)) << "the box tilted with the cab";
    EXPECT_FALSE(CabBoxAt(cabBackRoof)) << "no box is left where the cab stood";
    EXPECT_EQ(box->parent(), truck->transform()) << "the box stays in the truck body's shape";
    EXPECT_LT(engine::Vector3::Distance(truck->transform()->position(), parked), 0.05f)
        << "the body's new shape leaves the truck where it stands";

    // Getting in brings the cab down, with everything where it was.
    game::CameraManager::Existing()->ClickEnterExitTruckButton();
    ASSERT_TRUE(Until([&] { return cab.status == HoodStatus::Closed; }, 5.0f)) << static_cast<int>(cab.status);
    EXPECT_NEAR(cab.joint->angle(), cab.closedAngle, 0.05f);
    Frames(2);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Sunshield"), roof), 2e-3f);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Windshield"), glass), 2e-3f);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Cockpit"), cockpit), 2e-3f);
    EXPECT_LT(engine::Vector3::Distance(InTruck("ColliderCab"), cabRest), 2e-3f);
    EXPECT_TRUE(CabBoxAt(cabBackRoof));
    EXPECT_FALSE(game::CameraManager::Existing()->IsFirstPerson()) << "the driver sits in the cab";
    // Seated, the engine's work is refused with its own reason.
    EXPECT_STREQ(visuals->CabTiltRefusal(), "cab_tilt_leave_cab");
}
