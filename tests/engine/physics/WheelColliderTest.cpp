/*
 * Drives the wheel collider on simulated chassis and compares what it does with closed-form
 * vehicle mechanics: spring sag, axle loads, braking, traction, cornering and yaw rate. A typical
 * test lays ground, builds a chassis from the fixture's build parameters, steps the simulation
 * until transients fade, then reads the body's motion and the wheel's ground hit. Expected values
 * come from the same build parameters, so changing a parameter moves both sides of the comparison.
 * Steps must run between a change and a ground-hit reading, because hits report the last simulated
 * step. The remaining tests cover refused input and a wheel that has no body.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine::physics_test {
namespace {

constexpr float kG = 9.81f;
constexpr float kRad2Deg = 57.2957795f;

class WheelColliderTest : public PhysicsTest {
  protected:
    ChassisBuild build;

    // Drops a chassis from the given height and lets it come to rest. The cast truncates, so a
    // fraction of a step is not simulated. Shorter times are enough for tests that need contact
    // but no exact equilibrium.
    Chassis Settled(const Vector3& at = {0, 1.2f, 0}, float seconds = 4.0f) {
        Chassis c = MakeChassis(build, at);
        Steps(static_cast<int>(seconds / dt()));
        return c;
    }
    // Solid disc, I = m r² / 2. Divided by r² in effectiveMass, each wheel adds half its own mass,
    // so four wheels of 20 kg would add 40 kg whatever their radius.
    float wheelInertia() const { return 0.5f * build.wheelMass * build.radius * build.radius; }
    // Mass the wheels' spin adds to straight-line motion.
    float effectiveMass() const { return build.mass + 4.0f * wheelInertia() / (build.radius * build.radius); }
};

TEST_F(WheelColliderTest, TenTonneChassisSettlesToStaticSag) {
    Ground();
    Chassis c = Settled();
    // At rest the four springs share the weight equally, so each gives way by m g / (4 k). For
    // instance, 10000 kg on springs of 200000 N/m would sink 98100 / 800000, about 0.12 m.
    const float sag = build.mass * kG / (4.0f * build.spring.spring);
    // Root height at which the springs carry nothing: one radius plus the full travel, less the
    // part of the travel that targetPosition takes up.
    const float unloaded = build.radius + build.travel - build.spring.targetPosition * build.travel;
    EXPECT_NEAR(unloaded - c.root->transform()->position().y, sag, 0.02f * sag);
    EXPECT_LT(c.speed(), 1e-3f);
    for (WheelCollider* w : c.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // hit.force is in newtons while sprungMass is in kilograms, so only the first expectation
        // carries kG.
        EXPECT_NEAR(hit.force, build.mass * kG / 4.0f, 0.02f * build.mass * kG / 4.0f);
        EXPECT_NEAR(w->sprungMass(), build.mass / 4.0f, 0.01f * build.mass / 4.0f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_TRUE(w->isGrounded());
    }
}

TEST_F(WheelColliderTest, SprungMassAndLoadFollowTheCentreOfMass) {
    Ground();
    Chassis c = MakeChassis(build, {0, 1.2f, 0});
    const float offset = 0.5f;  // towards the front axle
    // Set before the first step, so the chassis settles straight into the uneven load instead of
    // having to shift from an even one.
    c.body->SetCenterOfMass({0, 0, offset});
    Steps(250);
    // Levers about the centre of mass: each front wheel carries m (b + e) / (4 b).
    const float front = build.mass * (build.halfBase + offset) / (4.0f * build.halfBase);
    // Front and rear shares add up to half the mass, since each counts for one side only. With
    // halfBase 2 and offset 0.5 a front wheel gets 2.5 / 8 = 0.3125 of the mass and a rear one 1.5
    // / 8 = 0.1875.
    const float rear = build.mass * (build.halfBase - offset) / (4.0f * build.halfBase);
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 are the front axle, 2 and 3 the rear one.
        const float expected = i < 2 ? front : rear;
        WheelHit hit;
        ASSERT_TRUE(c.wheels[i]->GetGroundHit(hit));
        EXPECT_NEAR(c.wheels[i]->sprungMass(), expected, 0.01f * expected) << i;
        EXPECT_NEAR(hit.force, expected * kG, 0.02f * expected * kG) << i;
    }
}

TEST_F(WheelColliderTest, FullBrakeHoldsOnTenPercentSlopeAndALowerOneRolls) {
    // A ten percent slope rises 0.1 per unit of run, which is about 5.71 degrees. The pull along
    // the slope uses the sine, about 0.0995, not the 0.1 of the grade.
    const float theta = std::atan(0.1f);
    const float slopeForce = build.mass * kG * std::sin(theta);
    // Torque at which four brakes just balance the slope, from 4 T / r = m g sinθ. The cases sit
    // well to either side of it, at 1.5 and 0.5 times.
    const float holdingTorque = slopeForce * build.radius / 4.0f;  // per wheel
    struct Case {
        float share;  // brake torque over the holding torque
        bool holds;
    };
    for (const Case& k : {Case{1.5f, true}, Case{0.5f, false}}) {
        // Both cases run inside one test, so the world is reset before each builds its own ground
        // and chassis.
        Runtime::Reset();
        Ground(0, theta * kRad2Deg);
        // The chassis is pitched by the same angle as the ground, so all four wheels meet the
        // slope evenly.
        Chassis c = MakeChassis(build, {0, 1.3f, 0}, Quaternion::Euler(theta * kRad2Deg, 0, 0));
        c.ForEach([&](WheelCollider& w) { w.SetBrakeTorque(holdingTorque * k.share); });
        // The drop onto the slope must die out first. Start position and speed are taken
        // afterwards, so that settling is not mistaken for creep or acceleration.
        Steps(100);
        const Vector3 start = c.root->transform()->position();
        const float v0 = c.speed();
        Steps(250);
        const float moved = (c.root->transform()->position() - start).magnitude();
        if (k.holds) {
            EXPECT_LT(moved, 1e-3f);
            EXPECT_LT(c.speed(), 1e-3f);
            // Exactly zero is expected: a held wheel is locked, not turning very slowly.
            for (WheelCollider* w : c.wheels) EXPECT_FLOAT_EQ(w->rpm(), 0.0f);
        } else {
            // The brakes slip at their torque: a = (m g sinθ − 4 T / r) / (m + 4 I / r²).
            const float expected =
                (slopeForce - 4.0f * holdingTorque * k.share / build.radius) / effectiveMass();
            // With a share of 0.5 the brakes cancel half the slope force, so the expected
            // acceleration is the other half over the effective mass.
            EXPECT_NEAR((c.speed() - v0) / (250 * dt()), expected, 0.03f * expected);
        }
    }
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesAsTorqueOverRadiusAndMassLessLosses) {
    Ground();
    Chassis c = Settled();
    const float torque = 2000;
    c.DriveRear(torque);
    // The first 100 steps are left out of the measurement, because the wheels are still building
    // up the slip that carries the drive force.
    Steps(100);
    const float v1 = c.body->velocity().z;
    Steps(100);
    const float v2 = c.body->velocity().z;
    // Two driven wheels; every wheel loses wheelDampingRate·ω to damping and needs I·a/r to spin up.
    const float meanSpeed = 0.5f * (v1 + v2);
    // Damping takes a torque of rate · v / r from each wheel, which is a force of rate · v / r² at
    // the ground. The loss is linear in speed, so the mean of v1 and v2 stands for the whole
    // interval.
    const float losses = 4.0f * build.dampingRate * meanSpeed / (build.radius * build.radius);
    const float expected = (2.0f * torque / build.radius - losses) / effectiveMass();
    EXPECT_NEAR((v2 - v1) / (100 * dt()), expected, 0.01f * expected);
    // The driven wheels slip forwards just enough to carry their force on the rising curve.
    WheelHit hit;
    ASSERT_TRUE(c.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);
    EXPECT_LT(hit.forwardSlip, c.wheels[2]->forwardFriction().extremumSlip);
    // Wheel 0 is not driven, so it should roll almost without slip: rpm · 2π / 60 · r gives back
    // the chassis speed.
    EXPECT_NEAR(c.wheels[0]->rpm() * 2.0f * 3.14159265f / 60.0f * build.radius, v2, 0.01f * v2);
}

TEST_F(WheelColliderTest, SidewaysForceFollowsTheCurveAndSaturatesAtTheAsymptote) {
    Ground();
    Chassis c = Settled();
    const WheelFrictionCurve& curve = c.wheels[0]->sidewaysFriction();
    for (float alpha : {0.05f, 0.1f, 0.2f, 0.35f, 0.7f, 1.2f}) {
        // Each pass starts again from the same place and heading. The settled height is kept,
        // since any other would make the springs bounce and change the tyre load.
        c.root->transform()->SetPositionAndRotation({0, c.root->transform()->position().y, 0},
                                                    Quaternion::identity());
        c.body->SetVelocity({0, 0, 20});
        c.body->SetAngularVelocity(Vector3::zero());
        // Lets the wheels spin up to the forward speed before sideways speed is added, so that the
        // tyre force is left almost wholly to the sideways direction.
        Steps(100);
        const Vector3 v = c.body->velocity();
        // Slip is an angle in radians, so the sideways speed that produces it is tan(alpha) times
        // the forward speed. At 20 m/s an alpha of 0.1 needs about 2.007 m/s.
        const float lateral = std::tan(alpha) * v.z;
        c.body->SetVelocity({lateral, v.y, v.z});
        Steps(1);
        // The whole weight rides on the tyres, so the lateral deceleration over g is the curve's value.
        const float measured = (lateral - c.body->velocity().x) / dt() / kG;
        WheelHit hit;
        ASSERT_TRUE(c.wheels[0]->GetGroundHit(hit));
        const float atStart = curve.Evaluate(alpha);
        const float atEnd = curve.Evaluate(hit.sidewaysSlip);
        // Slip falls during the step, so the average force lies between the curve's values at both
        // ends. Min and max are needed because the curve rises and then drops, so either end may
        // be the higher one.
        EXPECT_GE(measured, std::min(atStart, atEnd) * 0.98f) << alpha;
        EXPECT_LE(measured, std::max(atStart, atEnd) * 1.02f) << alpha;
        // Beyond the asymptote the curve is flat, so the falling slip no longer matters and a
        // tight tolerance is possible.
        if (alpha > curve.asymptoteSlip) {
            EXPECT_NEAR(measured, curve.asymptoteValue, 0.005f);
        }
    }
}

TEST_F(WheelColliderTest, FrictionCurveHasTheTwoPiecesAndIsFlatBeyondTheAsymptote) {
    // Field order is extremum slip and value, asymptote slip and value, then stiffness, which
    // scales both values.
    const WheelFrictionCurve c{0.2f, 1.0f, 0.5f, 0.75f, 2.0f};
    struct Point {
        float slip;
        float value;
    };
    // 2 × (rise t(2 − t) up to the extremum, smoothstep to the asymptote, flat after).
    for (const Point& p : {Point{0, 0}, Point{0.1f, 1.5f}, Point{0.2f, 2.0f}, Point{0.35f, 1.75f},
                           Point{0.5f, 1.5f}, Point{3.0f, 1.5f}, Point{-0.1f, 1.5f}}) {
        EXPECT_NEAR(c.Evaluate(p.slip), p.value, 1e-5f) << p.slip;
    }
    // The derivative of t(2 − t) at zero is 2, so the slope is 2 · 2 / 0.2 = 20. This is the
    // steepest point of the rise.
    EXPECT_NEAR(c.Slope(0), 20.0f, 1e-4f);
    EXPECT_NEAR(c.Slope(0.2f), 0.0f, 1e-4f);
    EXPECT_NEAR(c.Slope(0.9f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.peak(), 2.0f);
}

TEST_F(WheelColliderTest, SubstepsChangeWithSpeedAsConfigured) {
    Ground();
    Chassis c = Settled({0, 1.2f, 0}, 1.0f);
    // Configured through one wheel but expected on all four: the setting belongs to the vehicle.
    // Below 8.33 m/s a step is split into 30 parts, above it into 5.
    c.wheels[0]->ConfigureVehicleSubsteps(8.33f, 30, 5);
    Steps(1);
    for (WheelCollider* w : c.wheels) EXPECT_EQ(w->lastSubsteps(), 30);
    c.body->SetVelocity({0, 0, 10});
    Steps(1);
    for (WheelCollider* w : c.wheels) EXPECT_EQ(w->lastSubsteps(), 5);
    c.body->SetVelocity({0, 0, 8.0f});
    Steps(1);
    EXPECT_EQ(c.wheels[3]->lastSubsteps(), 30);
    // A kinematic body's wheels report the ground but do not push.
    c.body->SetIsKinematic(true);
    const Vector3 parked = c.root->transform()->position();
    Steps(5);
    EXPECT_EQ(c.wheels[0]->lastSubsteps(), 0);
    EXPECT_TRUE(c.wheels[0]->isGrounded());
    EXPECT_EQ(c.root->transform()->position(), parked);
}

TEST_F(WheelColliderTest, GroundHitNamesTheColliderAndItsMaterialInstance) {
    BoxCollider* ground = Ground();
    ground->SetSharedMaterial(std::make_shared<PhysicMaterial>("Asfalto"));
    Chassis c = Settled({0, 1.2f, 0}, 1.0f);
    WheelHit hit;
    ASSERT_TRUE(c.wheels[1]->GetGroundHit(hit));
    ASSERT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.collider->material()->name(), "Asfalto (Instance)");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-4f);

    // Lifted off the ground: no hit, the wheel hangs at full travel.
    c.body->SetIsKinematic(true);
    c.root->transform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_FALSE(c.wheels[1]->GetGroundHit(hit));
    // A miss must also clear the hit, which still holds the ground from the successful query
    // above.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(c.wheels[1]->isGrounded());
    Vector3 p;
    Quaternion q;
    c.wheels[1]->GetWorldPose(p, q);
    // The root is at height 5 and the wheel centre hangs the whole travel below it.
    EXPECT_NEAR(p.y, 5.0f - build.travel, 1e-4f);
}

// A wheel that stays put keeps what it gathered of the ground: ground that comes, goes or moves
// under it must still be seen at the next step.
TEST_F(WheelColliderTest, GroundThatComesMovesOrGoesUnderAStillWheelIsSeenAtTheNextStep) {
    BoxCollider* ground = Ground();
    Chassis c = MakeChassis(build, {0, 0.7f, 0});
    // A kinematic chassis neither settles nor moves, so a changed hit can only come from the
    // ground.
    c.body->SetIsKinematic(true);
    WheelCollider* wheel = c.wheels[0];
    const auto hitY = [&]() {
        WheelHit hit;
        // The value for a miss lies far from every height expected below, so a lost contact fails
        // the comparison.
        return wheel->GetGroundHit(hit) ? hit.point.y : -99.0f;
    };
    Steps(3);
    EXPECT_NEAR(hitY(), 0.0f, 1e-4f);

    ground->transform()->SetPosition(ground->transform()->position() + Vector3(0, -0.1f, 0));
    Steps(1);
    EXPECT_NEAR(hitY(), -0.1f, 1e-4f);

    GameObject* kerb = GameObject::Create("Kerb");
    kerb->transform()->SetPosition({-1, 0.05f, 2});
    // Centred at 0.05 and 0.1 high, the kerb has its top at 0.1, above the lowered ground. It
    // stands under the front left wheel only.
    kerb->AddComponent<BoxCollider>()->SetSize({1, 0.1f, 1});
    Steps(1);
    EXPECT_NEAR(hitY(), 0.1f, 1e-4f);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, kerb->GetComponent<BoxCollider>());

    Object::DestroyImmediate(kerb);
    Steps(1);
    EXPECT_NEAR(hitY(), -0.1f, 1e-4f);

    // A body that comes to a halt under the wheel is ground too.
    Rigidbody* crate = Box({-1, 0.2f, 2}, {1, 0.2f, 1}, 50, "Crate");
    crate->SetIsKinematic(true);
    Steps(1);
    EXPECT_NEAR(hitY(), 0.3f, 1e-4f);
    Object::DestroyImmediate(crate->gameObject());

    // Deactivated rather than destroyed: the collider still exists, yet the wheel must stop
    // reporting it.
    ground->gameObject()->SetActive(false);
    Steps(1);
    EXPECT_FALSE(wheel->GetGroundHit(hit));
}

TEST_F(WheelColliderTest, WorldPoseFollowsSuspensionSteerAndSpin) {
    Ground();
    Chassis c = Settled();
    WheelCollider& w = *c.wheels[0];
    Vector3 p;
    Quaternion q;
    w.GetWorldPose(p, q);
    // The wheel centre sits one radius above the ground.
    EXPECT_NEAR(p.y, build.radius, 1e-3f);
    EXPECT_NEAR(p.x, -build.halfTrack, 1e-3f);
    w.SetSteerAngle(30);
    // Read without a step in between, so steering has to show in the pose at once.
    w.GetWorldPose(p, q);
    const Vector3 heading = q * Vector3::forward();
    EXPECT_NEAR(std::atan2(heading.x, heading.z) * kRad2Deg, 30.0f, 0.1f);
    w.SetSteerAngle(0);
    // Rolling forwards turns the top of the wheel forwards.
    c.body->SetVelocity({0, 0, 5});
    Steps(3);
    w.GetWorldPose(p, q);
    EXPECT_GT(w.rpm(), 0.0f);
    const Vector3 top = q * Vector3::up();
    // The pose includes the spin angle, so after rolling the wheel's own up axis has left the
    // vertical.
    EXPECT_NE(top, Vector3::up());
}

TEST_F(WheelColliderTest, SteeredFrontWheelsTurnTheChassisLikeABicycle) {
    Ground();
    Chassis c = Settled();
    const float steer = 5.0f;
    c.SteerFront(steer);
    c.body->SetVelocity({0, 0, 4});
    c.DriveRear(300);
    Steps(100);
    // Slow enough for almost no slip: yaw rate = v tan(δ) / wheelbase, positive (to the right).
    const float v = c.body->velocity().magnitude();
    const float expected = v * std::tan(steer / kRad2Deg) / (2.0f * build.halfBase);
    EXPECT_NEAR(c.body->angularVelocity().y, expected, 0.1f * expected);
}

TEST_F(WheelColliderTest, HeavyRigWithTrailerStaysParkedOnBrakes) {
    // A tractor and a 30 t semi-trailer on the coupling joint: parked, nothing creeps or rocks.
    Ground();
    ChassisBuild tractorBuild;
    tractorBuild.mass = 7500;
    tractorBuild.spring = {400000, 40000, 0.5f};
    Chassis tractor = MakeChassis(tractorBuild, {0, 1.2f, 0});
    ChassisBuild trailerBuild = tractorBuild;
    trailerBuild.mass = 30000;
    trailerBuild.halfBase = 1.0f;
    trailerBuild.spring = {900000, 90000, 0.5f};
    Chassis trailer = MakeChassis(trailerBuild, {0, 1.2f, -7.5f});
    // The centre of mass lies ahead of both trailer axles, which are at ±1, so the coupling has to
    // carry part of the weight. If the axles share evenly, that part is 2.5 / 6 of 30 t, or 12.5
    // t.
    trailer.body->SetCenterOfMass({0, 0.5f, 2.5f});
    auto* coupling = trailer.root->AddComponent<ConfigurableJoint>();
    // In world space the anchor is at z = −7.5 + 6 = −1.5, behind the middle of the tractor.
    coupling->SetAnchor({0, 0.6f, 6.0f});
    coupling->SetXMotion(ConfigurableJointMotion::Locked);
    coupling->SetYMotion(ConfigurableJointMotion::Locked);
    coupling->SetZMotion(ConfigurableJointMotion::Locked);
    coupling->SetConnectedBody(tractor.body);
    for (Chassis* c : {&tractor, &trailer}) {
        c->ForEach([](WheelCollider& w) {
            w.SetBrakeTorque(40000);
            w.ConfigureVehicleSubsteps(8.33f, 30, 5);
        });
    }
    Steps(150);
    const Vector3 a0 = tractor.root->transform()->position();
    const Vector3 b0 = trailer.root->transform()->position();
    float maxRoll = 0;
    for (int i = 0; i < 3000; ++i) {
        Steps(1);
        // The peak is recorded at every step, because rocking that swings back would not show in
        // the start and end positions.
        maxRoll = std::max(maxRoll, std::fabs(trailer.body->angularVelocity().z));
    }
    EXPECT_LT((tractor.root->transform()->position() - a0).magnitude(), 0.01f);
    EXPECT_LT((trailer.root->transform()->position() - b0).magnitude(), 0.01f);
    EXPECT_LT(maxRoll, 0.01f);
}

TEST_F(WheelColliderTest, BadValuesAreRefusedWithAnError) {
    Ground();
    Chassis c = Settled({0, 1.2f, 0}, 0.5f);
    WheelCollider& w = *c.wheels[0];
    // Capture starts after settling, so only the refused calls below are counted.
    LogCapture log;
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    w.SetMotorTorque(nan);
    w.SetMotorTorque(inf);
    w.SetBrakeTorque(-5);
    w.SetSteerAngle(nan);
    w.SetRadius(-1);
    w.SetRadius(0);
    w.SetMass(0);
    w.SetSuspensionDistance(-0.1f);
    w.SetSuspensionSpring({nan, 1, 0.5f});
    w.SetForwardFriction({0.4f, inf, 0.8f, 0.5f, 1});
    w.ConfigureVehicleSubsteps(5, 0, 5);
    // One error for each of the eleven calls. A refused call keeps the former value, and a struct
    // with one bad field is refused whole.
    EXPECT_EQ(log.Count(LogLevel::Error, "[WheelCollider]"), 11);
    EXPECT_EQ(w.motorTorque(), 0.0f);
    EXPECT_EQ(w.brakeTorque(), 0.0f);
    EXPECT_EQ(w.radius(), build.radius);
    EXPECT_EQ(w.mass(), build.wheelMass);
    EXPECT_EQ(w.suspensionSpring().spring, build.spring.spring);
    Steps(10);
    // A NaN that had slipped into the wheel would spread to the body's velocity within these
    // steps.
    EXPECT_TRUE(std::isfinite(c.body->velocity().sqrMagnitude()));
}

TEST_F(WheelColliderTest, WheelWithoutABodyDoesNothingAndSaysSo) {
    Ground();
    LogCapture log;
    GameObject* go = GameObject::Create("LooseWheel");
    go->transform()->SetPosition({0, 0.6f, 0});
    auto* w = go->AddComponent<WheelCollider>();
    Steps(2);
    // Two steps but one message: the error is not repeated at each step.
    EXPECT_EQ(log.Count(LogLevel::Error, "has no Rigidbody"), 1);
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
}

}  // namespace
}  // namespace engine::physics_test
