#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Default lamp colours of a truck, in the order a new truck's lights record takes them; every colour
// is RGBA 0..1.
class TruckLightsSpecs : public GameDataAsset {
  public:
    std::string Name;                      // display text
    engine::Color reglamentaryFrontColor;  // RGBA 0..1, front position lamps
    engine::Color reglamentaryRearColor;   // RGBA 0..1, rear position lamps
    engine::Color loColor;                 // RGBA 0..1, low beam
    engine::Color hiColor;                 // RGBA 0..1, high beam
    engine::Color stopColor;               // RGBA 0..1, brake lamps
    engine::Color reverseColor;            // RGBA 0..1, reversing lamps
    engine::Color turnColor;               // RGBA 0..1, indicators
    engine::Color cabinColor;              // RGBA 0..1, cab exterior lamps
    engine::Color fogFrontColor;           // RGBA 0..1, front fog lamps
    engine::Color fogRearColor;            // RGBA 0..1, rear fog lamps
    engine::Color patenteColor;            // RGBA 0..1, plate lamp
    engine::Color cabinInternalColor;      // RGBA 0..1, cab interior lamp
    engine::Color mariasColor;             // RGBA 0..1, clearance lamps
    engine::Color custom1Color;            // RGBA 0..1, custom lamp 1
    engine::Color custom2Color;            // RGBA 0..1, custom lamp 2
    engine::Color custom3Color;            // RGBA 0..1, custom lamp 3
    engine::Color custom4Color;            // RGBA 0..1, custom lamp 4

    HV_FIELDS(Name, reglamentaryFrontColor, reglamentaryRearColor, loColor, hiColor, stopColor, reverseColor,
              turnColor, cabinColor, fogFrontColor, fogRearColor, patenteColor, cabinInternalColor,
              mariasColor, custom1Color, custom2Color, custom3Color, custom4Color)
};

}  // namespace game
