/*
 * Fills two lists of maps, official ones from text assets and custom ones from folders on disk,
 * and deletes custom folders on request. Metadata from both sources goes through TryAddFromJson,
 * which parses and filters it and passes the map to CreateButton; that keeps an entry and calls
 * the screen's hook if one is set. A folder that fails a check takes the AddBroken path instead,
 * so it still appears with its reason. Deletion runs from the click through the question to
 * DeleteCustomMap, which then reads the folders again.
 */
#include "game/world/LoadMapsMetadata.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Files.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/LevelTexts.h"
#include "game/world/MapContentsCheck.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Replaces the first occurrence of each mark, both of which are 3 characters long; a mark the text
// lacks is skipped. Fill("Delete {0}?", "Norte") gives "Delete Norte?".
std::string Fill(std::string text, const std::string& first, const std::string& second = {}) {
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &first}, {"{1}", &second}})
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, *value);
    return text;
}

void Box(const std::string& text) {
    PlayerMessages::ShowMessageBox("", text);
}

}  // namespace

// Rebuilds both lists from nothing. A missing label leaves the official list empty but does not
// stop the custom maps from loading.
void LoadMapsMetadata::LoadAll() {
    ClearButtonsOfficial();
    loadedMapsOfficial.clear();
    loadedNamesOfficial.clear();
    loadedUidsOfficial.clear();
    if (!engine::AssetLoader::KeyExists(labelToLoad)) {
        engine::Log::Error("[LoadMapsMetadata] No se pudieron cargar los mapas con la etiqueta " +
                           labelToLoad);
    } else {
        auto handle = engine::AssetLoader::LoadAssetsAsync<engine::TextAsset>(labelToLoad);
        const auto assets = handle.WaitForCompletion();
        // Cleared only once a new set has been loaded, so when the label is missing the cache
        // keeps what an earlier scene put there.
        OfficialMapsCache.clear();
        for (const engine::TextAsset* asset : assets)
            if (asset) TryAddFromJson(0, asset->text(), true, "");
        // The list accepts a map without an id, the cache does not, so the cache can be shorter
        // than the list.
        for (const MapMetadata& map : loadedMapsOfficial)
            if (!map.mapUniqueId.empty() && !map.name.empty()) OfficialMapsCache.push_back(map);
        // Released last, because the loop above still reads the assets' text; the lists hold
        // parsed records, not asset pointers.
        engine::AssetLoader::Release(handle);
    }
    LoadCustomFromDisk();
}

