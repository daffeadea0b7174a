#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Anonymous client of an S3-compatible object store: lists the objects under a prefix one page at
// a time and downloads single objects. Path-style addresses (endpoint/bucket/key), so a store on
// 127.0.0.1 serves as well as a hosted one.
class ObjectStoreClient {
  public:
    struct Config {
        std::string endpoint;  // "http://127.0.0.1:4568", no trailing slash needed
        std::string bucket;
        std::string region = "us-west-2";
        int maxKeysPerPage = 1000;
    };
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

    explicit ObjectStoreClient(Config config);

    const Config& config() const { return config_; }
    Page ListObjects(const std::string& prefix, const std::string& continuationToken = {}) const;
    Download GetObject(const std::string& key) const;

    // The message of an S3 error document ("<Error><Code>…"), or empty when it is none.
    static std::string ErrorOf(const std::string& body);
    // Parses a ListObjectsV2 result document.
    static Page ParseListing(const std::string& body);

  private:
    std::string BucketUrl() const;
    Config config_;
};

}  // namespace engine
