#pragma once

#include <string_view>

namespace game {

// The body a trailer model is built and pictured with. The catalogue has no field for it yet: the
// model's name tells, so the build's pictures (tools/icongen) and the game's models agree.
enum class TrailerBody { Curtain, Reefer, Tipper, Flat, Tank, Drawbar };

inline TrailerBody TrailerBodyOf(std::string_view name) {
    const auto has = [name](std::string_view part) { return name.find(part) != std::string_view::npos; };
    if (has("Drawbar")) return TrailerBody::Drawbar;
    if (has("Polar")) return TrailerBody::Reefer;
    if (has("Stonebed") || has("Tipper")) return TrailerBody::Tipper;
    if (has("Flat")) return TrailerBody::Flat;
    if (has("Tank")) return TrailerBody::Tank;
    return TrailerBody::Curtain;
}

}  // namespace game
