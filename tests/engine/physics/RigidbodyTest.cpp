/*
 * Checks how a Rigidbody answers forces, poses, constraints and bad input, mostly against values
 * worked out by hand for a step of 0.02 s. A test builds a body with Box or Ball, changes it
 * through its setters or its transform, runs Steps and reads the result from the body, the
 * transform or a ray. Some effects must show at once, such as an impulse or a new owner for a
 * collider, and others after the next step, such as a pose written to the transform. Where a test
 * reads a value without a step in between, that timing is part of what it checks.
 */
#include <cmath>
#include <limits>

#include "PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsData.h"

namespace engine::physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
  protected:
    // Gravity is off unless a test turns it on, so the expected velocities contain the applied
    // forces alone.
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::SetGravity(Vector3::zero());
    }
    // A solid sphere has the same inertia about every axis, 0.4·m·r², which keeps the expected
    // spin simple. Angular drag is off and the speed limit is raised so that neither trims the
    // spin before it is compared.
    static Rigidbody* Ball(const Vector3& position, float radius, float mass) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetAngularDrag(0);
        rb->SetMaxAngularVelocity(1000);
        return rb;
    }
};

TEST_F(RigidbodyTest, BoxComesToRestOnPlane) {
    Physics::SetGravity({0, -9.81f, 0});
    Ground();
    Rigidbody* box = Box({0.3f, 3, -0.2f}, {1, 1, 1}, 2.0f);
    Steps(300);
    EXPECT_NEAR(box->position().y, 0.5f, 0.01f);
    EXPECT_LT(box->velocity().magnitude(), 0.01f);
    EXPECT_NEAR(box->position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(box->transform()->position().y, box->position().y, 1e-6f);
    // Either outcome counts as rest, so the test does not depend on the step at which the body
    // falls asleep.
    EXPECT_TRUE(box->IsSleeping() || box->velocity().magnitude() < 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsHandCalculated) {
    struct Case {
        ForceMode mode;
        float expected;  // Δv of a 4 kg body pushed with 10 for one 0.02 s step
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step
    // time. The expected speeds are 0.05, 0.2, 2.5 and 10.
    for (const Case& k :
         {Case{ForceMode::Force, 10.0f / 4.0f * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
          Case{ForceMode::Impulse, 10.0f / 4.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Rigidbody* rb = Box({0, 0, 0}, {1, 1, 1}, 4.0f);
        rb->AddForce({10, 0, 0}, k.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, k.expected, 1e-5f) << static_cast<int>(k.mode);
        // The next case builds its box at the same place, and the two would overlap and push each
        // other apart.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, TorqueModesSpinASphereAsHandCalculated) {
    const float m = 3, r = 0.5f;
    // 0.4 · 3 · 0.25 = 0.3, so the cases below expect about 0.133, 0.04, 6.67 and 2 rad/s.
    const float inertia = 0.4f * m * r * r;
    struct Case {
        ForceMode mode;
        float expected;
    };
    for (const Case& k :
         {Case{ForceMode::Force, 2.0f / inertia * 0.02f}, Case{ForceMode::Acceleration, 2.0f * 0.02f},
          Case{ForceMode::Impulse, 2.0f / inertia}, Case{ForceMode::VelocityChange, 2.0f}}) {
        Rigidbody* rb = Ball({0, 0, 0}, r, m);
        rb->AddTorque({0, 2, 0}, k.mode);
        Steps(1);
        // The tolerance grows with values above 1, because float error does too: 6.67 is allowed
        // about 0.00067.
        EXPECT_NEAR(rb->angularVelocity().y, k.expected, 1e-4f * std::max(1.0f, k.expected));
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, ForceAtAPointAndRelativeForcesActWhereAndHowTheySay) {
    const float m = 3, r = 0.5f;
    const float inertia = 0.4f * m * r * r;
    Rigidbody* rb = Ball({0, 0, 0}, r, m);
    // An impulse along +z at a point 0.5 m to the right spins about -y (left-handed: up × forward = right).
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    // Read without a step: an impulse changes the velocity at once.
    EXPECT_NEAR(rb->velocity().z, 1.0f / m, 1e-5f);
    // The torque is (0.5, 0, 0) × (0, 0, 1) = (0, -0.5, 0), and -0.5 / 0.3 gives about -1.67
    // rad/s.
    EXPECT_NEAR(rb->angularVelocity().y, -0.5f / inertia, 1e-4f);
    // Velocity of a point: v + ω × r.
    const Vector3 p(0, 0, 0.5f);
    // The body is still at the origin, so p serves both as the world point and as its offset from
    // the centre.
    const Vector3 expected = rb->velocity() + Vector3::Cross(rb->angularVelocity(), p);
    EXPECT_NEAR((rb->GetPointVelocity(p) - expected).magnitude(), 0.0f, 1e-5f);

    Rigidbody* turned = Box({5, 0, 0}, {1, 1, 1}, 2.0f);
    turned->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // No step has run since the transform was turned, so the body has to use the new rotation
    // already. The speed is 4 / 2 = 2.
    turned->AddRelativeForce({0, 0, 4}, ForceMode::Impulse);  // its forward is world +x
    EXPECT_NEAR(turned->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(turned->localVelocity().z, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragAndAngularLimitAndGravitySwitch) {
    Rigidbody* rb = Box({0, 0, 0}, {1, 1, 1}, 1.0f);
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    // Linear drag removes drag·dt of the speed per step.
    EXPECT_NEAR(rb->velocity().x, 10.0f * (1 - 5 * 0.02f), 1e-3f);
    // With angular drag off, the limit is what brings the 100 rad/s down.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity({0, 100, 0});
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), rb->maxAngularVelocity(), 1e-3f);

    Physics::SetGravity({0, -10, 0});
    Rigidbody* floating = Box({5, 0, 0}, {1, 1, 1}, 1.0f);
    floating->SetUseGravity(false);
    Rigidbody* falling = Box({-5, 0, 0}, {1, 1, 1}, 1.0f);
    Steps(10);
    EXPECT_EQ(floating->velocity().y, 0.0f);
    // Ten steps of 0.02 s at 10 m/s² give -2 m/s.
    EXPECT_NEAR(falling->velocity().y, -10.0f * 10 * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, BadInputIsRefusedAndNeverReachesTheSolver) {
    Rigidbody* rb = Box({1, 2, 3}, {1, 1, 1}, 5.0f);
    rb->SetVelocity({1, 0, 0});
    LogCapture log;
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    rb->AddForce({nan, 0, 0});
    rb->AddForce({0, inf, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 0, nan});
    rb->AddForceAtPosition({1, 0, 0}, {inf, 0, 0});
    rb->AddRelativeTorque({inf, 0, 0});
    rb->SetVelocity({nan, 0, 0});
    rb->SetAngularVelocity({0, inf, 0});
    rb->SetPosition({nan, 0, 0});
    rb->SetRotation(Quaternion(nan, 0, 0, 1));
    rb->MovePosition({0, inf, 0});
    rb->SetCenterOfMass({nan, 0, 0});
    // None of the four is a usable mass: it has to be finite and above zero.
    for (float mass : {0.0f, -1.0f, nan, inf}) rb->SetMass(mass);
    // One error per refused call: eleven above and four masses.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Rigidbody]"), 15);
    EXPECT_EQ(rb->mass(), 5.0f);
    Steps(1);
    // The velocity set before the bad calls survives them, and the body moves by 1 · 0.02 in the
    // step.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rb->position().x, 1.0f + 0.02f, 1e-5f);

    // A pose written by game code that is not finite is refused too; the body keeps its own.
    log.Clear();
    // The transform is written directly, so the pose is judged when the step picks it up. The
    // body's last finite pose then goes back to the transform.
    rb->transform()->SetPosition({nan, 0, 0});
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "not finite"), 1);
    EXPECT_TRUE(std::isfinite(rb->position().x));
    EXPECT_TRUE(std::isfinite(rb->transform()->position().x));
}

TEST_F(RigidbodyTest, ABodyTheSolverBreaksIsPutBackInsteadOfReachingTheGame) {
    Rigidbody* rb = Box({4, 5, 6}, {1, 1, 1}, 1.0f);
    Steps(1);
    // Taken after a step, so it is a pose the body is known to have held.
    const Vector3 before = rb->transform()->position();
    LogCapture log;
    // Past the public setters (which refuse it), as if the solver had produced it.
    rb->data().body->setLinearVelocity(btVector3(std::nanf(""), 0, 0));
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "put back where it was"), 1);
    // The pose is restored exactly and the velocity is dropped, since a velocity that is not a
    // number would break the next step again.
    EXPECT_EQ(rb->transform()->position(), before);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    Steps(1);
    EXPECT_TRUE(std::isfinite(rb->position().x));
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersUnlessSet) {
    GameObject* root = GameObject::Create("Body");
    root->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    GameObject* child = GameObject::Create("Heavy", root->transform());
    child->transform()->SetLocalPosition({3, 0, 0});
    child->AddComponent<BoxCollider>()->SetSize({2, 1, 1});  // twice the volume
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(6);
    // Volume-weighted: (1·0 + 2·3) / 3 = 2.
    EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);
    // A centre set by hand replaces the computed one in full, x included, until ResetCenterOfMass.
    rb->SetCenterOfMass({0, -0.5f, 0});
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-6f);
    // The body stands unrotated at the origin, so world and local centre are the same here.
    EXPECT_NEAR(rb->worldCenterOfMass().y, -0.5f, 1e-6f);
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);
    // Moving a child collider moves the centre with it at the next step.
    child->transform()->SetLocalPosition({6, 0, 0});
    Steps(1);
    // The child has two thirds of the volume: (1·0 + 2·6) / 3 = 4.
    EXPECT_NEAR(rb->centerOfMass().x, 4.0f, 1e-4f);
}

TEST_F(RigidbodyTest, InertiaAddsTheOffsetOfEachPart) {
    // Two 1 m cubes at x = ±1, 4 kg in all: I_y = 2·(2·(1+1)/12) + 4·1² = 4.667, I_x = 2·2/6 = 0.667.
    GameObject* root = GameObject::Create("Dumbbell");
    for (float x : {-1.0f, 1.0f}) {
        GameObject* part = GameObject::Create("Part", root->transform());
        part->transform()->SetLocalPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    // The root has no collider of its own, so mass and inertia are spread over the two children, 2
    // kg each.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(4);
    const Vector3 i = rb->inertiaTensor();
    EXPECT_NEAR(i.x, 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(i.y, 14.0f / 3.0f, 1e-4f);
    // The cubes are offset along x, which is at right angles to both y and z, so these two axes
    // have the same inertia.
    EXPECT_NEAR(i.z, 14.0f / 3.0f, 1e-4f);
    // A torque about y therefore spins it by T / I_y.
    rb->SetAngularDrag(0);
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->angularVelocity().y, 3.0f / 14.0f, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersBelongToTheNearestBodyAbove) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    auto* childBox = child->AddComponent<BoxCollider>();
    // With no body above it, the collider is static.
    EXPECT_EQ(childBox->attachedRigidbody(), nullptr);
    auto* rb = root->AddComponent<Rigidbody>();
    EXPECT_EQ(childBox->attachedRigidbody(), rb);
    // A collider added later joins the compound.
    GameObject* late = GameObject::Create("Late", child->transform());
    auto* lateBox = late->AddComponent<BoxCollider>();
    EXPECT_EQ(lateBox->attachedRigidbody(), rb);
    // A body in between takes its subtree.
    auto* inner = child->AddComponent<Rigidbody>();
    EXPECT_EQ(childBox->attachedRigidbody(), inner);
    EXPECT_EQ(lateBox->attachedRigidbody(), inner);
    // Removing bodies makes their colliders belong higher up, then static.
    Object::DestroyImmediate(inner);
    EXPECT_EQ(lateBox->attachedRigidbody(), rb);
    Object::DestroyImmediate(rb);
    EXPECT_EQ(lateBox->attachedRigidbody(), nullptr);
    RaycastHit hit;
    // The colliders must still be in the world after losing their body, now as statics without a
    // rigidbody.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Reparenting under another body moves the collider over.
    auto* other = GameObject::Create("Other")->AddComponent<Rigidbody>();
    late->transform()->SetParent(other->transform());
    // No step has run since the new parent was set, so the owner follows the hierarchy at once.
    EXPECT_EQ(lateBox->attachedRigidbody(), other);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTransformsAndMovePositionGivesThemSpeed) {
    Physics::SetGravity({0, -9.81f, 0});
    Ground();
    Rigidbody* pusher = Box({0, 0.5f, 0}, {1, 1, 1}, 10.0f, "Pusher");
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Box({1.2f, 0.5f, 0}, {1, 1, 1}, 1.0f, "Crate");
    Steps(5);
    for (int i = 1; i <= 50; ++i) {
        // Each target is 0.02 m further on and is reached in one 0.02 s step, which gives the 1
        // m/s checked below.
        pusher->MovePosition({0.02f * i, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-4f);
    // The pusher's front face ends at 1.0 + 0.5 = 1.5, so the crate's centre has to be near 2.0 or
    // beyond. The two started with a gap of 0.2 m.
    EXPECT_GT(crate->position().x, 1.2f + 0.5f);  // pushed ahead
    // A transform moved by game code takes the kinematic body along at once, without speed.
    pusher->transform()->SetPosition({-5, 0.5f, 0});
    Steps(1);
    EXPECT_NEAR(pusher->position().x, -5.0f, 1e-5f);
    EXPECT_NEAR(pusher->velocity().x, 0.0f, 1e-4f);
    // Kinematic bodies ignore forces and gravity.
    pusher->AddForce({1000, 0, 0});
    Steps(1);
    EXPECT_NEAR(pusher->position().x, -5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, PosesSetByGameCodeArePickedUpWithSpeedsKept) {
    Rigidbody* rb = Box({0, 0, 0}, {1, 1, 1}, 1.0f);
    rb->SetVelocity({2, 0, 0});
    Steps(1);
    rb->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 45, 0));
    Steps(1);
    // The step starts from the new pose and still applies the old speed: 10 + 2 · 0.02 = 10.04.
    EXPECT_NEAR(rb->position().x, 10.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.01f);
    // Setting the body's own pose teleports at once.
    rb->SetPosition({-3, 0, 0});
    EXPECT_NEAR(rb->transform()->position().x, -3.0f, 1e-6f);
    EXPECT_NEAR(rb->position().x, -3.0f, 1e-6f);
}

TEST_F(RigidbodyTest, TeleportHappensRightAfterTheNextStep) {
    Rigidbody* rb = Box({0, 0, 0}, {1, 1, 1}, 1.0f);
    rb->SetVelocity({1, 0, 0});
    int calls = 0;
    rb->TeleportAfterNextStep({50, 1, 0}, Quaternion::Euler(0, 90, 0), [&] { ++calls; });
    // Asking for the teleport moves nothing yet.
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f);
    Steps(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(rb->transform()->position().x, 50.0f, 1e-6f);
    // Exactly the target: the 0.02 m travelled during the step is not added to it.
    EXPECT_NEAR(rb->position().x, 50.0f, 1e-6f);
    Steps(1);
    EXPECT_EQ(calls, 1);
    // The callback ran once, and the velocity keeps its world direction although the body was
    // turned by 90 degrees.
    EXPECT_NEAR(rb->position().x, 50.0f + 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWokenOrPushed) {
    Physics::SetGravity({0, -9.81f, 0});
    Rigidbody* rb = Box({0, 10, 0}, {1, 1, 1}, 1.0f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(20);
    // Gravity is on, so an awake body would have fallen by now.
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-6f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    Steps(20);
    // Semi-implicit Euler over n steps falls g·dt²·n(n+1)/2.
    EXPECT_NEAR(rb->position().y, 10.0f - 9.81f * 0.02f * 0.02f * 210.0f, 1e-3f);
    rb->Sleep();
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
}

// An awake body that does not move leaves its transform (and all that watches it) alone; once it
// moves, its trigger and its compound part go with it.
TEST_F(RigidbodyTest, ABodyAtRestLeavesItsTransformAloneAndItsPartsFollowWhenItMoves) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Box({0, 5, 0}, {1, 1, 1}, 1.0f);
    GameObject* sensor = GameObject::Create("Sensor", rb->transform());
    // The sensor at z = 3 and the bumper at z = -2 stand clear of the body's own box, so a ray
    // straight down meets one of them and nothing else.
    sensor->transform()->SetLocalPosition({0, 0, 3});
    auto* trigger = sensor->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    GameObject* bumper = GameObject::Create("Bumper", rb->transform());
    bumper->transform()->SetLocalPosition({0, 0, -2});
    bumper->AddComponent<BoxCollider>();
    rb->WakeUp();
    Steps(2);
    // Taken after two steps, so that writes from setting the body up are not counted.
    const uint64_t version = rb->transform()->version();
    Steps(5);
    // A sleeping body would leave its transform alone as well, so the check counts only while the
    // body is awake.
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_EQ(rb->transform()->version(), version) << "nothing moved, nothing was written";
    rb->SetVelocity({5, 0, 0});
    Steps(10);
    const float x = rb->position().x;
    // Ten steps at 5 m/s cover about 1 m, enough for the rays below to miss parts that stayed
    // behind at x = 0.
    EXPECT_GT(x, 0.5f);
    RaycastHit hit;
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({x, 20, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, trigger) << "the trigger went with its body";
    ASSERT_TRUE(Physics::Raycast({x, 20, -2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, bumper->GetComponent<BoxCollider>()) << "the compound part went with it";
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    Rigidbody* rb = Box({0, 0, 0}, {1, 1, 1}, 1.0f);
    rb->SetConstraints(kFreezePositionY | kFreezeRotation);
    rb->AddForce({1, 1, 1}, ForceMode::Impulse);
    rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
    Steps(5);
    // Exactly zero, not merely near it: the impulse along y must leave no trace, while x moves
    // freely.
    EXPECT_EQ(rb->position().y, 0.0f);
    EXPECT_GT(rb->position().x, 0.0f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
}

}  // namespace
}  // namespace engine::physics_test
