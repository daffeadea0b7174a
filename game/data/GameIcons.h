#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// Shared sprites of the part windows and the workshop, by address key.
class GameIcons : public GameDataAsset {
  public:
    AssetReferenceSprite hearth;                // picture key: health
    AssetReferenceSprite waterDrop;             // picture key: fluid level
    AssetReferenceSprite thunderbolt;           // picture key: charge
    AssetReferenceSprite engineAirFilter;       // picture key: air filter
    AssetReferenceSprite engineOilViscosity;    // picture key: oil viscosity
    AssetReferenceSprite engineAlternator;      // picture key: alternator
    AssetReferenceSprite engineRadiator;        // picture key: radiator
    AssetReferenceSprite engineRadiatorFan;     // picture key: cooling fan
    AssetReferenceSprite engineWaterPump;       // picture key: water pump
    AssetReferenceSprite engineCarter;          // picture key: oil sump
    AssetReferenceSprite engineRings;           // picture key: piston rings
    AssetReferenceSprite engineConnectingRods;  // picture key: connecting rods
    AssetReferenceSprite engineAirCompressor;   // picture key: air compressor
    AssetReferenceSprite engineOil;             // picture key: engine oil
    AssetReferenceSprite engineCoolant;         // picture key: coolant
    AssetReferenceSprite tyreWear;              // picture key: tyre wear
    AssetReferenceSprite tyreLeak;              // picture key: tyre leak
    AssetReferenceSprite gears;                 // picture key: gearbox
    AssetReferenceSprite clutch;                // picture key: clutch

    HV_FIELDS(hearth, waterDrop, thunderbolt, engineAirFilter, engineOilViscosity, engineAlternator,
              engineRadiator, engineRadiatorFan, engineWaterPump, engineCarter, engineRings,
              engineConnectingRods, engineAirCompressor, engineOil, engineCoolant, tyreWear, tyreLeak, gears,
              clutch)
};

}  // namespace game
