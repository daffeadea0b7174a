// Physics benchmarks, run side by side in one program:
// 1. cost per wheel per sub-step of our WheelCollider against Bullet's own btRaycastVehicle, on the
//    same chassis over the same triangle-mesh ground;
// 2. a truck with a semi-trailer on the coupling joint and 30 cars on a flat road, all driving, at
//    50 Hz: fixed steps per second on one core, and a hash of the final state.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/VehicleSolver.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Both wheel passes are stepped by this value. The scene runs on the engine's own fixed step, so
// the "real time" figure holds only while that step is also 0.02 s.
constexpr float kDt = 0.02f;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A flat road of triangles, `width` × `length` m along +z from z = -50, a triangle pair every 10 m.
std::shared_ptr<PhysicsMesh> RoadMesh(float width, float length) {
    // The cell counts truncate: a width or length that is no multiple of 10 loses its remainder at
    // the far edge. Road(200, 400) gives 20 x 40 cells, 861 vertices and 1600 triangles, from z =
    // -50 to 350.
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->name = "Road";
    const int cellsX = static_cast<int>(width / 10), cellsZ = static_cast<int>(length / 10);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x)
            mesh->vertices.push_back({-width / 2 + x * 10.0f, 0, -50.0f + z * 10.0f});
    }
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            // Vertices lie row by row with cellsX + 1 to a row, so adding that number moves one
            // row along z. With 20 cells across, cell x = 2, z = 1 has a = 23, b = 24, c = 44, d =
            // 45.
            const uint32_t a = z * (cellsX + 1) + x, b = a + 1, c = a + cellsX + 1, d = c + 1;
            // The order a, c, b and b, c, d winds both triangles the same way, with (second -
            // first) x (third - first) pointing up. Swapping two indices would turn a triangle's
            // face to the ground.
            for (uint32_t i : {a, c, b, b, c, d}) mesh->indices.push_back(i);
        }
    }
    return mesh;
}

GameObject* Road(float width, float length) {
    GameObject* go = GameObject::Create("Road");
    go->AddComponent<MeshCollider>()->SetSharedMesh(RoadMesh(width, length));
    return go;
}

// Offsets from the vehicle's root: one axle makes two wheels, at x = -halfTrack and x =
// +halfTrack.
struct AxleLayout {
    float z;
    float halfTrack;
};

struct VehicleBuild {
    float mass;
    Vector3 hull;      // box size
    float hullHeight;  // box centre above the mounts
    float radius;
    float wheelMass;
    float travel;
    JointSpring spring;
    std::vector<AxleLayout> axles;
    float substepSpeed;
};

// Pointers to objects in the scene, not their owner: a copy, such as the one each Cruise keeps,
// refers to the same vehicle.
struct Vehicle {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

// The root sits at the height of the wheel mounts and carries the body; the hull is a child, so
// its box can be raised without moving the wheels.
Vehicle MakeVehicle(const VehicleBuild& s, const Vector3& at) {
    Vehicle v;
    v.root = GameObject::Create("Vehicle");
    v.root->transform()->SetPosition(at);
    GameObject* hull = GameObject::Create("Hull", v.root->transform());
    hull->transform()->SetLocalPosition({0, s.hullHeight, 0});
    hull->AddComponent<BoxCollider>()->SetSize(s.hull);
    v.body = v.root->AddComponent<Rigidbody>();
    v.body->SetMass(s.mass);
    // Wheels are stored left then right, axle by axle, in the order of the build. Cruise relies on
    // this: indices 0 and 1 are the steered axle, so the front axle has to come first in `axles`.
    for (const AxleLayout& a : s.axles) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject* w = GameObject::Create(side < 0 ? "WheelL" : "WheelR", v.root->transform());
            w->transform()->SetLocalPosition({side * a.halfTrack, 0, a.z});
            auto* wc = w->AddComponent<WheelCollider>();
            wc->SetRadius(s.radius);
            wc->SetMass(s.wheelMass);
            wc->SetSuspensionDistance(s.travel);
            wc->SetSuspensionSpring(s.spring);
            wc->ConfigureVehicleSubsteps(s.substepSpeed, 30, 5);
            v.wheels.push_back(wc);
        }
    }
    return v;
}

const VehicleBuild kCar{
    1400, {1.8f, 0.6f, 4.2f}, 0.55f, 0.33f, 20, 0.2f, {35000, 4000, 0.5f}, {{1.35f, 0.78f}, {-1.35f, 0.78f}},
    5.0f};

