#pragma once

#include <string>

#include "engine/services/ObjectStore.h"

namespace engine {

// Anonymous client of an S3-compatible object store: lists the objects under a prefix one page at
// a time and downloads single objects. Path-style addresses (endpoint/bucket/key), so a store on
// 127.0.0.1 serves as well as a hosted one.
class ObjectStoreClient : public ObjectStore {
  public:
    struct Config {
        std::string endpoint;  // "http://127.0.0.1:4568", no trailing slash needed
        std::string bucket;
        std::string region = "us-west-2";
        int maxKeysPerPage = 1000;
    };
    explicit ObjectStoreClient(Config config);

    const Config& config() const { return config_; }
    Page ListObjects(const std::string& prefix, const std::string& continuationToken = {}) const override;
    Download GetObject(const std::string& key) const override;

    // The message of an S3 error document ("<Error><Code>…"), or empty when it is none.
    static std::string ErrorOf(const std::string& body);
    // Parses a ListObjectsV2 result document.
    static Page ParseListing(const std::string& body);

  private:
    std::string BucketUrl() const;
    Config config_;
};

}  // namespace engine
