#pragma once

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class CameraManager;

// On the cab's volume: tells the camera manager while the chase camera is inside the cab, so the
// sound plays as heard from the cab. The camera carries no body, so the volume tests its point.
class CabinAudioZoneTrigger : public engine::Behaviour {
  public:
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<engine::BoxCollider> volume;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
