#include "game/ui/menu/PanelViewMap.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void PanelViewMap::ViewMap(const std::string& mapName) {
    UnloadMapImage();
    if (engine::Text* label = mapLabel.get()) label->SetText(mapName);
    const std::string key = mapName + "_Preview";
    if (!engine::AssetLoader::KeyExists(key)) {
        // No picture shipped for this map: the name on the backdrop.
        if (image) image->gameObject()->SetActive(false);
        return;
    }
    asyncHandler = engine::AssetLoader::LoadAssetAsync<engine::Sprite>(key);
    engine::Sprite* loaded = asyncHandler.WaitForCompletion();
    if (!asyncHandler.IsValid() || !image) return;
    // The loader owns the picture: the panel only points at it until the release.
    sprite = loaded ? std::shared_ptr<engine::Sprite>(loaded, [](engine::Sprite*) {}) : nullptr;
    image->SetSprite(sprite);
    image->gameObject()->SetActive(loaded != nullptr);
    if (loaded) image->SetNativeSize();
}

void PanelViewMap::UnloadMapImage() {
    if (!asyncHandler.IsValid()) return;
    if (image) image->SetSprite(nullptr);
    engine::AssetLoader::Release(asyncHandler);
    asyncHandler = {};
    sprite.reset();
}

void PanelViewMap::Close() {
    UnloadMapImage();
    gameObject()->SetActive(false);
}

}  // namespace game
