/*
 * Init chooses where maps are offered from: a remote object store when an endpoint is known,
 * otherwise a local folder. Start runs it only if no store has been set up yet.
 */
#include "game/services/CloudStorageManager.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// An unset variable and an empty one both give "", so callers need a single test.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

void CloudStorageManager::Start() {
    if (!Store()) Init();
}

bool CloudStorageManager::Init(std::string endpoint, std::string bucket) {
    if (endpoint.empty()) endpoint = FromEnvironment("HV_OBJECT_STORE_URL");
    if (bucket.empty()) bucket = FromEnvironment("HV_OBJECT_STORE_BUCKET");
    if (bucket.empty()) bucket = kDefaultBucket;
    // Both are dropped first, so a repeated Init leaves only the newly chosen one.
    client_.reset();
    folder_.reset();
    if (endpoint.empty()) {
        // A folder from the environment is used as it stands; only the default path has the bucket
        // name appended.
        std::string folder = FromEnvironment("HV_OBJECT_STORE_DIR");
        if (folder.empty())
            folder = (std::filesystem::path(engine::Application::persistentDataPath()) / kFolderName / bucket)
                         .string();
        folder_ = std::make_unique<engine::FolderObjectStore>(folder);
        engine::Log::Info("[CloudStorageManager] No object store address set; maps are offered from " + folder);
        // False means the local folder is in use, not that Init failed.
        return false;
    }
    client_ = std::make_unique<engine::ObjectStoreClient>(
        engine::ObjectStoreClient::Config{endpoint, bucket, kRegion});
    engine::Log::Info("[CloudStorageManager] Storage client initialised for " + endpoint + "/" + bucket);
    return true;
}

}  // namespace game
