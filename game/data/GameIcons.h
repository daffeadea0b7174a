#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// Shared sprites of the part windows and the workshop, by address key.
class GameIcons : public GameDataAsset {
  public:
    AssetReferenceSprite hearth;  // health
    AssetReferenceSprite waterDrop;
    AssetReferenceSprite thunderbolt;
    AssetReferenceSprite engineAirFilter;
    AssetReferenceSprite engineOilViscosity;
    AssetReferenceSprite engineAlternator;
    AssetReferenceSprite engineRadiator;
    AssetReferenceSprite engineRadiatorFan;
    AssetReferenceSprite engineWaterPump;
    AssetReferenceSprite engineCarter;
    AssetReferenceSprite engineRings;
    AssetReferenceSprite engineConnectingRods;
    AssetReferenceSprite engineAirCompressor;
    AssetReferenceSprite engineOil;
    AssetReferenceSprite engineCoolant;
    AssetReferenceSprite tyreWear;
    AssetReferenceSprite tyreLeak;
    AssetReferenceSprite gears;
    AssetReferenceSprite clutch;

    HV_FIELDS(hearth, waterDrop, thunderbolt, engineAirFilter, engineOilViscosity, engineAlternator,
              engineRadiator, engineRadiatorFan, engineWaterPump, engineCarter, engineRings,
              engineConnectingRods, engineAirCompressor, engineOil, engineCoolant, tyreWear, tyreLeak, gears,
              clutch)
};

}  // namespace game