// Can be called again at any time to match the disk: it empties only the custom lists and leaves
// the official ones alone.
void LoadMapsMetadata::LoadCustomFromDisk() {
    engine::Log::Info("[LoadMapsMetadata] LoadCustomFromDisk()");
    ClearButtonsUnOfficial();
    loadedMapsUnOfficial.clear();
    loadedNamesUnOfficial.clear();
    loadedUidsUnOfficial.clear();
    const fs::path root = CustomMapsFolder::Root();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        engine::Log::Warning("[LoadMapsMetadata] No custom maps folder yet: " + root.string());
        return;
    }
    std::vector<fs::path> folders;
    // symlink_status does not follow links, so a link to a folder is not listed. An error while
    // listing ends the loop and keeps the folders found so far.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (fs::is_directory(it->symlink_status(error))) folders.push_back(it->path());
    // Directory iteration has no defined order; sorting gives the same folders the same indices on
    // every reload.
    std::sort(folders.begin(), folders.end());
    int index = 0;
    for (const fs::path& folder : folders) {
        // A folder that is not a whole map is listed, marked, never deleted behind the player's back:
        // it may hold other files of theirs.
        std::string missing;
        // Collects every missing ending, not just the first, so one message names them all,
        // separated by commas.
        for (const char* end : CustomMapsFolder::kMapFileEnds)
            if (!CustomMapsFolder::MapFile(folder, end))
                missing += (missing.empty() ? "" : ", ") + std::string(end);
        if (!missing.empty()) {
            engine::Log::Warning("[LoadMapsMetadata] Carpeta incompleta: " + folder.string() + ". Faltan " +
                                 missing);
            AddBroken(index++, folder,
                      Fill(LevelText("MAP_FOLDER_INCOMPLETE",
                                     "Not a complete map (missing {0}). Tap to remove it."),
                           missing));
            continue;
        }
        // The first ending must stay the metadata file's: this line picks it by position.
        const auto meta = CustomMapsFolder::MapFile(folder, CustomMapsFolder::kMapFileEnds[0]);
        std::string json;
        const VelkorSecurity::FileRead read = VelkorSecurity::ReadVerifiedFile(meta->string(), json);
        // Anything short of Verified stops the folder here, before its JSON is parsed. Altered has
        // its own message; every other result is reported as unreadable.
        if (read != VelkorSecurity::FileRead::Verified) {
            engine::Log::Warning(
                "[LoadMapsMetadata] FALLO DE INTEGRIDAD: El archivo de metadatos del mapa en " +
                folder.string() + " no se puede leer o fue alterado. Saltando.");
            AddBroken(index++, folder,
                      read == VelkorSecurity::FileRead::Altered
                          ? LevelText("MAP_FOLDER_ALTERED",
                                      "This map was altered outside of official tools. Tap to remove it.")
                          : LevelText("MAP_FOLDER_UNREADABLE",
                                      "This map's files cannot be read. Tap to remove it."));
            continue;
        }
        // A document that passes here is not empty, parses and has a name, so TryAddFromJson does
        // not drop it and its index is not wasted. With a broken folder first and a good one
        // second, the entries get 0 and 1.
        if (std::optional<std::string> problem = MapContentsCheck::MetadataProblem(json)) {
            AddBroken(index++, folder, *problem);
            continue;
        }
        TryAddFromJson(index++, json, false, folder.string());
    }
}

void LoadMapsMetadata::AddBroken(int index, const fs::path& folder, const std::string& problem) {
    MapMetadata shown;
    shown.name = folder.filename().string();
    loadedMapsUnOfficial.push_back(shown);
    CreateButton(index, shown, false, false, folder.string(), problem);
}

// Adds one map, or silently nothing when the text is empty, does not parse or has no name. Driving
// school maps and repeated names or ids are filtered for official maps only; two custom maps may
// share both.
void LoadMapsMetadata::TryAddFromJson(int index, const std::string& json, bool isOfficial,
                                      const std::string& folderPath) {
    if (json.empty()) return;
    MapMetadata map;
    if (!engine::FromJsonString(json, map, "map metadata") || map.name.empty()) return;
    if (isOfficial && map.IsDrivingSchool()) return;
    const int format = PlayerManager::MapFormatOf(map.mapUniqueId);
    if (isOfficial) {
        // insert tests and records the name in one step: its second value is false when the name
        // was already there. The first asset to bring a name or id wins.
        const bool knownName = !loadedNamesOfficial.insert(map.name).second;
        if (knownName || loadedUidsOfficial.contains(map.mapUniqueId)) return;
        loadedUidsOfficial.insert(map.mapUniqueId);
    }
    // An incompatible map is still listed; the flag only travels with its entry.
    const bool compatible = IsCompatibleFormat(format);
    (isOfficial ? loadedMapsOfficial : loadedMapsUnOfficial).push_back(map);
    CreateButton(index, map, isOfficial, compatible, folderPath);
}

// A negative format fails even when the list is empty. With an empty list 0 and 7 pass and -1
// fails; with {2, 3} only 2 and 3 pass.
bool LoadMapsMetadata::IsCompatibleFormat(int format) const {
    if (format < 0) return false;
    return compatibleMapFormats.empty() || std::find(compatibleMapFormats.begin(), compatibleMapFormats.end(),
                                                     format) != compatibleMapFormats.end();
}