// Motor torque towards a cruising speed, brakes above it, and a steer that keeps to its lane.
class Cruise : public Behaviour {
  public:
    // Has to be set before the next fixed step, since FixedUpdate uses the body and root without a
    // check.
    Vehicle vehicle;
    float target = 15;  // m/s
    float torque = 1500;
    // 0 drives all wheels, 2 leaves the first axle undriven. Each driven wheel gets the full
    // `torque`; it is not shared out.
    int drivenFrom = 0;  // wheels from this index on are driven
    float lane = 0;      // x of the lane's centre
    void FixedUpdate() override {
        const float v = vehicle.body->localVelocity().z;
        const float offset = vehicle.root->transform()->position().x - lane;
        const float drift = vehicle.body->velocity().x;
        // Steers against both the offset from the lane and the sideways speed; the second term
        // damps the weaving. At 1 m to the right, drifting right at 0.5 m/s, it gives -2 - 2 = -4
        // degrees; 3 m off would give -6 and is held at -5. Offset and drift are along world x, so
        // this works only on a road that runs along z.
        const float steer = std::clamp(-2.0f * offset - 4.0f * drift, -5.0f, 5.0f);
        for (size_t i = 0; i < vehicle.wheels.size(); ++i) {
            WheelCollider* w = vehicle.wheels[i];
            const bool driven = static_cast<int>(i) >= drivenFrom;
            // Between target and target + 1 the vehicle rolls with neither motor nor brake, which
            // keeps it from switching between the two at each step. With a target of 15, the motor
            // pulls below 15 m/s and the brakes act above 16.
            w->SetMotorTorque(driven && v < target ? torque : 0);
            w->SetBrakeTorque(v > target + 1 ? torque : 0);
            if (i < 2) w->SetSteerAngle(steer);
        }
    }
};

// ---- 1. wheel cost against btRaycastVehicle ------------------------------------------------------

struct WheelCost {
    // All three are in seconds; main prints them as nanoseconds.
    double oursPerWheelSubstep;
    double bulletPerWheel;
    double oursPerWheelStep;
};

