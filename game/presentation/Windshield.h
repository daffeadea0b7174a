#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class Drop;

// Water on the windscreen: a film that grows with rain and speed and drains when it stops, a slow
// ripple, and drops on three areas of the glass (the part no wiper reaches and the two wiped ones).
class Windshield {
  public:
    engine::Ref<engine::MeshRenderer> meshForMat;  // the glass
    engine::Ref<engine::MeshFilter> meshForDropsNoWipe, meshForDropsWipeTop, meshForDropsWipeBottom;
    std::shared_ptr<engine::Material> mat;  // the glass's own material
    std::vector<int> meshNoWipeTriangles, meshWipeBottomTriangles, meshWipeTopTriangles;
    std::vector<engine::Vector3> meshNoWipeVertices, meshWipeBottomVertices, meshWipeTopVertices;
    std::vector<engine::Ref<Drop>> dropsNoWipeArea, dropsWipeBottom, dropsWipeTop;
    float offset = 0.0f;                 // vertical texture offset of the ripple
    float accumRainOnWindshield = 0.0f;  // water on the glass, 0..128
    bool isDropNoWipeAreaReset = true, isDropWipeBottomReset = true, isDropWipeTopReset = true;
    float wipeValue = 0.0f;  // water film in the wiped areas, 0..1

    static constexpr float kMaxWater = 128.0f;

    void SetWindshield();
    void SetWindshieldMat();
    void SetWindshieldWaterTillin(float value);
    // One physics step of the film: `rain` 0..1 (0 under a roof), speeds in km/h.
    void StepWater(float rain, float kmh, float kmhSigned, bool noWipePassRunning, float dt);
    // Drops a launch puts on at `rain` (0..1), and the seconds before the area takes the next.
    static int DropsPerLaunch(float rain);
    static float LaunchInterval(float rain);
    // Switches on up to DropsPerLaunch(rain) drops of an area, each at a random point of its mesh.
    static int Launch(const std::vector<engine::Ref<Drop>>& drops, const std::vector<int>& triangles,
                      const std::vector<engine::Vector3>& vertices, float rain);
};

}  // namespace game
