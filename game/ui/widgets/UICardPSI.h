#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class Wheel;

// The card of a tyre's air pressure: at every physics step it shows the selected wheel's pressure
// in whole PSI.
class UICardPSI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> psiValue;
    // The wheel whose pressure shows (the selected wheel point's); none leaves the text as it is.
    std::function<const Wheel*()> selectedWheel;

    void FixedUpdate() override;
    // The pressure as the card writes it: the nearest whole number, halves away from zero.
    static std::string Format(float psi);
};

}  // namespace game
