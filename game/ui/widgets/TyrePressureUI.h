#pragma once

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// A plain tyre-pressure readout: a number of PSI that can be set or moved, shown as the shortest
// decimal that reads back the same.
class TyrePressureUI : public engine::Behaviour {
  public:
    float psiValue = 0.0f;  // PSI
    engine::Ref<engine::Text> psiText;

    void SetPSI(float value);
    void IncreasePSI(float amount);
    void DecreasePSI(float amount);

  private:
    void Show();
};

}  // namespace game
