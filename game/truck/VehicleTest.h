#pragma once

namespace game {

// Minimal form until the developer test tools are built: their flags on the truck.
struct VehicleTest {
    bool enabled = false;
};

}  // namespace game
