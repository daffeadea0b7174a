// The trailer's moving parts and units on the test ground: the lift axle, the tipper body of the
// rigid tipper truck, the reefer's cooling unit and the culling of a far trailer.

#include "TrailerScenarioFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/control/CameraManager.h"
#include "game/trailer/BateaVolcable.h"
#include "game/trailer/Thermoking.h"
#include "game/trailer/TrailerVisibilityManager.h"

TEST_F(TrailerScenario, TheLiftAxleLowersAndLiftsOnlyCoupledAndWithAir) {
    ASSERT_TRUE(SpawnRig(kTractor, "Ferrant_Flatdeck", 0));
    ASSERT_TRUE(trailer->hasHydraulicAxle);
    game::TrailerAxle& lift = trailer->axles[trailer->hydraulicAxleIndex];
    engine::Transform* axle = lift.go->transform();
    EXPECT_EQ(lift.hydraulicStatus, game::HydraulicStatus::Up) << "a trailer starts with its lift axle up";
    const float up = axle->localPosition().y;
    EXPECT_FALSE(lift.leftWheel.grounded) << "lifted clear of the road";

    // Without air in the truck's tanks the button does nothing.
    const float tank1 = vehicle->brake.airPressTank1, tank2 = vehicle->brake.airPressTank2;
    vehicle->brake.airPressTank1 = 2.0f;
    vehicle->brake.airPressTank2 = 2.0f;
    trailer->HydraulicAxleLift();
    Frames(10);
    EXPECT_EQ(lift.hydraulicStatus, game::HydraulicStatus::Up);
    vehicle->brake.airPressTank1 = tank1;
    vehicle->brake.airPressTank2 = tank2;

    trailer->HydraulicAxleLift();
    Frames(5);
    EXPECT_EQ(lift.hydraulicStatus, game::HydraulicStatus::MovingDown);
    EXPECT_TRUE(trailer->isLiftAxleRunning);
    EXPECT_GT(vehicle->brake.tank1TrailerBrakeConsume, 0.0f) << "the lift draws air";
    // 0.05 m per second of physics time.
    Seconds(1.0f);
    EXPECT_NEAR(axle->localPosition().y, up - 0.05f * (1.0f + 5 * kDt), 0.005f);
    ASSERT_TRUE(RunUntil([&] { return lift.hydraulicStatus == game::HydraulicStatus::Down; }, 6.0f));
    EXPECT_FALSE(trailer->isLiftAxleRunning);
    EXPECT_FLOAT_EQ(vehicle->brake.tank1TrailerBrakeConsume, 0.0f);
    Seconds(1.0f);
    EXPECT_TRUE(lift.leftWheel.grounded) << "down on the road";
    EXPECT_GT(lift.weight, 1000.0f) << "and carrying its share";

    // Pressing again during a motion turns it back.
    trailer->HydraulicAxleLift();
    Seconds(1.0f);
    EXPECT_EQ(lift.hydraulicStatus, game::HydraulicStatus::MovingUp);
    trailer->HydraulicAxleLift();
    Frames(3);
    EXPECT_EQ(lift.hydraulicStatus, game::HydraulicStatus::MovingDown);
    ASSERT_TRUE(RunUntil([&] { return lift.hydraulicStatus == game::HydraulicStatus::Down; }, 3.0f));
    trailer->HydraulicAxleLift();
    ASSERT_TRUE(RunUntil([&] { return lift.hydraulicStatus == game::HydraulicStatus::Up; }, 6.0f));
    EXPECT_NEAR(axle->localPosition().y, up, 1e-4f);

    // Uncoupled, the lift axle stays where it is.
    trailer->UnHookTrailerImmediately();
    trailer->HydraulicAxleLift();
    Frames(5);
    EXPECT_EQ(lift.hydraulicStatus, game::HydraulicStatus::Up);
}

