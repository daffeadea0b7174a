#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

// A bobbing arrow over a place in the world, showing the driver on foot where to walk.
class PlayerPoint : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> arrow;
    float topLimit = 2.6f;     // m, local height of the arrow's highest point
    float bottomLimit = 2.0f;  // m, local height of its lowest point
    float speed = 0.06f;       // fraction of the remaining height moved per physics step, used within 0..1
    bool isGoingUp = true;
    float targetHeight = 0.0f;  // m, local height computed in the current step
    engine::Vector3 initPos;    // m, the arrow's local position when the marker was made

    // A marker with its glowing downward arrow under `parent`, hidden until shown.
    static PlayerPoint* Create(engine::Transform* parent);

    void Awake() override;
    void FixedUpdate() override;
    void ShowArrow(bool shown);
};

}  // namespace game
