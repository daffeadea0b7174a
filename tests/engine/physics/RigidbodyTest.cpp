#include "PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxComesToRestOnPlane) {
    Ground();
    Rigidbody* box = Box({0, 3, 0}, {1, 1, 1}, 2.0f);
    Steps(300);
    EXPECT_NEAR(box->position().y, 0.5f, 0.01f);
    EXPECT_LT(box->velocity().magnitude(), 0.01f);
    EXPECT_NEAR(box->position().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::physics_test
