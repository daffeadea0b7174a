#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/data/JsonRecord.h"
#include "game/data/AssetReferences.h"

namespace game {

// Base of the game's data assets (trucks, parts, fluids, cargo, licences, global tuning): a JSON
// record read from "assets/data/<Type>/<name>.json" whose asset name (the object's name) is the
// file name. Lookups and save records identify an asset by that name; the display texts
// (`Name`, `Model`, ...) are for the player only.
class GameDataAsset : public engine::DataAsset {
  public:
    GameDataAsset() = default;
    explicit GameDataAsset(std::string name) : engine::DataAsset(std::move(name)) {}
};

}  // namespace game

namespace game {

// A data asset with a picture.
class IconDataAsset : public GameDataAsset {
  public:
    AssetReferenceSprite assetIcon;  // picture key of the asset's icon

    // Starts loading the picture by address and returns the load's handle at once.
    engine::AsyncOperationHandle<engine::Object> LoadIcon() const { return assetIcon.LoadAsync(); }
};

// A part with a picture and a model fitted on the vehicle (engine, tyre, rim).
class ModelDataAsset : public IconDataAsset {
  public:
    AssetReferenceGameObject assetModel;  // model key of the part fitted on the vehicle

    // The part's model under `parent`, placed in the parent's space.
    engine::GameObject* Instantiate(engine::Transform* parent) const {
        return assetModel.Instantiate(parent);
    }
};

}  // namespace game
