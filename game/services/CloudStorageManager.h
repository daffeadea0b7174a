#pragma once

#include <memory>
#include <string>

#include "engine/services/ObjectStoreClient.h"
#include "game/core/SingletonPersistant.h"

namespace game {

// The one client of the object store of downloadable maps for the whole run, anonymous, in the
// store's region. The address and bucket come from HV_OBJECT_STORE_URL and HV_OBJECT_STORE_BUCKET
// (or the arguments); without an address there is no client.
class CloudStorageManager : public SingletonPersistant<CloudStorageManager> {
  public:
    static constexpr const char* kRegion = "us-west-2";
    static constexpr const char* kDefaultBucket = "haulvane2-maps";
    static constexpr const char* kMapsPrefix = "maps/";

    // Makes (or replaces) the client; false when no address is set.
    bool Init(std::string endpoint = {}, std::string bucket = {});
    const engine::ObjectStoreClient* StorageClient() const { return client_.get(); }

  private:
    std::unique_ptr<engine::ObjectStoreClient> client_;
};

}  // namespace game