TEST_F(TrailerScenario, TheTipperRaisesItsBodyWithTheEngineRunningAndLowersIt) {
    ASSERT_TRUE(SpawnTruckAlone("Tessaro_Cava_380", 0.0f, 0.0f));
    Seconds(2.5f);
    auto* tipper = vehicle->GetComponentInChildren<game::BateaVolcable>();
    ASSERT_NE(tipper, nullptr);
    EXPECT_TRUE(vehicle->chasis.hasBateaVolcable);
    ASSERT_NE(tipper->joint.get(), nullptr);
    ASSERT_NE(tipper->jointDoor.get(), nullptr);
    EXPECT_EQ(tipper->Status(), game::BateaStatus::Closed);

    // The engine off: the button does nothing.
    tipper->AccionarBatea();
    Seconds(1.0f);
    EXPECT_EQ(tipper->Status(), game::BateaStatus::Closed);
    EXPECT_FLOAT_EQ(tipper->joint->angle(), 0.0f);

    // The truck's cargo holder rides on the body but stays the truck's child, where the truck reads
    // its place for the loaded centre of mass.
    engine::Transform* holder = vehicle->transform()->Find("LoadParent");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponentInParent<game::BateaVolcable>(), nullptr);
    const engine::Vector3 holderRest = holder->localPosition();

    ASSERT_TRUE(StartEngine());
    engine::Transform* ram = tipper->extensionPistons.front().pistonGO.get();
    const float retracted = ram->localPosition().z;
    tipper->AccionarBatea();
    Seconds(2.0f);
    EXPECT_EQ(tipper->Status(), game::BateaStatus::Opening);
    const float rising = tipper->joint->angle();
    EXPECT_GT(rising, 2.0f);
    // Stopped mid-way it holds; pressed again it goes back down.
    tipper->AccionarBatea();
    Seconds(1.0f);
    EXPECT_EQ(tipper->Status(), game::BateaStatus::Stopped);
    EXPECT_NEAR(tipper->joint->angle(), rising, 0.5f);
    tipper->AccionarBatea();
    ASSERT_TRUE(RunUntil([&] { return tipper->Status() == game::BateaStatus::Closed; }, 10.0f));
    EXPECT_NEAR(tipper->joint->angle(), 0.0f, 0.05f);

    // All the way up: the rams out and the tail door swinging free.
    tipper->AccionarBatea();
    ASSERT_TRUE(RunUntil([&] { return tipper->Status() == game::BateaStatus::Open; }, 40.0f));
    Seconds(2.0f);
    EXPECT_NEAR(tipper->joint->angle(), tipper->openAngle, 0.1f);
    EXPECT_GT(ram->localPosition().z, retracted + 0.3f);
    EXPECT_GT(tipper->jointDoor->angle(), 20.0f) << "the door hangs open";
    engine::Transform* body = tipper->joint->transform();
    EXPECT_GT(body->Find("BateaVolcadoraC_Batea")->position().y, 3.5f);
    EXPECT_GT(holder->localPosition().y, holderRest.y + 1.0f) << "the load tips with the body";

    tipper->AccionarBatea();
    ASSERT_TRUE(RunUntil([&] { return tipper->Status() == game::BateaStatus::Closed; }, 10.0f));
    Seconds(2.0f);
    EXPECT_NEAR(tipper->joint->angle(), 0.0f, 0.05f);
    EXPECT_NEAR(tipper->jointDoor->angle(), 0.0f, 0.5f) << "locked shut";
    EXPECT_NEAR(ram->localPosition().z, retracted, 0.01f);
    EXPECT_LT((holder->localPosition() - holderRest).magnitude(), 0.01f);
}

TEST_F(TrailerScenario, TheReeferUnitRunsOnlyCoupledToATruckThatCanFeedIt) {
    ASSERT_TRUE(SpawnRig(kTractor, "Ferrant_Polar", 0));
    auto* unit = trailer->GetComponent<game::Thermoking>();
    ASSERT_NE(unit, nullptr);
    vehicle->battery.tension = 25.0f;
    Seconds(3.0f);
    EXPECT_TRUE(unit->hasElectricity);
    EXPECT_TRUE(unit->screen->activeSelf());
    EXPECT_GT(unit->currentSpeed1, 0.5f * unit->maxSpeed1);
    const engine::Quaternion before = unit->fan1->localRotation();
    Frames(1);
    EXPECT_NE(unit->fan1->localRotation(), before) << "the fans turn";

    // A battery of 19 V or less cannot feed it: the display goes dark at once, the fans spin down.
    vehicle->battery.tension = 19.0f;
    Frames(1);
    EXPECT_FALSE(unit->hasElectricity);
    EXPECT_FALSE(unit->screen->activeSelf());
    const float spinning = unit->currentSpeed1;
    Seconds(1.0f);
    EXPECT_LT(unit->currentSpeed1, spinning);

    vehicle->battery.tension = 25.0f;
    Frames(1);
    EXPECT_TRUE(unit->hasElectricity);
    trailer->UnHookTrailerImmediately();
    Frames(1);
    EXPECT_FALSE(unit->hasElectricity) << "uncoupled, it has no power";
}

TEST_F(TrailerScenario, AFarTrailerIsCulledAndComesBackAsItWas) {
    ASSERT_TRUE(SpawnApart(kCurtain, 0.0f));
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    game::CameraManager::Instance()->cameraGame = camera;
    auto* culling = engine::GameObject::Create("Culling")->AddComponent<game::TrailerVisibilityManager>();
    // A renderer switched off before culling stays off after the restore.
    auto renderers = trailer->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_GT(renderers.size(), 10u);
    renderers.front()->SetEnabled(false);

    camera->transform()->SetPosition(trailer->transform()->position() + engine::Vector3(150.0f, 0, 0));
    culling->Init();
    Frames(1);
    EXPECT_FALSE(culling->isCulled()) << "exactly at the distance it stays shown";
    camera->transform()->SetPosition(trailer->transform()->position() + engine::Vector3(151.0f, 0, 0));
    Seconds(2.0f);
    EXPECT_TRUE(culling->isCulled());
    EXPECT_FALSE(trailer->enabled());
    EXPECT_FALSE(renderers.back()->enabled());

    camera->transform()->SetPosition(trailer->transform()->position() + engine::Vector3(20.0f, 0, 0));
    Seconds(2.0f);
    EXPECT_FALSE(culling->isCulled());
    EXPECT_TRUE(trailer->enabled());
    EXPECT_TRUE(renderers.back()->enabled());
    EXPECT_FALSE(renderers.front()->enabled());
}
