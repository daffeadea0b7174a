#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace icongen {

// What a vehicle's picture takes from its own data: the kinds of parts ignore it.
struct Look {
    int axles = 2;                       // axles drawn under a truck or trailer
    Rgba paint{0.80, 0.80, 0.80, 1};     // a truck's factory cab colour
};

// The drawings, one per kind of part or fluid ("engine", "gearbox", "tyre", "oil"...), of truck
// ("truck-tractor", "truck-rigid"), trailer body ("trailer-tank"...) and cargo ("cargo-logs"...).
class IconRecipes {
  public:
    static const std::vector<std::string>& Kinds();
    static bool Has(const std::string& kind);
    // Draws `kind` over the canvas; false for a kind with no drawing.
    static bool Draw(const std::string& kind, Canvas& canvas, const Look& look = {});
    // The kind a data field's picture shows: by the asset folder for a part's own icon
    // ("GearBoxSpecs" draws a gearbox), by the field for the global icons ("engineRadiator").
    // Empty when neither is known.
    static std::string KindOf(const std::string& folder, const std::string& field);
};

}  // namespace icongen
