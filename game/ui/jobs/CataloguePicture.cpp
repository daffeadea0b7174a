/*
 * Puts a catalogue asset's picture into a frame and ties the loaded asset to the node that shows
 * it. Show waits for the icon to load, builds the image and leaves the load handle on a
 * CataloguePicture component of the same node, whose OnDestroy releases it.
 */
#include "game/ui/jobs/CataloguePicture.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameDataAsset.h"
#include "game/data/PlaceholderAssets.h"

namespace game {

engine::Image* CataloguePicture::Show(engine::Transform* frame, const IconDataAsset* asset, float side) {
    if (!frame || !asset) return nullptr;
    const std::string& key = asset->assetIcon.runtimeKey();
    const auto& standIns = PlaceholderAssets::registeredKeys();
    // A key registered as a placeholder counts as having no picture, although the loader knows it.
    if (!key.empty() && engine::AssetLoader::KeyExists(key) &&
        std::find(standIns.begin(), standIns.end(), key) == standIns.end()) {
        auto handle = asset->LoadIcon();
        if (auto* sprite = dynamic_cast<engine::Sprite*>(handle.WaitForCompletion())) {
            // The pointer shares an empty owner, so it never deletes the sprite; the handle stored
            // below keeps the sprite loaded.
            engine::Image* image = engine::DefaultControls::CreateImage(
                frame, std::shared_ptr<engine::Sprite>(std::shared_ptr<void>(), sprite));
            image->gameObject()->SetName("Picture");
            auto* rt = static_cast<engine::RectTransform*>(image->transform());
            rt->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {side, side});
            image->SetRaycastTarget(false);
            image->gameObject()->AddComponent<CataloguePicture>()->handle_ = handle;
            return image;
        }
        // The load gave no sprite, so no component will release this handle later.
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    }
    // Said once per picture, not at every card that wants it.
    static std::mutex guard;
    static std::set<std::string> told;
    std::lock_guard lock(guard);
    if (told.insert(key).second)
        engine::Log::Warningf("[Pictures] No picture '{}' ships for '{}': showing its drawn outline", key,
                              asset->name());
    return nullptr;
}

void CataloguePicture::OnDestroy() {
    if (handle_.IsValid()) engine::AssetLoader::Release(handle_);
    handle_ = {};
}

}  // namespace game
