#pragma once

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Colours of the UI's bars and highlights.
class GameColors : public GameDataAsset {
  public:
    engine::Color healthBar;    // RGBA 0..1
    engine::Color levelBar;     // RGBA 0..1
    engine::Color electricBar;  // RGBA 0..1
    engine::Color highlight;    // RGBA 0..1

    HV_FIELDS(healthBar, levelBar, electricBar, highlight)
};

}  // namespace game
