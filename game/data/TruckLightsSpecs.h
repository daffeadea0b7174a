#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Default lamp colours of a truck, in the order a new truck's lights record takes them.
class TruckLightsSpecs : public GameDataAsset {
  public:
    std::string Name;
    engine::Color reglamentaryFrontColor;
    engine::Color reglamentaryRearColor;
    engine::Color loColor;
    engine::Color hiColor;
    engine::Color stopColor;
    engine::Color reverseColor;
    engine::Color turnColor;
    engine::Color cabinColor;
    engine::Color fogFrontColor;
    engine::Color fogRearColor;
    engine::Color patenteColor;  // plate lamp
    engine::Color cabinInternalColor;
    engine::Color mariasColor;  // clearance lamps
    engine::Color custom1Color;
    engine::Color custom2Color;
    engine::Color custom3Color;
    engine::Color custom4Color;

    HV_FIELDS(Name, reglamentaryFrontColor, reglamentaryRearColor, loColor, hiColor, stopColor, reverseColor,
              turnColor, cabinColor, fogFrontColor, fogRearColor, patenteColor, cabinInternalColor,
              mariasColor, custom1Color, custom2Color, custom3Color, custom4Color)
};

}  // namespace game
