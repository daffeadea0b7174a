/*
 * Stores locations in one vector and finds them through two maps, by key and by label, whose lists
 * hold positions in that vector. Add extends the vector and the maps together; Remove shifts
 * positions, so it has Reindex rebuild both maps.
 */
#include "engine/assets/ResourceLocator.h"

#include <algorithm>

namespace engine {

bool AssetLocation::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

bool ResourceLocator::Locate(std::string_view keyOrLabel, std::vector<AssetLocation>& out) const {
    std::vector<size_t> found;
    for (const auto* index : {&byKey_, &byLabel_}) {
        auto it = index->find(keyOrLabel);
        if (it == index->end()) continue;
        for (size_t i : it->second) {
            // A location whose key is also one of its labels is listed once.
            if (std::find(found.begin(), found.end(), i) == found.end()) found.push_back(i);
        }
    }
    // Appends copies and leaves earlier entries of `out` alone, so one vector can gather the finds
    // of several locators.
    for (size_t i : found) out.push_back(locations_[i]);
    return !found.empty();
}

bool ResourceLocator::Contains(std::string_view keyOrLabel) const {
    return byKey_.find(keyOrLabel) != byKey_.end() || byLabel_.find(keyOrLabel) != byLabel_.end();
}

bool ResourceLocator::Add(AssetLocation location) {
    auto it = byKey_.find(location.key);
    if (it != byKey_.end()) {
        for (size_t i : it->second) {
            // Records of two types may share a name (a truck and its engine).
            const AssetLocation& other = locations_[i];
            if (other.kind == location.kind && other.dataType == location.dataType) return false;
        }
    }
    // The position the new location will take once it is pushed below.
    const size_t index = locations_.size();
    byKey_[location.key].push_back(index);
    for (const auto& label : location.labels) {
        auto& list = byLabel_[label];
        // A label repeated within one location is indexed once. Positions only grow, so checking
        // the last entry is enough: labels {a, a} at position 3 give a -> {3}.
        if (list.empty() || list.back() != index) list.push_back(index);
    }
    locations_.push_back(std::move(location));
    return true;
}

void ResourceLocator::Remove(std::string_view key, std::string_view kind) {
    const auto before = locations_.size();
    std::erase_if(locations_,
                  [&](const AssetLocation& l) { return l.key == key && (kind.empty() || l.kind == kind); });
    if (locations_.size() != before) Reindex();
}

void ResourceLocator::Clear() {
    locations_.clear();
    byKey_.clear();
    byLabel_.clear();
}

std::vector<std::string> ResourceLocator::keys() const {
    std::vector<std::string> out;
    out.reserve(byKey_.size());
    for (const auto& [key, indices] : byKey_) out.push_back(key);
    return out;
}

void ResourceLocator::Reindex() {
    // Moved aside because Clear empties locations_. Adding again in the old order keeps the order
    // of results.
    std::vector<AssetLocation> all = std::move(locations_);
    Clear();
    for (auto& l : all) Add(std::move(l));
}

}  // namespace engine
