#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/services/ObjectStore.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class JobMapItemUI;

// The maps offered in the object store, listed on the jobs screen: the refresh button lists the
// objects under "maps/", an entry's button downloads that map into the app's "maps" folder, where
// the jobs screen reads an official map's jobs before its shipped ones. A download is only kept
// when it is a sealed map file of the official tools whose jobs read as the maps list reads them.
class JobMapDownloadScroll : public engine::Behaviour {
  public:
    static constexpr const char* kPrefix = "maps/";
    static constexpr const char* kSuffix = ".json";

    // What the panel asks of the store; calls run off the main thread, so each works on its own copy.
    struct Store {
        std::function<engine::ObjectStore::Page(const std::string& prefix, const std::string& token)>
            listPage;
        std::function<engine::ObjectStore::Download(const std::string& key)> getObject;
    };
    // The store of the run (the cloud storage client), set when the online services start; none
    // while no store is configured.
    static inline std::function<std::optional<Store>()> storageClient;
    static inline engine::Event<> OnMapDownloaded;

    engine::Ref<engine::Transform> scrollContent;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> refreshButton;
    std::optional<Store> store;
    std::vector<engine::Ref<JobMapItemUI>> entries;

    // A node under `parent` (a vertical list) carrying the panel with its title, refresh and status.
    static JobMapDownloadScroll* Create(engine::Transform* parent);

    void Awake() override;
    void Start() override;

    void OnClickListMapsFromCloud();
    void DownloadMapFromCloud(const std::string& mapName);
    void SetContentInteractables(bool value);
    bool busy() const { return busy_; }

    // Every object under the prefix, following the continuation token page after page; the first
    // failed page's message in `error`.
    static std::vector<engine::ObjectStore::Object> ListObjectsFromCloud(const Store& store,
                                                                               std::string& error);
    // The map name of a store key: "maps/" + name + ".json" gives the name when it is a plain file
    // name; none for any other key.
    static std::optional<std::string> MapNameOfKey(const std::string& key);
    // Checks a downloaded map and writes its jobs to "<maps folder>/<name>.json"; the player's words
    // for what was wrong, the folder untouched, or none when it was saved.
    static std::optional<std::string> SaveDownloadedMap(const std::string& mapName, const std::string& content);

  private:
    engine::Routine ListRoutine();
    engine::Routine DownloadRoutine(std::string mapName);
    void SetStatus(const std::string& text);
    void FillList(const std::vector<engine::ObjectStore::Object>& objects);

    bool busy_ = false;
};

}  // namespace game
