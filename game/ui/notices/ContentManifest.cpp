/*
 * Answers version lookups from a map built out of `sections` on the first call; entries changed
 * after that call do not reach it.
 */
#include "game/ui/notices/ContentManifest.h"

#include <algorithm>

namespace game {

int ContentManifest::GetVersion(const std::string& sectionKey) const {
    if (!cache_) {
        cache_.emplace();
        for (const SectionEntry& entry : sections) {
            if (!entry.sectionKey.empty()) (*cache_)[entry.sectionKey] = std::max(entry.version, 0);
        }
    }
    auto it = cache_->find(sectionKey);
    return it == cache_->end() ? 0 : it->second;
}

}  // namespace game