void LoadMapsMetadata::CreateButton(int index, const MapMetadata& mapMetadata, bool isOfficial,
                                    bool isCompatible, const std::string& folderPath,
                                    const std::string& problem) {
    // The hook receives a reference to this local entry, which ends with the call, so a screen
    // that needs it later must copy it.
    MapListEntry entry{index, mapMetadata, isOfficial, isCompatible, folderPath, problem};
    (isOfficial ? buttonsOfficial : buttonsUnOfficial).push_back(entry);
    if (createButton) createButton(*this, entry);
}

// Only asks; nothing is deleted until the yes callback runs. Without a selected job or a question
// box the click does nothing. The callback holds a bare this, so this object must outlive the open
// question.
void LoadMapsMetadata::OnClickBtnDeleteCustomMap() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile || !player->profile->currentJob) return;
    const std::string text = Fill(LevelText("delete_map_confirmation", "Do you want to delete the map {0}?"),
                                  player->profile->currentJob->mapName);
    if (askYesNo) askYesNo(text, [this] { OnConfirmDeleteCustomMap(); });
}

// Looks the selection up again, since the answer may come well after the question and the job may
// be gone by then.
void LoadMapsMetadata::OnConfirmDeleteCustomMap() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile || !player->profile->currentJob) return;
    const CurrentJobSaveData& job = *player->profile->currentJob;
    DeleteCustomMap(job.mapFolderPath, job.mapName, false);
}

// Each refused path shows a box, logs and returns false before anything on disk is touched. Pass
// true for isUncompatibleMap to leave the player's selection and job as they are.
bool LoadMapsMetadata::DeleteCustomMap(const std::string& folderPath, const std::string& mapName,
                                       bool isUncompatibleMap) {
    if (folderPath.empty()) {
        Box(LevelText("folder_path_null_or_empty",
                      "The folder path is null or empty. The map cannot be deleted."));
        engine::Log::Error("folderPath es nulo o vacío. No se puede eliminar el mapa.");
        return false;
    }
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing; a path that names
    // a plain file is refused here too.
    if (!fs::is_directory(folderPath, error)) {
        Box(Fill(LevelText("folder_not_exist", "The folder does not exist. The map cannot be deleted: {0}"),
                 folderPath));
        engine::Log::Warning("El directorio no existe. No se puede eliminar el mapa: " + folderPath);
        return false;
    }
    // The path comes from the profile or a button: only a folder directly inside the maps folder is
    // ever deleted.
    const std::optional<fs::path> folder = CustomMapsFolder::Resolve(folderPath);
    if (!folder) {
        Box(Fill(LevelText("custom_map_outside_maps_folder",
                           "This folder is not one of the imported maps. Nothing was deleted: {0}"),
                 folderPath));
        engine::Log::Error("[LoadMapsMetadata] Carpeta fuera de la carpeta de mapas; no se elimina: " +
                           folderPath);
        return false;
    }
    // Removes the resolved path, not the text that was passed in. On failure part of the contents
    // may already be gone.
    fs::remove_all(*folder, error);
    const bool deleted = !error;
    if (deleted) {
        Box(Fill(LevelText("custom_map_deleted", "Custom map successfully deleted: ({0})"), mapName));
        engine::Log::Info("Mapa custom eliminado con éxito: " + mapName);
    } else {
        Box(Fill(LevelText("custom_map_delete_failed", "Failed to delete the custom map folder: {0} - {1}"),
                 folderPath, error.message()));
        engine::Log::Error("Fallo al eliminar la carpeta del mapa custom: " + folderPath + " - " +
                           error.message());
    }
    // Runs after a failure too, so a half-removed folder shows up in its present state.
    LoadCustomFromDisk();
    // The selection leaves the map (and its job goes) only once the map is really gone.
    if (deleted && !isUncompatibleMap) {
        // folderPath and mapName can refer to strings inside the current job, which the fallback
        // below may discard, so do not read them after it.
        engine::Log::Info("[LoadMapsMetadata] DeleteCustomMap() !isUncompatibleMap");
        if (PlayerManager* player = PlayerManager::Existing())
            player->FallbackToFirstOfficialMapAndCancelJobIfAny();
    }
    return deleted;
}

}  // namespace game