// Needs at least one vehicle, sub-step and step, as the times are divided by all three. Both
// halves place the same cars at the same spots and time only the wheel update, not the whole
// physics step.
WheelCost MeasureWheelCost(int vehicles, int substeps, int steps) {
    // Ours: the engine's world, the wheel pass alone, against the chassis as they drive.
    Runtime::Reset();
    Road(200, 400);
    std::vector<Vehicle> fleet;
    for (int i = 0; i < vehicles; ++i) {
        // Rows of 20 cars, 9 m apart from x = -90 to 81, the rows 12 m apart: car 25 stands at x =
        // -45, z = 12, well inside the 200 m wide road.
        Vehicle v = MakeVehicle(kCar, {-90.0f + (i % 20) * 9.0f, 0.8f, (i / 20) * 12.0f});
        // Replaces the counts set by MakeVehicle. With the same count on both sides of the
        // threshold, speed cannot change the work that is measured.
        for (WheelCollider* w : v.wheels) w->ConfigureVehicleSubsteps(0, substeps, substeps);
        fleet.push_back(v);
    }
    // Lets the cars drop from 0.8 m and settle on their springs before anything is timed.
    for (int i = 0; i < 50; ++i) PlayerLoop::RunFixedStep();
    physics_detail::PhysicsWorld& world = *physics_detail::PhysicsWorld::worlds().front();
    // A solver apart from the world's own stepping, so the wheel pass can be called and timed by
    // itself.
    physics_detail::VehicleSolver solver;
    // The timed loop runs without the rest of the physics step, so the forward speed is put back
    // to 12 m/s before each pass and the wheel forces cannot build up in it.
    auto drive = [&] {
        for (Vehicle& v : fleet) v.body->SetVelocity({0, 0, 12});
    };
    drive();
    // One untimed pass keeps whatever a fresh solver sets up at first use out of the rounds.
    solver.Step(world, world.bodies(), kDt);
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = Clock::now();
        for (int s = 0; s < steps; ++s) {
            drive();
            solver.Step(world, world.bodies(), kDt);
        }
        // The fastest of five rounds is the one least disturbed by other work on the machine.
        best = std::min(best, Seconds(t0));
    }
    // kCar has two axles, hence four wheels a car. With 40 cars and 200 steps, a round covers 160
    // x 200 = 32,000 wheel updates.
    const double wheels = vehicles * 4.0;
    const double ours = best / steps / wheels;

    // Bullet's vehicle: the same chassis shape and mass over the same mesh, one ray and one solve
    // per wheel per step.
    btDefaultCollisionConfiguration config;
    // Bullet's world keeps plain pointers to these objects, so they are declared before it and
    // destroyed after it.
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver bulletSolver;
    btDiscreteDynamicsWorld bullet(&dispatcher, &broadphase, &bulletSolver, &config);
    auto mesh = RoadMesh(200, 400);
    std::vector<int> indices(mesh->indices.begin(), mesh->indices.end());
    // The array refers to the indices and vertices in place and copies nothing: `indices` and
    // `mesh` have to outlive the shape. The cast needs Vector3 to begin with three values of
    // btScalar's type; the stride takes care of its size.
    btTriangleIndexVertexArray triangles(mesh->triangleCount(), indices.data(), 3 * sizeof(int),
                                         static_cast<int>(mesh->vertices.size()),
                                         reinterpret_cast<btScalar*>(mesh->vertices.data()), sizeof(Vector3));
    btBvhTriangleMeshShape groundShape(&triangles, true);
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    bullet.addCollisionObject(&ground);
    // btBoxShape takes half extents, so the 1.8 m wide hull is passed as 0.9.
    btBoxShape hullShape(btVector3(kCar.hull.x, kCar.hull.y, kCar.hull.z) * 0.5f);
    btCompoundShape chassisShape;
    // The compound raises the box by hullHeight while the body's origin, which Bullet takes as the
    // centre of mass, stays at the height of the wheel mounts.
    chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, kCar.hullHeight, 0)),
                               &hullShape);
    btVector3 inertia;
    chassisShape.calculateLocalInertia(kCar.mass, inertia);
    btDefaultVehicleRaycaster raycaster(&bullet);
    btRaycastVehicle::btVehicleTuning tuning;
    // The spring over a quarter of the car's mass: 35000 / 350 = 100.
    tuning.m_suspensionStiffness = kCar.spring.spring / (kCar.mass / 4);
    tuning.m_suspensionDamping = 2.3f;
    tuning.m_suspensionCompression = 4.4f;
    tuning.m_frictionSlip = 1.0f;
    // Bullet wants centimetres here: 0.2 m becomes 20.
    tuning.m_maxSuspensionTravelCm = kCar.travel * 100;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> chassis;
    std::vector<std::unique_ptr<btRaycastVehicle>> cars;
    for (int i = 0; i < vehicles; ++i) {
        btTransform start(btQuaternion::getIdentity(),
                          btVector3(-90.0f + (i % 20) * 9.0f, 0.8f, (i / 20) * 12.0f));
        motions.push_back(std::make_unique<btDefaultMotionState>(start));
        chassis.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            kCar.mass, motions.back().get(), &chassisShape, inertia)));
        // Keeps Bullet from putting a settled car to sleep.
        chassis.back()->setActivationState(DISABLE_DEACTIVATION);
        bullet.addRigidBody(chassis.back().get());
        cars.push_back(std::make_unique<btRaycastVehicle>(tuning, chassis.back().get(), &raycaster));
        // Axis indices for right, up and forward: x, y and z, as in the engine's scene.
        cars.back()->setCoordinateSystem(0, 1, 2);
        for (const AxleLayout& a : kCar.axles) {
            for (float side : {-1.0f, 1.0f}) {
                cars.back()->addWheel(btVector3(side * a.halfTrack, 0, a.z), btVector3(0, -1, 0),
                                      btVector3(-1, 0, 0), kCar.travel, kCar.radius, tuning, a.z > 0);
            }
        }
        // As an action, the vehicle is updated inside stepSimulation, which the settling steps
        // below need to hold the car up.
        bullet.addAction(cars.back().get());
    }
    // One sub-step at most, of the same length as the time passed in, so each call makes exactly
    // one step.
    for (int i = 0; i < 50; ++i) bullet.stepSimulation(kDt, 1, kDt);
    auto driveBullet = [&] {
        for (auto& c : chassis) c->setLinearVelocity(btVector3(0, 0, 12));
    };
    // `best` still holds the engine's time and has to start afresh.
    best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = Clock::now();
        for (int s = 0; s < steps; ++s) {
            driveBullet();
            // Called directly instead of through stepSimulation, which would add collision and the
            // rigid body solve to the time.
            for (auto& c : cars) c->updateVehicle(kDt);
        }
        best = std::min(best, Seconds(t0));
    }
    const double theirs = best / steps / wheels;
    // The cars and chassis are declared after the world and so destroyed before it; taking them
    // out first leaves it no dangling pointers.
    for (auto& c : cars) bullet.removeAction(c.get());
    for (auto& c : chassis) bullet.removeRigidBody(c.get());
    bullet.removeCollisionObject(&ground);
    return {ours / substeps, theirs, ours};
}

