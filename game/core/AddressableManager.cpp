/*
 * Asks the asset catalogue's locators in their order, either stopping at the first hit or
 * gathering the hits of all.
 */
#include "game/core/AddressableManager.h"

#include "engine/assets/AssetCatalog.h"

namespace game {

bool AddressableManager::KeyExists(std::string_view key) {
    for (const engine::ResourceLocator* locator : engine::AssetCatalog::locators()) {
        std::vector<engine::AssetLocation> found;
        if (locator->Locate(key, found) && !found.empty()) return true;
    }
    return false;
}

std::vector<engine::AssetLocation> AddressableManager::GetLocations(std::string_view key) {
    std::vector<engine::AssetLocation> all;
    for (const engine::ResourceLocator* locator : engine::AssetCatalog::locators()) {
        // One vector goes to every locator, so the result relies on Locate adding to what is
        // already there.
        locator->Locate(key, all);
    }
    return all;
}

}  // namespace game
