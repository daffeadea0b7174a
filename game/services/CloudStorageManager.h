#pragma once

#include <memory>
#include <string>

#include "engine/services/FolderObjectStore.h"
#include "engine/services/ObjectStoreClient.h"
#include "game/core/SingletonPersistant.h"

namespace game {

// The one client of the object store of downloadable maps for the whole run, anonymous, in the
// store's region. The address and bucket come from HV_OBJECT_STORE_URL and HV_OBJECT_STORE_BUCKET
// (or the arguments); without an address there is no remote client and a folder serves instead
// ("object_store/<bucket>" in the data folder, or HV_OBJECT_STORE_DIR), so maps a player puts there
// are offered the same way.
class CloudStorageManager : public SingletonPersistant<CloudStorageManager> {
  public:
    static constexpr const char* kRegion = "us-west-2";
    static constexpr const char* kDefaultBucket = "haulvane2-maps";
    static constexpr const char* kMapsPrefix = "maps/";
    static constexpr const char* kFolderName = "object_store";

    // Makes (or replaces) the client; false when no address is set (the folder store then serves).
    bool Init(std::string endpoint = {}, std::string bucket = {});
    // The remote client; null before Init and without an address.
    const engine::ObjectStoreClient* StorageClient() const { return client_.get(); }
    // What the maps are listed and fetched from after Init: the remote client, else the folder.
    const engine::ObjectStore* Store() const {
        return client_ ? static_cast<const engine::ObjectStore*>(client_.get()) : folder_.get();
    }
    const engine::FolderObjectStore* FolderStore() const { return folder_.get(); }

    // Made by the boot: the store is there before the first frame, whether or not the online
    // services come up, since the maps list takes it when it opens.
    void Start() override;

  private:
    std::unique_ptr<engine::ObjectStoreClient> client_;
    std::unique_ptr<engine::FolderObjectStore> folder_;
};

}  // namespace game