// ---- 2. the traffic scene ------------------------------------------------------------------------

struct SceneResult {
    double stepsPerSecond;
    uint64_t hash;
    float truckSpeed;
    float trailerAngle;
    int wheels;
};

// Hashes the exact bits of 13 floats a body, so a difference in the last bit, or 0 against -0,
// changes the result. The order of the bodies counts too: compare only lists filled in the same
// order.
uint64_t HashBodies(const std::vector<Rigidbody*>& bodies) {
    uint64_t hash = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
        const Vector3 p = rb->position(), v = rb->velocity(), w = rb->angularVelocity();
        const Quaternion q = rb->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

// Needs at least 2 steps, because the first is not timed and the rate is taken over steps - 1.
SceneResult RunScene(int steps) {
    Runtime::Reset();
    Road(60, 2200);
    std::vector<Rigidbody*> bodies;
    int wheels = 0;

    // Tractor: steered front axle, two driven rear axles. Trailer: three axles at the back, loaded.
    const VehicleBuild tractorBuild{8000,
                                    {2.5f, 1.2f, 6.0f},
                                    1.0f,
                                    0.52f,
                                    200,
                                    0.25f,
                                    {600000, 60000, 0.5f},
                                    {{2.0f, 1.0f}, {-1.4f, 0.95f}, {-2.7f, 0.95f}},
                                    8.33f};
    const VehicleBuild trailerBuild{28000,
                                    {2.5f, 1.4f, 13.0f},
                                    1.2f,
                                    0.52f,
                                    200,
                                    0.25f,
                                    {1100000, 110000, 0.5f},
                                    {{-3.0f, 0.95f}, {-4.3f, 0.95f}, {-5.6f, 0.95f}},
                                    6.0f};
    Vehicle tractor = MakeVehicle(tractorBuild, {0, 0.9f, 20});
    Vehicle trailer = MakeVehicle(trailerBuild, {0, 0.9f, 20 - 8.0f});
    trailer.body->SetCenterOfMass({0, 1.0f, 0});
    auto* coupling = trailer.root->AddComponent<ConfigurableJoint>();
    // The trailer's root is at z = 12, so the anchor lies at z = 18 and y = 1.8: 2 m behind the
    // tractor's root, between its two rear axles.
    coupling->SetAnchor({0, 0.9f, 6.0f});
    coupling->SetXMotion(ConfigurableJointMotion::Locked);
    coupling->SetYMotion(ConfigurableJointMotion::Locked);
    coupling->SetZMotion(ConfigurableJointMotion::Locked);
    // Pitch is held to 10 degrees each way and roll to 6. No limit is set for the turn about the
    // vertical axis, where truck and trailer fold in a bend.
    coupling->SetAngularXMotion(ConfigurableJointMotion::Limited);
    coupling->SetAngularZMotion(ConfigurableJointMotion::Limited);
    coupling->SetLowAngularXLimit({-10, 0});
    coupling->SetHighAngularXLimit({10, 0});
    coupling->SetAngularZLimit({6, 0});
    coupling->SetConnectedBody(tractor.body);
    auto* truckDriver = tractor.root->AddComponent<Cruise>();
    truckDriver->vehicle = tractor;
    truckDriver->target = 20;
    truckDriver->torque = 9000;
    // Skips the steered axle: four wheels with 9000 each pull the 36 t of both bodies.
    truckDriver->drivenFrom = 2;
    bodies.push_back(tractor.body);
    bodies.push_back(trailer.body);
    wheels += static_cast<int>(tractor.wheels.size() + trailer.wheels.size());

    // Thirty cars in six lanes beside the truck, each lane at its own speed; one car in three is
    // driven on the front axle.
    for (int i = 0; i < 30; ++i) {
        // Lanes 0 to 2 are at x = -18, -13, -8 and lanes 3 to 5 at 8, 13, 18, which leaves the
        // middle to the truck. Car 8 is in lane 2 at x = -8, z = 5.
        const int lane = i % 6;
        const float x = (lane < 3 ? -18.0f : 8.0f) + (lane % 3) * 5.0f;
        Vehicle car = MakeVehicle(kCar, {x, 0.6f, -20.0f + (i / 6) * 25.0f});
        auto* driver = car.root->AddComponent<Cruise>();
        driver->vehicle = car;
        // From 10 m/s in lane 0 to 25 in lane 5. Cars in one lane share a target, so they have no
        // cause to run into the one ahead. A minute at 25 m/s is 1500 m, within the road's 2150 m
        // ahead of the origin.
        driver->target = 10.0f + static_cast<float>(lane) * 3.0f;
        driver->torque = 600;
        // 0 drives all four wheels, 2 the rear pair. As lanes repeat every six cars, the cars with
        // 0 are those of lanes 0 and 3.
        driver->drivenFrom = i % 3 == 0 ? 0 : 2;
        driver->lane = x;
        bodies.push_back(car.body);
        wheels += static_cast<int>(car.wheels.size());
    }

    PlayerLoop::RunFixedStep();  // first step: shapes, joints and wheel rays are built
    const auto t0 = Clock::now();
    // Starts at 1 because the step above counts as the first.
    for (int s = 1; s < steps; ++s) PlayerLoop::RunFixedStep();
    const double seconds = Seconds(t0);
    const Vector3 tf = tractor.root->transform()->forward(), rf = trailer.root->transform()->forward();
    SceneResult r;
    r.stepsPerSecond = (steps - 1) / seconds;
    r.hash = HashBodies(bodies);
    r.truckSpeed = tractor.body->velocity().magnitude();
    r.trailerAngle = Vector3::Angle(tf, rf);
    r.wheels = wheels;
    return r;
}

}  // namespace

