#pragma once

#include "game/presentation/DigitalData.h"

namespace engine {
class Transform;
}

namespace game {

class OnboardComputer;
class Vehicle;

// The onboard-computer display in the binnacle between the dials: a small lit screen drawn with the
// UI on a canvas in the cab, with a boot logo and the pages of the trip, the engine, the air and
// loads, and the tyres. It lays out the screens every truck model shares and feeds their fields.
class OnboardDisplay {
  public:
    static constexpr float kMinTension = 14.0f;  // V, the display needs more

    // Builds the display under the binnacle (between the two dials) and fills `dd`.
    static void Build(engine::Transform& binnacle, DigitalData& dd);
    // One physics step from the cab: the display's power, then every field and bar of the screen up.
    static void Feed(DigitalData& dd, const Vehicle& v, const OnboardComputer* oc, float dt);

    // The value of a number source (false for text and none sources).
    static bool NumberOf(DigitalDataSource source, const Vehicle& v, const OnboardComputer* oc, float& out);
    // The text of a text source (false for number and none sources).
    static bool TextOf(DigitalDataSource source, const Vehicle& v, const OnboardComputer* oc,
                       std::string& out);
};

}  // namespace game
