#pragma once

namespace game {

// Measures of the trailer model.
struct TrailerMeasures {
    float pinToEnd = 0.0f;  // m, kingpin to rear end
};

}  // namespace game
