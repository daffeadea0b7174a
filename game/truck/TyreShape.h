#pragma once

namespace game {

class Wheel;

// How a tyre's air shows: below 80 PSI the wheel sinks towards its deflated radius, and below
// 40 PSI the model is drawn lower and wider until it is flat at 20 PSI. A burst tyre (on its rim)
// and a wheel without a tyre keep the shape they have.
class TyreShape {
  public:
    // Fits the wheel's collider and tyre model to its pressure. Answers the model's fullness
    // (0 flat, 1 full), or a negative value when there is no tyre to shape.
    static float Follow(Wheel& wheel);
};

}  // namespace game
