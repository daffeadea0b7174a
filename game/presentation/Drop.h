#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

// One rain drop on the windscreen: it shrinks away once shown, or goes when a wiper takes it.
class Drop : public engine::Behaviour {
  public:
    engine::Vector3 initScale;    // local scale as made
    float scaleReduction = 0.0f;  // local scale lost every 0.2 s

    // Local scale x at and below which the drop is gone.
    static constexpr float kGoneScale = 0.005f;

    void Awake() override;
    void OnEnable() override;
    // Ends the drop: its shrinking stops, its size returns and it is switched off.
    void Reset();

  private:
    engine::Routine Shrink();
    engine::Coroutine shrinking_;
};

}  // namespace game
