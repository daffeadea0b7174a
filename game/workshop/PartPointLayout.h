#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Axle;
class Vehicle;

// Where the part points sit on the code-built models: the truck's anchors (engine, limiter,
// battery, gearbox, differential, fuel tank, turbo-sound part) found from its named pieces, and the
// service points under "Triggers/Objects" (fuel, oil and coolant caps and the coupling bar on the
// truck, the landing-leg crank buttons on the trailer).
class PartPointLayout {
  public:
    static constexpr const char* kFuelTankTrigger = "FuelTankTrigger";

    // Adds the truck's selector with its anchors and service points.
    static void DecorateTruck(engine::GameObject& root, Vehicle& truck);
    static void DecorateTrailer(engine::GameObject& root);
    // The menu stage's truck: the selector with the same anchors, whose points the menu makes when
    // it shows the truck; the stage's trailer: a selector for its wheel points. Neither carries the
    // service points, which the menu does not use.
    static void DecorateStageTruck(engine::GameObject& root, const std::vector<Axle>& axles);
    static void DecorateStageTrailer(engine::GameObject& root);
};

}  // namespace game
