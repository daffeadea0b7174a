#pragma once

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class Material;
class PhysicMaterial;
class Transform;
}  // namespace engine

namespace game {

// The developers' test ground of the driving level and of the tests: 5 km by 5 km of flat
// asphalt ("Asfalto") with an oval lap painted on it, a solid 10 % ramp with kerbs up to a plateau and
// down again (signed at the start, with arrows painted to it), a
// dirt patch ("Tierra"), a strip of shoulder ("Banquina") and of dirt road ("CaminoTierra"), and a
// row of bumps. Every surface carries the physic material the tyres read.
//
// World axes: +z forward from the start, +x to the right, y up; ground level is y = 0.
struct TestGround {
    static constexpr float kHalfSize = 2500.0f;  // m, from the centre to each edge

    // The ramp: 12 m wide, rising 10 % along +z from its foot to the plateau, then falling again.
    static constexpr float kRampX = 300.0f;
    static constexpr float kRampFootZ = 0.0f;
    static constexpr float kRampLength = 100.0f;  // m of ground covered by each slope
    static constexpr float kRampGrade = 0.1f;
    static constexpr float kPlateauLength = 60.0f;

    // The dirt patch: a 400 m square centred on x = kDirtX, its near edge at kDirtZ.
    static constexpr float kDirtX = -450.0f;
    static constexpr float kDirtZ = 0.0f;
    static constexpr float kDirtSize = 400.0f;

    // The bumps: ridges across a lane at x = kBumpsX, from kBumpsZ every 12 m.
    static constexpr float kBumpsX = 150.0f;
    static constexpr float kBumpsZ = 60.0f;
    static constexpr int kBumpCount = 4;

    // The oval lap: two straights along z at x = 0 and x = kLapWidth, joined by half circles.
    static constexpr float kLapStraight = 300.0f;
    static constexpr float kLapWidth = 120.0f;

    // Builds the ground in the active scene.
    static void Build();

    // Height of the ramp's surface at a point along it (0 off the ramp).
    static float RampHeight(float z);

  private:
    // The ramp as a solid wedge with kerbs; the signs and the painted way from the start to it.
    static void BuildRamp(engine::Transform* root, const std::shared_ptr<engine::PhysicMaterial>& asphalt,
                          const std::shared_ptr<engine::Material>& surface);
    static void BuildSigns(engine::Transform* root, const std::shared_ptr<engine::Material>& paint);
};

}  // namespace game
