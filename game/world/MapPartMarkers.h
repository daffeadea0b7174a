#pragma once

#include "engine/core/Core.h"

namespace game {

// Markers without data that tag children of the map-part templates for other components.

// A renderer object of a paintable part, named "<part id>_LOD<level>"; the part component and the
// painter look for it.
class Pintable : public engine::Behaviour {};
// Marks the glowing lamp heads of a lit part; the street-light controller shows them at night.
class RoadLightHotMark : public engine::Behaviour {};
// Markers that nothing looks up.
class RoadSpotLightMark : public engine::Behaviour {};
class Seleccionable : public engine::Behaviour {};

}  // namespace game
