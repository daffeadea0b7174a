#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLocation.h"

namespace engine {

// One source of the catalogue (an assets folder, the registrations made in code): the locations
// it holds under each key and label.
class ResourceLocator {
  public:
    explicit ResourceLocator(std::string locatorId) : locatorId_(std::move(locatorId)) {}

    const std::string& locatorId() const { return locatorId_; }

    // Appends the locations whose key is `keyOrLabel`, then those carrying it as a label; true when
    // it found any.
    bool Locate(std::string_view keyOrLabel, std::vector<AssetLocation>& out) const;
    bool Contains(std::string_view keyOrLabel) const;

    // Adds a location; a second location of the same key and kind (and record type) is refused (false).
    bool Add(AssetLocation location);
    // Removes the locations of the key (of one kind, or all of them).
    void Remove(std::string_view key, std::string_view kind = {});
    void Clear();

    const std::vector<AssetLocation>& locations() const { return locations_; }
    std::vector<std::string> keys() const;

  private:
    void Reindex();

    std::string locatorId_;
    std::vector<AssetLocation> locations_;
    std::map<std::string, std::vector<size_t>, std::less<>> byKey_;
    std::map<std::string, std::vector<size_t>, std::less<>> byLabel_;
};

}  // namespace engine
