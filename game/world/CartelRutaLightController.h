#pragma once

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace game {

// The colours and the delay range of every sign lamp; the roadside ad boards may set their own.
struct SignLampLooks {
    engine::Color coldLightColor{0.78f, 0.88f, 1.0f};
    engine::Color naturalLightColor{1.0f, 0.97f, 0.9f};
    engine::Color warmLightColor{1.0f, 0.8f, 0.55f};
    float minLightToggleDelaySeconds = 0.5f;
    float maxLightToggleDelaySeconds = 4.0f;
};

// The lamp of a roadside sign: it follows dusk and dawn after a random delay of its own, so the
// signs of a road do not all switch at once, and shines in one of three colours.
class CartelRutaLightController : public engine::Behaviour {
  public:
    static inline SignLampLooks looks;

    engine::Ref<engine::Light> targetLight;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool pending() const { return pending_; }

  private:
    void Activate();
    void Schedule(bool on);
    engine::Routine SwitchLater(bool on, float delay);

    engine::EventHandle onDusk_, onDawnEnd_;
    bool subscribed_ = false;
    bool pending_ = false;
};

}  // namespace game
