/*
 * Holds the address keys of shared sprites as plain strings in a data asset; it loads no sprite
 * itself.
 */
#pragma once

#include <string>

#include "game/core/GameDataAsset.h"

namespace game {

// Shared sprites of the part windows and the workshop, by address key.
class GameIcons : public GameDataAsset {
  public:
    // The identifier is spelt this way here and in the field list below, so a rename has to change
    // both.
    std::string hearth;  // health
    std::string waterDrop;
    std::string thunderbolt;
    std::string engineAirFilter;
    std::string engineOilViscosity;
    std::string engineAlternator;
    std::string engineRadiator;
    std::string engineRadiatorFan;
    std::string engineWaterPump;
    std::string engineCarter;
    std::string engineRings;
    std::string engineConnectingRods;
    std::string engineAirCompressor;
    std::string engineOil;
    std::string engineCoolant;
    std::string tyreWear;
    std::string tyreLeak;
    std::string gears;
    std::string clutch;

    // Names the members that belong to the JSON record. Each key declared above is listed, and a
    // new one needs both its declaration and an entry here.
    HV_FIELDS(hearth, waterDrop, thunderbolt, engineAirFilter, engineOilViscosity, engineAlternator,
              engineRadiator, engineRadiatorFan, engineWaterPump, engineCarter, engineRings,
              engineConnectingRods, engineAirCompressor, engineOil, engineCoolant, tyreWear, tyreLeak, gears,
              clutch)
};

}  // namespace game
