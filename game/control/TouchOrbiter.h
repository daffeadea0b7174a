#pragma once

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// Circles a camera or an object around a target while the pointer is dragged: the further the
// pointer is from where it went down, the faster it turns.
class TouchOrbiter : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    float angle = 0.0f;  // degrees
    engine::Vector3 rotationAxis = engine::Vector3::up();
    engine::Vector3 direction;  // from the target, taken when the orbit starts
    bool isDragging = false;
    engine::Vector3 dragStartPos;
    engine::Vector3 dragCurrentPos;
    int xSens = 10;
    int ySens = 10;
    int rotSpeed = 5;
    int posSpeed = 5;

    void Start() override;
    void LateUpdate() override;

  private:
    engine::Vector3 DragReading();
};

}  // namespace game
