// At a USA-WEST workshop on foot the engine's point tilts the cab forward over the engine: refused,
// with the player told why in the player's language, while the engine runs; tilted once it is off;
// back down, with the glass, cockpit and cab view where they were, when the driver gets in.

#include "WorkshopFixture.h"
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

    // Getting in brings the cab down, with everything where it was.
    game::CameraManager::Existing()->ClickEnterExitTruckButton();
    ASSERT_TRUE(Until([&] { return cab.status == HoodStatus::Closed; }, 5.0f)) << static_cast<int>(cab.status);
    EXPECT_NEAR(cab.joint->angle(), cab.closedAngle, 0.05f);
    Frames(2);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Sunshield"), roof), 2e-3f);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Windshield"), glass), 2e-3f);
    EXPECT_LT(engine::Vector3::Distance(InTruck("Cockpit"), cockpit), 2e-3f);
    EXPECT_FALSE(game::CameraManager::Existing()->IsFirstPerson()) << "the driver sits in the cab";
    // Seated, the engine's work is refused with its own reason.
    EXPECT_STREQ(visuals->CabTiltRefusal(), "cab_tilt_leave_cab");
}
