#pragma once

#include <array>
#include <memory>

#include "engine/core/Core.h"

namespace game {

class OnboardComputer;

// The dashboard's mechanical odometer: seven digit drums that jump from digit to digit and a tenths drum
// that rolls one turn per kilometre, turned from the trip computer's total.
class CuentaKilometros : public engine::Behaviour {
  public:
    static constexpr int kDrums = 7;
    // m on the binnacle: the window beside the clock, over the small gauges' plate left of the dials
    static constexpr float kWindowX = -0.6075f, kWindowY = 0.12f;

    double kilometros = 0.0;  // km last shown
    engine::Ref<engine::Transform> ruedaDecimal;
    std::array<engine::Ref<engine::Transform>, kDrums> ruedaDeDigito;  // units, tens, ... millions
    std::array<float, kDrums> storedRuedaValue{};                      // the digit on each drum

    void Start() override;
    void FixedUpdate() override;
    // Turns the drums to show `km`.
    void Show(double km);
    // Lays the drums in a window of the binnacle under `cockpit`.
    void Build(engine::Transform& cockpit);

  private:
    engine::Ref<OnboardComputer> computer_;
};

}  // namespace game
