#pragma once

// Rough ground driven fast wears on a tyre until it gives in: the rule of the truck's and the
// trailer's wheels alike. A wheel counts weighted seconds on dirt above kSpeed; a worn-out tyre is
// punctured past kWornTyreSeconds, a new one only past kNewTyreSeconds, so a short run onto a verge
// or a dirt yard costs nothing and a long one at speed costs a tyre.

namespace game {

class Wheel;

struct OffRoadAbuse {
    static constexpr float kSpeed = 20.0f;            // km/h of the rim above which dirt abuses a tyre
    static constexpr float kCautionSeconds = 3.0f;    // weighted s before the driver is warned
    static constexpr float kWornTyreSeconds = 20.0f;  // weighted s a tyre of health 0 takes
    static constexpr float kNewTyreSeconds = 120.0f;  // weighted s a new tyre takes

    // Weighted seconds the tyre takes before it is punctured, by its health (percent).
    static float Limit(float health);
    // One physics step of a wheel with a sound tyre: counts on dirt, holds at low speed, resets off
    // the dirt. True in the step it punctures the tyre (status, leak and counter set; the owner plays
    // the burst and shows the message).
    static bool Step(Wheel& wheel, float dt);
};

}  // namespace game
