/*
 * Checks colliders from their setters through to the physics world. Shapes are placed in a scene,
 * changed through their components, and then observed by raycasts, bounds, closest points or
 * simulated motion. The tests cover refused input, shared and per-collider materials, friction on
 * slopes, limits on triangle meshes, and colliders that come and go. Changes to a transform after
 * the collider exists are synced or stepped before physics is asked about them, while enabling and
 * disabling is expected to take effect at once.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {
namespace {

using ColliderTest = PhysicsTest;

// Creates an object with one collider of type T. The pose is set before the component is added, so
// the collider starts in its final place.
template <typename T>
T* Make(const Vector3& position, const Quaternion& rotation = Quaternion::identity()) {
    GameObject* go = GameObject::Create("Shape");
    go->transform()->SetPositionAndRotation(position, rotation);
    return go->AddComponent<T>();
}

// A corner tetrahedron with three edges of length 1 along the axes. The triangles are wound so
// that the cross product of their first two edges points outwards; keep that order when editing
// the indices.
std::shared_ptr<PhysicsMesh> Tetrahedron() {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->name = "Tetra";
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh->indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    return mesh;
}

TEST_F(ColliderTest, NegativeOrNonFiniteSizesAreRefused) {
    auto* box = Make<BoxCollider>({0, 0, 0});
    auto* sphere = Make<SphereCollider>({5, 0, 0});
    auto* capsule = Make<CapsuleCollider>({10, 0, 0});
    // Capture starts after the setup, so the count below covers just the setter calls.
    LogCapture log;
    box->SetSize({1, -1, 1});
    box->SetSize({1, std::nanf(""), 1});
    box->SetCenter({std::numeric_limits<float>::infinity(), 0, 0});
    sphere->SetRadius(-0.1f);
    capsule->SetHeight(-2);
    capsule->SetRadius(std::nanf(""));
    // Directions are axis numbers, with 1 as the default; 3 is past the last axis.
    capsule->SetDirection(3);
    // Each of the seven refused calls logs one error, and the checks that follow show the old
    // values still in place.
    EXPECT_EQ(log.Count(LogLevel::Error), 7);
    EXPECT_EQ(box->size(), Vector3::one());
    EXPECT_EQ(box->center(), Vector3::zero());
    EXPECT_EQ(sphere->radius(), 0.5f);
    EXPECT_EQ(capsule->height(), 2.0f);
    EXPECT_EQ(capsule->direction(), 1);
    // The box can still be hit, so the refused sizes have not damaged its physics shape.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
}

TEST_F(ColliderTest, BoundsCoverTheShapeInWorldSpace) {
    auto* box = Make<BoxCollider>({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    box->SetSize({4, 2, 1});
    box->SetCenter({0, 1, 0});
    const Bounds b = box->bounds();
    // The turn about y leaves the centre offset of (0,1,0) alone, so the centre is at 2 + 1.
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    // Turned a quarter about y, the 4 m side lies along z.
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    // Extents are half sizes, so the 4 m side gives 2.
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
    auto* capsule = Make<CapsuleCollider>({0, 0, 0});
    capsule->SetDirection(0);
    capsule->SetHeight(3);
    capsule->SetRadius(0.5f);
    // The height includes both round caps: half of 3 is 1.5, with no radius added.
    EXPECT_NEAR(capsule->bounds().extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 1e-5f);
    // A scaled object scales its collider.
    auto* sphere = Make<SphereCollider>({0, 0, 0});
    // A sphere cannot stretch unevenly, so it takes the largest scale: 0.5 * 3 = 1.5.
    sphere->transform()->SetLocalScale({2, 3, 1});
    // The scale changed after the collider was made; this passes it on to physics before the
    // bounds are read.
    Physics::SyncTransforms();
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-5f);
    // A disabled collider has empty bounds at its position.
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
}

TEST_F(ColliderTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    auto* box = Make<BoxCollider>({0, 0, 0}, Quaternion::Euler(0, 45, 0));
    box->SetSize({2, 2, 2});
    auto* sphere = Make<SphereCollider>({10, 0, 0});
    sphere->SetRadius(2);
    // The default height of 2 and radius of 0.5 put the cap's top at y = 1 and the side at x =
    // 20.5.
    auto* capsule = Make<CapsuleCollider>({20, 0, 0});
    auto* hull = Make<MeshCollider>({30, 0, 0});
    hull->SetSharedMesh(Tetrahedron());
    hull->SetConvex(true);
    struct Case {
        Collider* c;
        Vector3 query;
        Vector3 expected;
        float tolerance;
    };
    // Half the diagonal of a 2 by 2 square: the 45 degree turn brings a vertical edge of the box
    // onto the x axis at this distance.
    const float s = std::sqrt(2.0f);
    for (const Case& k : {
             Case{box, {5, 0, 0}, {s, 0, 0}, 1e-4f},    // corner of the turned box
             Case{box, {0, 0.5f, 0}, {0, 0.5f, 0}, 0},  // inside
             Case{sphere, {10, 5, 0}, {10, 2, 0}, 1e-5f},
             Case{capsule, {20, 5, 0}, {20, 1, 0}, 1e-5f},     // top of the upper cap
             Case{capsule, {23, 0, 0}, {20.5f, 0, 0}, 1e-5f},  // side of the cylinder
             Case{hull, {28, 0.2f, 0.2f}, {30, 0.2f, 0.2f}, 0.02f},
         }) {
        const Vector3 got = k.c->ClosestPoint(k.query);
        // The small extra margin keeps the case with zero tolerance from being an exact float
        // comparison.
        EXPECT_NEAR((got - k.expected).magnitude(), 0.0f, k.tolerance + 1e-6f)
            << k.query.x << "," << k.query.y;
    }
}

TEST_F(ColliderTest, MaterialsAreSharedUntilTheColliderAsksForItsOwn) {
    auto shared = std::make_shared<PhysicMaterial>("Asfalto");
    shared->SetDynamicFriction(0.9f);
    auto* a = Make<BoxCollider>({0, 0, 0});
    auto* b = Make<BoxCollider>({5, 0, 0});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(&a->effectiveMaterial(), shared.get());
    // The first call makes a private copy of the shared material, and later calls return that same
    // copy. Edits to it therefore reach neither the shared material nor b.
    PhysicMaterial* own = a->material();
    EXPECT_EQ(own->name(), "Asfalto (Instance)");
    EXPECT_EQ(own->dynamicFriction(), 0.9f);
    EXPECT_EQ(a->material(), own);  // made once
    own->SetDynamicFriction(0.1f);
    EXPECT_EQ(shared->dynamicFriction(), 0.9f);
    EXPECT_EQ(&b->effectiveMaterial(), shared.get());
    // With no material assigned, the copy is made from the default one.
    EXPECT_EQ(Make<BoxCollider>({9, 0, 0})->material()->name(), "Default (Instance)");
    LogCapture log;
    shared->SetStaticFriction(-1);
    shared->SetBounciness(std::nanf(""));
    EXPECT_EQ(log.Count(LogLevel::Error, "[PhysicMaterial]"), 2);
}

TEST_F(ColliderTest, MaterialsCombineAsTheirModesSay) {
    using M = PhysicMaterialCombine;
    struct Case {
        M a, b;
        float expected;
    };
    // When the two modes differ, one of them decides for the pair: Minimum wins over Average,
    // Multiply over Average (0.2 * 0.8 = 0.16), and Maximum over Minimum.
    for (const Case& k : {Case{M::Average, M::Average, 0.5f}, Case{M::Minimum, M::Average, 0.2f},
                          Case{M::Average, M::Multiply, 0.16f}, Case{M::Maximum, M::Minimum, 0.8f}}) {
        EXPECT_NEAR(PhysicMaterial::Combine(0.2f, k.a, 0.8f, k.b), k.expected, 1e-6f);
    }
    // On a slope of 0.5 a box slides on ice and stays on rubber.
    Physics::SetGravity({0, -9.81f, 0});
    // A box holds on a slope when friction is at least the tangent of its angle. Here that is 0.5,
    // at about 26.6 degrees, and the two frictions tried lie on either side of it.
    const float degrees = std::atan(0.5f) * 57.2957795f;
    for (float friction : {0.05f, 1.0f}) {
        Runtime::Reset();
        auto material = std::make_shared<PhysicMaterial>("Surface");
        material->SetDynamicFriction(friction);
        material->SetStaticFriction(friction);
        // With Minimum the lower friction of the pair counts, so the box's own material does not
        // raise the 0.05 surface.
        material->SetFrictionCombine(M::Minimum);
        Ground(0, degrees)->SetSharedMaterial(material);
        // The centre is half the box's height along the tilted normal, so its lower face starts on
        // the slope.
        Rigidbody* box = Box(Quaternion::Euler(degrees, 0, 0) * Vector3(0, 0.5f, 0), {1, 1, 1}, 1.0f);
        box->transform()->SetRotation(Quaternion::Euler(degrees, 0, 0));
        Steps(100);
        if (friction < 0.5f) {
            // At a friction of 0.05 the box gains about 3.9 m/s each second, so two seconds take
            // it far past this limit.
            EXPECT_GT(box->velocity().magnitude(), 1.0f);
        } else {
            EXPECT_LT(box->velocity().magnitude(), 0.05f);
        }
    }
}

TEST_F(ColliderTest, StaticFrictionHoldsAtRestAndDynamicFrictionActsWhileSliding) {
    Physics::SetGravity({0, -9.81f, 0});
    const float degrees = std::atan(0.5f) * 57.2957795f;  // needs a friction of 0.5 to hold
    auto material = std::make_shared<PhysicMaterial>("Tarmac");
    // The slope needs 0.5, which lies between the two values: static friction can hold the box at
    // rest, but dynamic friction cannot stop it once it moves.
    material->SetStaticFriction(0.7f);
    material->SetDynamicFriction(0.3f);
    material->SetFrictionCombine(PhysicMaterialCombine::Minimum);
    Ground(0, degrees)->SetSharedMaterial(material);
    const Quaternion tilt = Quaternion::Euler(degrees, 0, 0);
    Rigidbody* box = Box(tilt * Vector3(0, 0.5f, 0), {1, 1, 1}, 1.0f);
    box->transform()->SetRotation(tilt);
    box->GetComponent<BoxCollider>()->SetSharedMaterial(material);
    Steps(100);
    EXPECT_LT(box->velocity().magnitude(), 0.02f);
    // Set sliding down the slope (the tilted +z), it keeps going: a = g (sinθ − μd cosθ).
    box->SetVelocity(tilt * Vector3(0, 0, 2));
    Steps(5);
    // The start speed is read a few steps after the push, with the box already sliding, so those
    // steps stay out of the measurement.
    const float v0 = box->velocity().magnitude();
    Steps(50);
    // With sin about 0.447 and cos about 0.894 this is roughly 1.75 m/s²; the 50 steps of 0.02 s
    // make up one second.
    const float expected = 9.81f * (std::sin(degrees / 57.2957795f) - 0.3f * std::cos(degrees / 57.2957795f));
    EXPECT_NEAR((box->velocity().magnitude() - v0) / (50 * 0.02f), expected, 0.15f * expected);
}

TEST_F(ColliderTest, TriangleMeshesAreStaticOrKinematicOnly) {
    auto ground = std::make_shared<PhysicsMesh>();
    ground->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound to face up, towards the rays. They share the diagonal x = z, so the
    // ray at (5,-5) meets triangle 0 and the one at (-5,5) triangle 1.
    ground->indices = {0, 2, 1, 0, 3, 2};
    auto* mesh = Make<MeshCollider>({0, 0, 0});
    mesh->SetSharedMesh(ground);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 3, -5}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast({-5, 3, 5}, Vector3::down(), hit));
    EXPECT_EQ(hit.triangleIndex, 1);

    LogCapture log;
    auto bad = std::make_shared<PhysicsMesh>();
    bad->vertices = {{0, 0, 0}};
    // With a single vertex, only index 0 is valid; the mesh is refused and the previous one stays
    // assigned.
    bad->indices = {0, 1, 2};
    mesh->SetSharedMesh(bad);
    EXPECT_EQ(log.Count(LogLevel::Error, "indices out of range"), 1);
    EXPECT_EQ(mesh->sharedMesh(), ground);

    // A non-convex mesh on a dynamic body is left out of its shape, with an error.
    GameObject* go = GameObject::Create("Moving");
    go->transform()->SetPosition({0, 10, 0});
    go->AddComponent<MeshCollider>()->SetSharedMesh(ground);
    go->AddComponent<Rigidbody>();
    // The mesh is accepted while the object has no body; the error is expected by the end of the
    // first step with the Rigidbody attached.
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "non-convex mesh"), 1);
    go->GetComponent<MeshCollider>()->SetConvex(true);
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::down(), hit));
    // The static ground lies under the same ray, so this confirms that the moving mesh above it
    // was hit.
    EXPECT_EQ(hit.collider, go->GetComponent<MeshCollider>());
}

TEST_F(ColliderTest, DisabledCollidersAndInactiveObjectsAreNotThere) {
    auto* box = Make<BoxCollider>({0, 0, 0});
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    // No step or sync follows these changes, so queries must see them immediately.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    Object::DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
}

TEST_F(ColliderTest, RaycastAgainstOneColliderOnly) {
    auto* a = Make<BoxCollider>({0, 0, 0});
    auto* b = Make<SphereCollider>({0, -3, 0});
    RaycastHit hit;
    // A scene-wide ray would meet the box first; a collider's own Raycast tests that collider
    // alone.
    ASSERT_TRUE(b->Raycast(Ray({0, 5, 0}, Vector3::down()), hit, 100));
    EXPECT_EQ(hit.collider, b);
    // From y = 5 down to the top of the sphere at -3 + 0.5 is 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    EXPECT_FALSE(a->Raycast(Ray({3, 5, 0}, Vector3::down()), hit, 100));
    // The top of the box is 4.5 away, beyond the maximum distance of 2.
    EXPECT_FALSE(a->Raycast(Ray({0, 5, 0}, Vector3::down()), hit, 2));
}

}  // namespace
}  // namespace engine::physics_test
