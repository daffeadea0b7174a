#pragma once

#include <memory>
#include "engine/core/Core.h"

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace game {

// The cab's shape as the truck model lays it out, m in the truck's frame (x right, y up, z forward).
struct CabLayout {
    float front = 1.45f;  // z of the windscreen
    float length = 2.3f;
    float width = 2.45f;
    float floor = 1.15f;   // y of the cab floor
    float roof = 3.85f;    // y of the roof
    float windowY = 3.1f;  // y of the windows' centre
    float windowHalfHeight = 0.475f;
    float sideWindowZ = 0.9f;  // z of the side windows' centre
    float sideWindowHalfLength = 0.425f;
    engine::Color paint = engine::Color(0.8f, 0.8f, 0.8f);

    float Back() const { return front - length; }
    float WindowBottom() const { return windowY - windowHalfHeight; }
    float WindowTop() const { return windowY + windowHalfHeight; }
    // The driver's eyes: left seat, high enough to see over the dashboard.
    engine::Vector3 DriverEye() const {
        return engine::Vector3(-0.55f, WindowBottom() + 0.32f, front - 1.15f);
    }
};

// The inside of the cab seen from the driver's seat: floor, walls and headliner, the windscreen's
// frame and pillars, the dashboard with its gauges, the steering wheel on its column, both seats
// and the gear lever. Meshes made in code, under `cockpit`.
class CabInteriorMesh {
  public:
    static engine::GameObject* Build(engine::Transform* cockpit, const CabLayout& cab);
    // The steering wheel's rim, a ring in the XY plane around its hub, m.
    static std::shared_ptr<engine::Mesh> WheelRim(float radius, float tube);
};

}  // namespace game
