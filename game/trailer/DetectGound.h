#pragma once

#include "engine/core/Core.h"

namespace engine {
class Collider;
}

namespace game {

class Trailer;

// The trigger under the landing legs' feet: anything solid in it that is not the trailer itself
// tells the legs they stand on the ground.
class DetectGound : public engine::Behaviour {
  public:
    engine::Ref<Trailer> trailer;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override { Touch(other); }
    // Ground already under the feet when lowering starts counts too.
    void OnTriggerStay(engine::Collider& other) override { Touch(other); }

  private:
    void Touch(engine::Collider& other);
};

}  // namespace game
