#include "game/workshop/PartIconLoads.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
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
        // Stored before the wait, so a load that yields no sprite is released too. The pointer
        // returned below owns nothing: it must not be used after Release.
        handles_.push_back(icon.LoadAsync());
        if (auto* sprite = dynamic_cast<engine::Sprite*>(handles_.back().WaitForCompletion()))
            return std::shared_ptr<engine::Sprite>(std::shared_ptr<void>(), sprite);
    }
    // Said once per picture, not at every opening of every window that wants it.
    static std::mutex guard;
    static std::set<std::string> told;
    if (!key.empty()) {
        std::lock_guard lock(guard);
        if (told.insert(key).second)
            engine::Log::Warningf("[Workshop] No picture '{}' ships: showing the part's drawn symbol", key);
    }
    return HudIcons::Get(fallback);
}

void PartIconLoads::Release() {
    for (const auto& handle : handles_)
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    // Emptied so that a later Release, such as the destructor's, gives nothing back twice.
    handles_.clear();
}

}  // namespace game
