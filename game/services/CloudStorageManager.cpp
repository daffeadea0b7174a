#include "game/services/CloudStorageManager.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

namespace game {

namespace {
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
    client_.reset();
    folder_.reset();
    if (endpoint.empty()) {
        std::string folder = FromEnvironment("HV_OBJECT_STORE_DIR");
        if (folder.empty())
            folder = (std::filesystem::path(engine::Application::persistentDataPath()) / kFolderName / bucket)
                         .string();
        folder_ = std::make_unique<engine::FolderObjectStore>(folder);
        engine::Log::Info("[CloudStorageManager] No object store address set; maps are offered from " + folder);
        return false;
    }
    client_ = std::make_unique<engine::ObjectStoreClient>(
        engine::ObjectStoreClient::Config{endpoint, bucket, kRegion});
    engine::Log::Info("[CloudStorageManager] Storage client initialised for " + endpoint + "/" + bucket);
    return true;
}

std::optional<JobMapDownloadScroll::Store> CloudStorageManager::MapStore() {
    const CloudStorageManager* storage = Existing();
    if (!storage) return std::nullopt;
    JobMapDownloadScroll::Store store;
    if (const engine::ObjectStoreClient* client = storage->StorageClient()) {
        const engine::ObjectStoreClient::Config config = client->config();
        store.listPage = [config](const std::string& prefix, const std::string& token) {
            return engine::ObjectStoreClient(config).ListObjects(prefix, token);
        };
        store.getObject = [config](const std::string& key) { return engine::ObjectStoreClient(config).GetObject(key); };
    } else if (const engine::FolderObjectStore* folder = storage->FolderStore()) {
        const std::string root = folder->root();
        store.listPage = [root](const std::string& prefix, const std::string& token) {
            return engine::FolderObjectStore(root).ListObjects(prefix, token);
        };
        store.getObject = [root](const std::string& key) { return engine::FolderObjectStore(root).GetObject(key); };
    } else {
        return std::nullopt;
    }
    return store;
}

}  // namespace game
