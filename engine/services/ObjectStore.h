#pragma once

#include <string>
#include <vector>

namespace engine {

// What the game asks of an object store: the objects under a prefix one page at a time, and single
// objects. A remote S3-compatible store and a local folder both answer it.
class ObjectStore {
  public:
    struct Object {
        std::string key;
        long long sizeBytes = 0;
    };
    struct Page {
        std::vector<Object> objects;
        std::string nextContinuationToken;  // empty on the last page
        bool isTruncated = false;           // more pages follow
        std::string error;                  // the store's or the transfer's message; empty when it worked
    };
    struct Download {
        std::string content;
        std::string error;
    };

    virtual ~ObjectStore() = default;
    virtual Page ListObjects(const std::string& prefix, const std::string& continuationToken = {}) const = 0;
    virtual Download GetObject(const std::string& key) const = 0;
};

}  // namespace engine
