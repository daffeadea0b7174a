/*
 * Runs one busy physics scene twice from a fresh runtime and compares a hash of the final state
 * bit for bit. The scene builder creates every object in a fixed order, steps the simulation and
 * folds the poses, velocities and wheel speeds into one number. A third run with a slightly
 * changed torque shows that the hash reacts to the motion.
 */
#include <cstdint>
#include <cstring>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {
namespace {

class DeterminismTest : public PhysicsTest {
  protected:
    // A driven, steered chassis towing a trailer, a pile of boxes and balls, a trigger: 6 s of it.
    static uint64_t RunScene(float torque) {
        Ground();
        ChassisBuild build;
        Chassis car = MakeChassis(build, {0, 1.2f, 0});
        Chassis trailer = MakeChassis(build, {0, 1.2f, -6.5f});
        auto* hitch = trailer.root->AddComponent<ConfigurableJoint>();
        // In world space this is (0, 1.8, -2): the trailer's root at z = -6.5 plus 4.5, level with
        // the car's rear axle.
        hitch->SetAnchor({0, 0.6f, 4.5f});
        hitch->SetXMotion(ConfigurableJointMotion::Locked);
        hitch->SetYMotion(ConfigurableJointMotion::Locked);
        hitch->SetZMotion(ConfigurableJointMotion::Locked);
        hitch->SetConnectedBody(car.body);
        car.DriveRear(torque);
        car.SteerFront(8);
        std::vector<Rigidbody*> bodies{car.body, trailer.body};
        for (int i = 0; i < 12; ++i) {
            // Four columns in three layers. For i = 5 the box sits at x = -4.9, y = 1.65, z = 8.4.
            Rigidbody* rb = Box({-6.0f + (i % 4) * 1.1f, 0.6f + (i / 4) * 1.05f, 8.0f + (i % 3) * 0.2f},
                                {1, 1, 1}, 50.0f);
            bodies.push_back(rb);
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* go = GameObject::Create("Ball");
            go->transform()->SetPosition({3.0f + i * 0.3f, 4.0f + i, 10.0f});
            go->AddComponent<SphereCollider>()->SetRadius(0.3f);
            bodies.push_back(go->AddComponent<Rigidbody>());
        }
        GameObject* zone = GameObject::Create("Zone");
        zone->transform()->SetPosition({0, 1, 12});
        auto* trigger = zone->AddComponent<BoxCollider>();
        trigger->SetSize({6, 2, 6});
        trigger->SetIsTrigger(true);
        Steps(300);

        // The hash depends on order, so the bodies must be visited in the same sequence on each
        // run.
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&](float f) {
            uint32_t bits;
            // Takes the raw bits, so there is no tolerance: even 0.0 and -0.0 differ.
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        };
        for (Rigidbody* rb : bodies) {
            const Vector3 p = rb->position(), v = rb->velocity(), w = rb->angularVelocity();
            const Quaternion q = rb->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}) mix(f);
        }
        for (WheelCollider* w : car.wheels) mix(w->rpm());
        return hash;
    }
};

TEST_F(DeterminismTest, TheSameSceneSteppedTwiceFromTheSameStartGivesBitIdenticalPoses) {
    const uint64_t first = RunScene(1500);
    // Without a reset the second scene would be built among the objects of the first.
    Runtime::Reset();
    const uint64_t second = RunScene(1500);
    EXPECT_EQ(first, second);
    // The hash does see the simulation: a slightly different torque gives another result.
    Runtime::Reset();
    EXPECT_NE(RunScene(1501), first);
}

}  // namespace
}  // namespace engine::physics_test
