#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/data/JsonRecord.h"

namespace game {

// Base of the game's data assets (trucks, parts, fluids, cargo, licences, global tuning): a JSON
// record read from "assets/data/<Type>/<name>.json" whose asset name (the object's name) is the
// file name. Lookups and save records identify an asset by that name; the display texts
// (`Name`, `Model`, ...) are for the player only.
class GameDataAsset : public engine::Object {
  public:
    GameDataAsset() = default;
    ~GameDataAsset() override = default;
};

}  // namespace game
