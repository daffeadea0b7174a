#include "game/services/CloudStorageManager.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace game {

namespace {
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

bool CloudStorageManager::Init(std::string endpoint, std::string bucket) {
    if (endpoint.empty()) endpoint = FromEnvironment("HV_OBJECT_STORE_URL");
    if (bucket.empty()) bucket = FromEnvironment("HV_OBJECT_STORE_BUCKET");
    if (bucket.empty()) bucket = kDefaultBucket;
    client_.reset();
    if (endpoint.empty()) {
        engine::Log::Info("[CloudStorageManager] No object store address set; downloadable maps are off.");
        return false;
    }
    client_ = std::make_unique<engine::ObjectStoreClient>(
        engine::ObjectStoreClient::Config{endpoint, bucket, kRegion});
    engine::Log::Info("[CloudStorageManager] Storage client initialised for " + endpoint + "/" + bucket);
    return true;
}

}  // namespace game
