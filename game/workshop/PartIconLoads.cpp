#include "game/workshop/PartIconLoads.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/render/Sprite.h"
#include "game/data/AssetReferences.h"
#include "game/data/PlaceholderAssets.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

std::shared_ptr<engine::Sprite> PartIconLoads::Load(const AssetReferenceSprite& icon, HudIcon fallback) {
    const std::string& key = icon.runtimeKey();
    const auto& standIns = PlaceholderAssets::registeredKeys();
    if (!key.empty() && engine::AssetLoader::KeyExists(key) &&
        std::find(standIns.begin(), standIns.end(), key) == standIns.end()) {
        handles_.push_back(icon.LoadAsync());
        if (auto* sprite = dynamic_cast<engine::Sprite*>(handles_.back().WaitForCompletion()))
            return std::shared_ptr<engine::Sprite>(std::shared_ptr<void>(), sprite);
    }
    return HudIcons::Get(fallback);
}

void PartIconLoads::Release() {
    for (const auto& handle : handles_)
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    handles_.clear();
}

}  // namespace game
