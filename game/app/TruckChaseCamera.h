#pragma once

#include "engine/core/Core.h"

namespace game {

// A camera that follows a truck from behind and above, the outside view of the test ground until the
// level's camera system exists.
class TruckChaseCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;  // the truck's "CamTarget"
    float distance = 14.0f;                 // m behind the target
    float height = 4.5f;                    // m above it
    float side = 5.0f;                      // m to its left, for a three-quarter view
    float followRate = 4.0f;                // 1/s
    // With the level's trailer coupled the camera stands further back and higher, to see the rig.
    float trailerDistance = 12.0f;  // m more
    float trailerHeight = 3.0f;     // m more

    // Jumps to the follow position at once.
    void Snap();
    void LateUpdate() override;

  private:
    engine::Vector3 Wanted() const;
    float trailerShare_ = 0.0f;  // 0 alone, 1 with the trailer coupled
};

}  // namespace game
