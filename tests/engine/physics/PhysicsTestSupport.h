/*
 * Provides the common fixture and scene builders for the physics tests. The fixture resets the
 * modules around each test and advances the simulation in whole fixed steps, without running full
 * frames. Its helpers create a static ground and dynamic boxes, while the chassis builder
 * assembles a hull, a body and four wheels from a set of dimensions. The raw pointers handed out
 * are valid only while their objects exist, so they must not be used after a runtime reset.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics_test {

// Each case starts from an empty runtime with default physics settings.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetModules(); }
    void TearDown() override { ResetModules(); }

    // With the default step of 0.02 s, Steps(50) is one second of simulation.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) PlayerLoop::RunFixedStep();
    }
    static float dt() { return Time::fixedDeltaTime(); }

    // A static box whose top face is at y = top, tilted about X by `degrees`.
    static BoxCollider* Ground(float top = 0.0f, float degrees = 0.0f, const Vector3& size = {400, 2, 400}) {
        GameObject* go = GameObject::Create("Ground");
        go->transform()->SetRotation(Quaternion::Euler(degrees, 0, 0));
        // Moves the centre half a thickness along the slab's own down direction, so the top face
        // passes through (0, top, 0) at any tilt. By default the centre is at y = -1.
        go->transform()->SetPosition(go->transform()->rotation() * Vector3(0, -size.y * 0.5f, 0) +
                                     Vector3(0, top, 0));
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // The position is the centre and the size the full extent, so a box 1 m high at y = 5.5 has
    // its underside at y = 5.
    static Rigidbody* Box(const Vector3& position, const Vector3& size, float mass,
                          const char* name = "Box") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

// A box chassis on four wheels at (±halfTrack, 0, ±halfBase) of its root, wheels on child objects.
struct Chassis {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    // The drive and steering helpers index into this order, so it must not change, and they need
    // all four entries.
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

    float speed() const { return body->velocity().magnitude(); }
    // Each rear wheel gets the full torque; it is not split between them.
    void DriveRear(float torque) const {
        wheels[2]->SetMotorTorque(torque);
        wheels[3]->SetMotorTorque(torque);
    }
    void SteerFront(float degrees) const {
        wheels[0]->SetSteerAngle(degrees);
        wheels[1]->SetSteerAngle(degrees);
    }
    void ForEach(const std::function<void(WheelCollider&)>& f) const {
        for (WheelCollider* w : wheels) f(*w);
    }
};

struct ChassisBuild {
    float mass = 10000;
    float halfTrack = 1.0f;
    float halfBase = 2.0f;
    float radius = 0.5f;
    float wheelMass = 50;
    float travel = 0.4f;
    JointSpring spring{250000, 30000, 0.5f};
    float dampingRate = 0.25f;
};

inline Chassis MakeChassis(const ChassisBuild& build, const Vector3& position,
                           const Quaternion& rotation = Quaternion::identity()) {
    Chassis c;
    c.root = GameObject::Create("Chassis");
    c.root->transform()->SetPositionAndRotation(position, rotation);
    GameObject* hull = GameObject::Create("Hull", c.root->transform());
    hull->transform()->SetLocalPosition({0, 0.6f, 0});
    // Spans 0.4 to 0.8 above the root, clear of the wheel mounts at height 0, and extends 0.25
    // past the mounts at each end by default.
    hull->AddComponent<BoxCollider>()->SetSize({build.halfTrack * 2, 0.4f, build.halfBase * 2 + 0.5f});
    c.body = c.root->AddComponent<Rigidbody>();
    c.body->SetMass(build.mass);
    c.body->SetAngularDrag(0);
    const Vector3 mounts[4] = {{-build.halfTrack, 0, build.halfBase},
                               {build.halfTrack, 0, build.halfBase},
                               {-build.halfTrack, 0, -build.halfBase},
                               {build.halfTrack, 0, -build.halfBase}};
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    // The order of the mounts and names fixes the order of the wheels vector.
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(names[i], c.root->transform());
        w->transform()->SetLocalPosition(mounts[i]);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->SetRadius(build.radius);
        wc->SetMass(build.wheelMass);
        wc->SetSuspensionDistance(build.travel);
        wc->SetSuspensionSpring(build.spring);
        wc->SetWheelDampingRate(build.dampingRate);
        c.wheels.push_back(wc);
    }
    // The centre of mass sits at the mounts' height, in the middle.
    c.body->SetCenterOfMass(Vector3::zero());
    return c;
}

// Root height at rest on flat ground at y = 0: wheel radius plus the extended travel.
inline float RestHeight(const ChassisBuild& s, float gravity = 9.81f) {
    // Each wheel's spring carries a quarter of the mass: 10000 · 9.81 / (4 · 250000) = 0.098 m by
    // default. The spring rate must not be zero, and wheelMass is left out.
    const float sag = s.mass * gravity / (4.0f * s.spring.spring);
    // With the defaults this is 0.5 + 0.4 - 0.5 · 0.4 - 0.098, about 0.602 m.
    return s.radius + s.travel - s.spring.targetPosition * s.travel - sag;
}

}  // namespace engine::physics_test
