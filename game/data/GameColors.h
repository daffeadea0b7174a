#pragma once

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Colours of the UI's bars and highlights.
class GameColors : public GameDataAsset {
  public:
    engine::Color healthBar;
    engine::Color levelBar;
    engine::Color electricBar;
    engine::Color highlight;

    HV_FIELDS(healthBar, levelBar, electricBar, highlight)
};

}  // namespace game
