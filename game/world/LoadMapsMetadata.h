#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/MapList.h"
#include "game/data/MapMetadata.h"

namespace game {

// One map of the maps screen's lists, as its button shows it.
struct MapListEntry {
    int index = 0;  // position among the maps of its list
    MapMetadata metadata;
    bool isOfficial = false;
    bool isCompatible = false;
    std::string folderPath;  // a custom map's folder; empty for an official one
    std::string problem;     // why a folder of the maps folder cannot be played; empty for a map
};

// The maps screen's list of official and custom maps: reads each map's metadata, decides whether
// its format is played by this version, and deletes custom maps on request. The screen draws the
// entries; `createButton` is its hook for each one.
class LoadMapsMetadata : public MapList {
  public:
    std::vector<int> compatibleMapFormats;  // format numbers played; empty: every format of 0 or more
    std::string labelToLoad = "map_metadata";
    std::vector<MapMetadata> loadedMapsOfficial;
    std::set<std::string> loadedNamesOfficial, loadedUidsOfficial;
    std::vector<MapMetadata> loadedMapsUnOfficial;
    std::set<std::string> loadedNamesUnOfficial, loadedUidsUnOfficial;
    std::vector<MapListEntry> buttonsOfficial, buttonsUnOfficial;  // what the screen shows, in order
    // The official maps with an id and a name, kept across scenes.
    static inline std::vector<MapMetadata> OfficialMapsCache;
    static bool OfficialCacheReady() { return !OfficialMapsCache.empty(); }

    // The screen's button for an entry; without a screen the entries are only kept.
    static inline std::function<void(LoadMapsMetadata&, const MapListEntry&)> createButton;
    // The screen's yes/no box for deleting the selected map: text, then what yes does.
    static inline std::function<void(const std::string&, std::function<void()>)> askYesNo;

    void Start() override { LoadAll(); }

    void LoadAll();
    void LoadCustomFromDisk();
    void TryAddFromJson(int index, const std::string& json, bool isOfficial, const std::string& folderPath);
    bool IsCompatibleFormat(int format) const;
    bool AcceptsMapFormat(int format) const override { return IsCompatibleFormat(format); }
    void OnClickBtnDeleteCustomMap();
    void OnConfirmDeleteCustomMap();
    // Deletes a custom map's folder, which must lie directly inside the maps folder; true when it
    // was deleted.
    bool DeleteCustomMap(const std::string& folderPath, const std::string& mapName, bool isUncompatibleMap);
    void ClearButtonsOfficial() { buttonsOfficial.clear(); }
    void ClearButtonsUnOfficial() { buttonsUnOfficial.clear(); }

  private:
    void CreateButton(int index, const MapMetadata& mapMetadata, bool isOfficial, bool isCompatible,
                      const std::string& folderPath, const std::string& problem = {});
    // Lists a folder that is not a playable map, marked with why, so the player can remove it.
    void AddBroken(int index, const std::filesystem::path& folder, const std::string& problem);
};

}  // namespace game