int main() {
    Log::SetStderrLevel(LogLevel::Warning);
    RegisterModules();

    const int kVehicles = 40;
    // 5 and 30 are the two sub-step counts MakeVehicle configures, so both cases of a driving
    // vehicle are measured.
    const WheelCost five = MeasureWheelCost(kVehicles, 5, 200);
    const WheelCost thirty = MeasureWheelCost(kVehicles, 30, 100);
    std::printf("wheel update, %d cars over a triangle-mesh road:\n", kVehicles);
    std::printf("  WheelCollider  5 sub-steps: %.0f ns per wheel per step, %.0f ns per wheel per sub-step\n",
                five.oursPerWheelStep * 1e9, five.oursPerWheelSubstep * 1e9);
    std::printf("  WheelCollider 30 sub-steps: %.0f ns per wheel per step, %.0f ns per wheel per sub-step\n",
                thirty.oursPerWheelStep * 1e9, thirty.oursPerWheelSubstep * 1e9);
    std::printf("  btRaycastVehicle (1 step):  %.0f ns per wheel per step\n", five.bulletPerWheel * 1e9);
    std::printf("  per step with 5 sub-steps: %.2f times Bullet's\n",
                five.oursPerWheelStep / five.bulletPerWheel);

    const int kSteps = 3000;  // one minute of play
    const SceneResult first = RunScene(kSteps);
    const SceneResult second = RunScene(kSteps);
    // Only the speed comes from the faster run; the state printed below is the first run's, and
    // the hashes tell whether the second ended the same.
    const SceneResult& best = first.stepsPerSecond > second.stepsPerSecond ? first : second;
    std::printf("traffic scene: truck and trailer + 30 cars, %d wheels, %d steps at 50 Hz\n", first.wheels,
                kSteps);
    // Steps per second times seconds per step gives the real-time factor: 5000 steps/s would be
    // 100 times.
    std::printf("  %.0f steps/s (%.1f us per step, %.0fx real time)\n", best.stepsPerSecond,
                1e6 / best.stepsPerSecond, best.stepsPerSecond * kDt);
    std::printf("  truck at %.1f m/s, trailer %.1f degrees off the truck's heading\n", first.truckSpeed,
                first.trailerAngle);
    std::printf("  two runs identical: %s\n", first.hash == second.hash ? "yes" : "NO");

    // One of our sub-steps against one whole Bullet update, since that makes one ray and one solve
    // per wheel; the ratio printed earlier compares full steps instead.
    std::printf("figure wheel_cost_ratio %.2f\n", five.oursPerWheelSubstep / five.bulletPerWheel);
    std::printf("figure physics_scene_steps_per_s %.0f\n", best.stepsPerSecond);
    std::printf("figure physics_scene_hash %016llx\n", static_cast<unsigned long long>(first.hash));
    Runtime::Reset();
    // Runs that differ fail the program, after the figures have been printed.
    return first.hash == second.hash ? 0 : 1;
}
