#pragma once

#include <string>

#include "engine/services/ObjectStore.h"

namespace engine {

// An object store kept in a folder, for a player with no remote store: each file under the root is
// an object whose key is its path from the root with "/" between folders. Pages are in key order;
// the continuation token is the last key of the page before. Keys that would leave the root, and
// links pointing out of it, are refused.
class FolderObjectStore : public ObjectStore {
  public:
    static constexpr int kDefaultKeysPerPage = 1000;
    // Bytes of the largest object handed out whole.
    static constexpr long long kMaxObjectBytes = 256ll * 1024 * 1024;

    explicit FolderObjectStore(std::string root, int maxKeysPerPage = kDefaultKeysPerPage);

    const std::string& root() const { return root_; }
    Page ListObjects(const std::string& prefix, const std::string& continuationToken = {}) const override;
    Download GetObject(const std::string& key) const override;

    // True when the key names a place inside the root: relative, no "." or ".." part, no empty part.
    static bool IsSafeKey(const std::string& key);

  private:
    std::string root_;
    int maxKeysPerPage_;
};

}  // namespace engine
