/*
 * Checks that joints hold, break, reconnect, drive, hinge and report bad input. The tests build
 * box bodies, connect them to each other or to the world, run fixed steps and compare the result
 * with simple mechanics such as weight, torque or shared momentum. Where a joint must hold
 * throughout, the worst error over all steps is kept, so a drift that later recovers still fails.
 * Gravity is switched off where it would blur the quantity being measured.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace engine::physics_test {
namespace {

class JointTest : public PhysicsTest {
  protected:
    // A 100 kg block hanging 2 m below a fixed anchor block at y = 10.
    struct Hanging {
        Rigidbody* top;
        Rigidbody* load;
    };
    static Hanging MakeHanging() {
        Rigidbody* top = Box({0, 10, 0}, {0.5f, 0.5f, 0.5f}, 10.0f, "Top");
        // Kinematic, so the load's pull cannot move it and it serves as a fixed point.
        top->SetIsKinematic(true);
        Rigidbody* load = Box({0, 8, 0}, {0.5f, 0.5f, 0.5f}, 100.0f, "Load");
        return {top, load};
    }
    // The anchor is in the local space of `on`. A null `to` ties the body to the world. Angular
    // axes are left untouched, so callers that need a rigid connection lock them themselves.
    static ConfigurableJoint* LockLinear(Rigidbody* on, Rigidbody* to, const Vector3& anchor) {
        auto* j = on->gameObject()->AddComponent<ConfigurableJoint>();
        j->SetAnchor(anchor);
        j->SetXMotion(ConfigurableJointMotion::Locked);
        j->SetYMotion(ConfigurableJointMotion::Locked);
        j->SetZMotion(ConfigurableJointMotion::Locked);
        j->SetConnectedBody(to);
        return j;
    }
};

TEST_F(JointTest, LockedLinearAxesKeepTwoBodiesTogether) {
    Hanging h = MakeHanging();
    // Two metres above the load's centre at y = 8 is y = 10, exactly the centre of the top block.
    // The distance between anchor and top block should therefore stay zero.
    ConfigurableJoint* j = LockLinear(h.load, h.top, {0, 2, 0});
    h.load->SetVelocity({3, 0, 0});  // kicked sideways: it swings about the anchor, never away from it
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        const Vector3 anchor = h.load->transform()->TransformPoint(j->anchor());
        worst = std::max(worst, (anchor - h.top->position()).magnitude());
    }
    EXPECT_LT(worst, 0.01f);
    // Makes sure the load really swung; a body that never moved would pass the check above.
    EXPECT_GT(std::fabs(h.load->position().x), 0.1f);
    // Hanging still, the joint carries the weight.
    h.load->SetVelocity(Vector3::zero());
    h.load->SetAngularVelocity(Vector3::zero());
    // Puts the load back at rest in its hanging pose, so that the joint force is the weight alone:
    // 100 · 9.81 = 981 N, with 2% tolerance.
    h.load->transform()->SetPositionAndRotation({0, 8, 0}, Quaternion::identity());
    Steps(50);
    EXPECT_NEAR(j->currentForce().magnitude(), 100.0f * 9.81f, 0.02f * 981.0f);
}

TEST_F(JointTest, AJointMadeRightAfterItsBodiesWereMovedHoldsAtItsAnchor) {
    Hanging h = MakeHanging();
    // Lets physics take in the old poses first, so the move below leaves it with outdated ones
    // when the joint is made.
    Steps(1);
    // The game moves both (a trailer placed by its loader) and joins them before the step has seen it.
    for (Rigidbody* rb : {h.top, h.load})
        rb->transform()->SetPosition(rb->transform()->position() + Vector3(0, 0, -8));
    ConfigurableJoint* j = LockLinear(h.load, h.top, {0, 2, 0});
    h.load->SetVelocity({3, 0, 0});
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        const Vector3 anchor = h.load->transform()->TransformPoint(j->anchor());
        worst = std::max(worst, (anchor - h.top->position()).magnitude());
    }
    EXPECT_LT(worst, 0.01f) << "it swings about the anchor, not about where the bodies were";
    EXPECT_NEAR(h.top->position().z, -8.0f, 1e-4f);
}

TEST_F(JointTest, BreaksAboveItsBreakForceAndIsThenGone) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    // The hanging load pulls with 981 N, so a limit of 1500 N must hold and one of 600 N must give
    // way.
    for (const Case& k : {Case{1500.0f, false}, Case{600.0f, true}}) {
        Runtime::Reset();
        Hanging h = MakeHanging();
        ConfigurableJoint* j = LockLinear(h.load, h.top, {0, 2, 0});
        j->SetBreakForce(k.breakForce);
        Ref<ConfigurableJoint> ref(j);
        int broken = 0, anyBroken = 0;
        float reported = 0;
        j->broken += [&](Joint&, float force) {
            ++broken;
            reported = force;
        };
        // This event is static and outlives the joint. The handler captures locals by reference,
        // so it has to be removed before they go out of scope.
        EventHandle any = Joint::anyJointBroken += [&](Joint&, float) { ++anyBroken; };
        Steps(50);
        Joint::anyJointBroken -= any;
        if (k.breaks) {
            EXPECT_EQ(broken, 1);
            EXPECT_EQ(anyBroken, 1);
            EXPECT_GT(reported, k.breakForce);
            EXPECT_EQ(ref.get(), nullptr);
            EXPECT_EQ(h.load->GetComponent<ConfigurableJoint>(), nullptr);
            // A free fall of nearly 1 s covers almost 5 m, from y = 8 to about 3.
            EXPECT_LT(h.load->position().y, 6.0f);  // falls once free
        } else {
            EXPECT_EQ(broken, 0);
            EXPECT_NE(ref.get(), nullptr);
            EXPECT_NEAR(h.load->position().y, 8.0f, 0.01f);
        }
    }
}

TEST_F(JointTest, BreakTorqueCountsAboutTheAnchor) {
    // A 2 m arm held level at its end by a fixed joint: the anchor carries m·g·1 m of torque.
    Rigidbody* arm = Box({1, 5, 0}, {2, 0.2f, 0.2f}, 50.0f, "Arm");
    auto* j = arm->gameObject()->AddComponent<FixedJoint>();
    // The anchor lands at (0, 5, 0), 1 m from the arm's centre, so the weight's torque is 50 ·
    // 9.81 · 1 = 490.5 N·m, above the limit of 400.
    j->SetAnchor({-1, 0, 0});
    j->SetBreakTorque(400);  // less than 50·9.81·1
    Ref<FixedJoint> ref(j);
    Steps(5);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(JointTest, ReconnectingMeasuresTheZeroPoseAgain) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* a = Box({0, 0, 0}, {1, 1, 1}, 10.0f, "A");
    Rigidbody* b = Box({3, 0, 0}, {1, 1, 1}, 10.0f, "B");
    ConfigurableJoint* j = LockLinear(b, a, {0, 0, 0});
    j->SetAngularXMotion(ConfigurableJointMotion::Locked);
    j->SetAngularYMotion(ConfigurableJointMotion::Locked);
    j->SetAngularZMotion(ConfigurableJointMotion::Locked);
    Steps(1);
    // The anchor is B's centre, which in A's space lies 3 m along x.
    EXPECT_NEAR(j->connectedAnchor().x, 3.0f, 1e-4f);
    // Pushed along the line through both, the pair shares the momentum: 1 m/s each.
    a->SetVelocity({2, 0, 0});
    // The total momentum is 10 kg · 2 m/s = 20, spread over 20 kg.
    Steps(25);
    EXPECT_NEAR(a->velocity().x, 1.0f, 0.01f);
    EXPECT_NEAR(b->velocity().x, 1.0f, 0.01f);
    EXPECT_NEAR(b->position().x - a->position().x, 3.0f, 0.01f);
    // Freed and detached (else it would hold B to the world), B is put somewhere else; joined and
    // locked again, the new offset is the one kept.
    auto setAll = [&](ConfigurableJointMotion m) {
        for (auto set : {&ConfigurableJoint::SetXMotion, &ConfigurableJoint::SetYMotion,
                         &ConfigurableJoint::SetZMotion, &ConfigurableJoint::SetAngularXMotion,
                         &ConfigurableJoint::SetAngularYMotion, &ConfigurableJoint::SetAngularZMotion}) {
            (j->*set)(m);
        }
    };
    setAll(ConfigurableJointMotion::Free);
    j->SetConnectedBody(nullptr);
    EXPECT_EQ(j->connectedBody(), nullptr);
    Steps(1);
    a->SetVelocity(Vector3::zero());
    b->SetVelocity(Vector3::zero());
    b->transform()->SetPosition(a->position() + Vector3(0, -4, 3));
    Steps(1);
    // Confirms that the released joint does not pull B back before it is used again.
    EXPECT_NEAR((b->position() - a->position() - Vector3(0, -4, 3)).magnitude(), 0.0f, 1e-4f);
    j->SetConnectedBody(a);
    setAll(ConfigurableJointMotion::Locked);
    a->SetVelocity({0, 3, 1});
    a->SetAngularVelocity({0.5f, 0, 0});
    Steps(50);
    // Measured in A's local space, because the pair turns as it flies and the world offset changes
    // with it.
    const Vector3 offset = a->transform()->InverseTransformPoint(b->position());
    EXPECT_NEAR((offset - Vector3(0, -4, 3)).magnitude(), 0.0f, 0.01f);
    // Only A was pushed, so B's speed shows that the joint carries it along.
    EXPECT_GT(b->velocity().magnitude(), 0.5f);
}

TEST_F(JointTest, WithoutAConnectedBodyTheJointHoldsToTheWorld) {
    Rigidbody* load = Box({0, 8, 0}, {0.5f, 0.5f, 0.5f}, 100.0f, "Load");
    LockLinear(load, nullptr, {0, 0, 0});
    // Unheld, the load would drop almost 5 m in this time.
    Steps(50);
    EXPECT_NEAR(load->position().y, 8.0f, 0.01f);
}

TEST_F(JointTest, DriveStiffnessIsNotCapped) {
    // A free vertical axis with a stiff drive: the load sags by m·g/k only.
    Rigidbody* load = Box({0, 8, 0}, {0.5f, 0.5f, 0.5f}, 1000.0f, "Load");
    auto* j = load->gameObject()->AddComponent<ConfigurableJoint>();
    j->SetXMotion(ConfigurableJointMotion::Locked);
    j->SetZMotion(ConfigurableJointMotion::Locked);
    for (auto set : {&ConfigurableJoint::SetAngularXMotion, &ConfigurableJoint::SetAngularYMotion,
                     &ConfigurableJoint::SetAngularZMotion}) {
        (j->*set)(ConfigurableJointMotion::Locked);
    }
    // Stiff enough that Bullet would otherwise cap it (its frequency exceeds a quarter of the step rate).
    const float k = 2.0e6f;
    j->SetYDrive({k, 2.0e4f, 1e9f});
    Steps(150);
    // The expected sag is 9810 N / 2,000,000 N/m, about 4.9 mm, with 5% tolerance. A softened
    // spring would sag further and fail.
    EXPECT_NEAR(8.0f - load->position().y, 1000.0f * 9.81f / k, 0.05f * 1000.0f * 9.81f / k);
}

TEST_F(JointTest, HingeTurnsAboutItsAxisWithinItsLimitsAndMotor) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* door = Box({1, 1, 0}, {2, 2, 0.1f}, 20.0f, "Door");
    door->SetAngularDrag(0);
    auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
    // Puts the hinge line on the door's edge, through the world point (0, 1, 0).
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis(Vector3::up());
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30, 0});
    door->AddTorque({0, 40, 0}, ForceMode::Impulse);
    float maxAngle = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxAngle = std::max(maxAngle, std::fabs(hinge->angle()));
        // The hinge line does not move.
        const Vector3 pin = door->transform()->TransformPoint(hinge->anchor());
        ASSERT_NEAR((pin - Vector3(0, 1, 0)).magnitude(), 0.0f, 0.01f);
    }
    EXPECT_GT(maxAngle, 25.0f);
    // The door must come close to the 30 degree limit, with up to 2 degrees of overshoot accepted.
    EXPECT_LT(maxAngle, 32.0f);
    // A motor turns it at its set speed.
    hinge->SetUseLimits(false);
    // The limits have to be off by now, since a door stopped at 30 degrees could not keep turning
    // at 90 degrees per second.
    hinge->SetMotor({90, 1000, false});
    hinge->SetUseMotor(true);
    Steps(50);
    EXPECT_NEAR(std::fabs(hinge->velocity()), 90.0f, 2.0f);
}

TEST_F(JointTest, HingeSpringPullsBackToItsTarget) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* flap = Box({1, 1, 0}, {2, 0.1f, 1}, 5.0f, "Flap");
    auto* hinge = flap->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis(Vector3::forward());
    hinge->SetSpring({500, 60, 0});
    hinge->SetUseSpring(true);
    flap->AddTorque({0, 0, 20}, ForceMode::Impulse);
    float swing = 0;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        swing = std::max(swing, std::fabs(hinge->angle()));
    }
    // Shows that the push deflected the flap; otherwise ending near zero would prove nothing about
    // the spring.
    EXPECT_GT(swing, 5.0f);
    Steps(300);
    EXPECT_NEAR(hinge->angle(), 0.0f, 0.5f);
}

TEST_F(JointTest, AJointWithoutABodyOnItsObjectSaysSo) {
    LogCapture log;
    GameObject::Create("Loose")->AddComponent<FixedJoint>();
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "needs a Rigidbody"), 1);
    auto* j = Box({0, 0, 0}, {1, 1, 1}, 1)->gameObject()->AddComponent<FixedJoint>();
    j->SetBreakForce(std::nanf(""));
    j->SetAxis(Vector3::zero());
    // The capture spans the whole test, so the count includes the report on the loose joint; the
    // NaN break force and the zero axis add one each.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Joint]"), 3);
}

}  // namespace
}  // namespace engine::physics_test
