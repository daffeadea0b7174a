#include "engine/assets/AssetCatalog.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Decodes a picture file of the catalogue; a broken one fails its load with the decoder's reason and
// leaves the placeholder checker as the asset, so the game goes on.
AssetLoadResult LoadTexture(const AssetLocation& location, std::shared_ptr<Texture2D>& texture) {
    texture = Texture2D::Create(2, 2);
    texture->SetName(location.key);
    auto bytes = Files::ReadAllBytes(location.path);
    if (!bytes) {
        texture->LoadImage({});
        return AssetLoadResult::Failed("[Texture2D] Cannot read '" + location.path + "'", texture);
    }
    if (!texture->LoadImage(*bytes)) {
        return AssetLoadResult::Failed("[Texture2D] '" + location.path + "' is not a readable picture",
                                       texture);
    }
    return AssetLoadResult::Loaded(texture);
}

AssetLoadResult LoadTextureAsset(const AssetLocation& location) {
    std::shared_ptr<Texture2D> texture;
    return LoadTexture(location, texture);
}

AssetLoadResult LoadSpriteAsset(const AssetLocation& location) {
    std::shared_ptr<Texture2D> texture;
    AssetLoadResult result = LoadTexture(location, texture);
    auto sprite = Sprite::Create(texture, location.key);
    result.asset = sprite;
    return result;
}

}  // namespace

void RegisterTextureAssetLoaders() {
    AssetCatalog::RegisterLoader<Texture2D>(std::string(AssetKind::Texture), LoadTextureAsset);
    AssetCatalog::RegisterLoader<Sprite>(std::string(AssetKind::Sprite), LoadSpriteAsset);
}

}  // namespace engine
