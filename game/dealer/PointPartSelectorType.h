#pragma once

#include <optional>
#include <string_view>

namespace game {

// The kinds of clickable part point on a truck or trailer; the zone data assets list them by name.
enum class PointPartSelectorType {
    Engine = 0,
    Axle = 1,
    Fuel = 2,
    Battery = 3,
    Gearbox = 4,
    Lights = 5,
    Hull = 6,
    Differential = 7,
    Rim = 8,
    Tyre = 9,
    RimTrailer = 10,
    TyreTrailer = 11,
    Body = 12,
    BodyTrailer = 13,
    Paint = 14,
    Chasis = 15,
    PenteTurbina = 16,
    FuelBoca = 17,
    RefrigerationBoca = 18,
    LubricantBoca = 19,
    MalacateMas = 20,
    MalacateMenos = 21,
    BarraEnganche = 22,
    Limiter = 23,
};

// The kind a zone's data names ("Engine", "TyreTrailer", ...), or none for a name that is no kind.
std::optional<PointPartSelectorType> PointPartSelectorTypeNamed(std::string_view name);

}  // namespace game
