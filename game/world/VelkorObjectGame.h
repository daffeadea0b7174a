#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

// The root component of a map part, one class per category. Minimal form until the world builder
// is built: what the templates set (the largest extent, for streaming) and nothing that acts.
class VelkorObjectGame : public engine::Behaviour {
  public:
    std::string id;             // template value
    std::string layerMaskName;  // light group "A".."D", set when the part is lit
    bool autohide = false;      // tree groups: drop single trees standing on a road
    bool autoplace = false;     // tree groups: put single trees on the ground
    int maxDimension = 0;       // m, the part's largest extent
    bool overrideRutaLightsControl = false;
};

class RutaGame : public VelkorObjectGame {};
class CiudadGame : public VelkorObjectGame {};
class EdificioGame : public VelkorObjectGame {};
class LogisticaGame : public VelkorObjectGame {};
class TerrenoGame : public VelkorObjectGame {};
class ArbolGame : public VelkorObjectGame {};
class PropGame : public VelkorObjectGame {};
class CartelGame : public VelkorObjectGame {
  public:
    float minScale = 1;  // factor
    float maxScale = 1;  // factor
};

// A city block; the second "_" piece of its name is its type, the layout comes by address.
class ManzanaGame : public engine::Behaviour {
  public:
    std::string tipoManzana;
};

// A plate holder of a road sign; the plate comes by address.
class PlacasCartelGame : public engine::Behaviour {};

// Marks the glowing lamp heads of a lit part; the street-light controller shows them at night.
class RoadLightHotMark : public engine::Behaviour {};

}  // namespace game
