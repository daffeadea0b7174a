/*
 * Turns the name of a part kind into its enum value by the name's place in a fixed table, so the
 * table and the enum have to keep the same order and change together.
 */
#include "game/dealer/PointPartSelectorType.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// In the order of the kinds' values.
constexpr std::array<std::string_view, 24> kNames = {"Engine",
                                                     "Axle",
                                                     "Fuel",
                                                     "Battery",
                                                     "Gearbox",
                                                     "Lights",
                                                     "Hull",
                                                     "Differential",
                                                     "Rim",
                                                     "Tyre",
                                                     "RimTrailer",
                                                     "TyreTrailer",
                                                     "Body",
                                                     "BodyTrailer",
                                                     "Paint",
                                                     "Chasis",
                                                     "PenteTurbina",
                                                     "FuelBoca",
                                                     "RefrigerationBoca",
                                                     "LubricantBoca",
                                                     "MalacateMas",
                                                     "MalacateMenos",
                                                     "BarraEnganche",
                                                     "Limiter"};

// Limiter is the last kind with value 23, and 23 + 1 = 24 has to equal the table's size. Only the
// size is checked: two swapped names would still compile and each give the other's kind.
static_assert(kNames.size() == static_cast<size_t>(PointPartSelectorType::Limiter) + 1,
              "a name for every kind");

}  // namespace

std::optional<PointPartSelectorType> PointPartSelectorTypeNamed(std::string_view name) {
    // The index of the match becomes the kind: "RimTrailer" passes "Rim" at 8, because whole names
    // are compared, and matches at i = 10, which is RimTrailer. Upper and lower case count as
    // different.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PointPartSelectorType>(i);
    return std::nullopt;
}

}  // namespace game
