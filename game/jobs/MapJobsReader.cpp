/*
 * Finds, reads and parses the jobs document of the selected map. Read chooses the source by
 * isOfficialMap: a custom map must pass the folder check and then the integrity check, while an
 * official map tries the downloaded file before the shipped asset. Both paths hand back plain text
 * or nothing, and only Read turns text into a SaveEscenario. Names and paths from the selection
 * are checked before they reach the disk.
 */
#include "game/jobs/MapJobsReader.h"

#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/AddressableManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/CurrentJobSaveData.h"

namespace game {

namespace {

using engine::Files;
using engine::Log;

void FallBackToFirstOfficialMap() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->FallbackToFirstOfficialMapAndCancelJobIfAny();
}

}  // namespace

std::string MapJobsReader::MapsFolder() {
    return Files::Combine(engine::Application::persistentDataPath(), "maps");
}

bool MapJobsReader::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both kinds of separator are refused on every platform. A zero character is refused too,
    // since system calls that take C strings would end the name there and open a different file.
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string MapJobsReader::CustomMapFolder(const std::string& mapFolderPath) {
    if (mapFolderPath.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code error;
    // Both paths are made absolute, with links and ".." resolved, before they are compared;
    // weakly_canonical also accepts a path whose last parts do not exist yet. A link that leads
    // out of the maps folder is therefore judged by where it really points.
    const fs::path root = fs::weakly_canonical(fs::absolute(MapsFolder(), error), error);
    if (error) return {};
    const fs::path folder = fs::weakly_canonical(fs::absolute(mapFolderPath, error), error);
    if (error) return {};
    // Inside the maps folder, not the folder itself.
    const fs::path relative = folder.lexically_relative(root);
    // With the root /data/maps, the folder /data/maps/town gives "town" and passes. The root
    // itself gives ".", /data/saves gives "../saves", and a path on another drive gives an empty
    // result; all three are refused.
    if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
    return folder.string();
}

std::optional<std::string> MapJobsReader::ReadCustomJobsText(const CurrentJobSaveData& selection) {
    const std::string folder = CustomMapFolder(selection.mapFolderPath);
    if (folder.empty()) {
        // An empty folder can mean that no path was given or that one was refused; only the
        // refusal is logged.
        if (!selection.mapFolderPath.empty())
            Log::Warning("[UIJobs] The map folder is not inside the maps folder: " + selection.mapFolderPath);
        return std::nullopt;
    }
    if (!Files::DirectoryExists(folder)) return std::nullopt;
    // Only the first match is read, so a map folder is expected to hold a single jobs file.
    const std::vector<std::string> files = Files::GetFiles(folder, "*_Jobs.dat");
    if (files.empty()) return std::nullopt;
    std::string json;
    if (!VelkorSecurity::TryDecryptAndVerifyFile(files.front(), json)) {
        Log::Error("[UIJobs] FALLA DE INTEGRIDADE: El archivo de trabajos fue alterado. Rechazado.");
        PlayerMessages::ShowMessageBox("", PlayerMessages::Translate("MAP_ERROR_INTEGRITY_MODIFIED"));
        return std::nullopt;
    }
    return json;
}

std::optional<std::string> MapJobsReader::ReadOfficialJobsText(const CurrentJobSaveData& selection) {
    const std::string& name = selection.mapName;
    std::string text;
    // Only a plain name may become a file name: a name from the profile never leaves the folder.
    if (IsPlainFileName(name)) {
        // A map named Town is looked up as Town.json here and as the asset Town_Jobs further down;
        // the file wins when it has any text.
        const std::string legacy = Files::Combine(MapsFolder(), name + ".json");
        if (Files::FileExists(legacy)) {
            Log::Info("[UIJobs] Cargando mapa (LEGACY) desde " + legacy);
            if (std::optional<std::string> read =
                    Files::ReadTextAtMost(legacy, VelkorSecurity::kMaxFileBytes))
                text = std::move(*read);
            else
                Log::Warning("[UIJobs] Error legacy: the file cannot be read");
        }
    }
    // A missing, unreadable or empty file all leave the text empty and lead on to the shipped
    // asset.
    if (!text.empty()) return text;

    const std::string key = name + "_Jobs";
    if (name.empty() || !AddressableManager::KeyExists(key)) {
        Log::Warning("[UIJobs] Jobs addressable no encontrado para '" + name +
                     "'. Fallback al primer mapa oficial.");
        FallBackToFirstOfficialMap();
        return std::nullopt;
    }
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
    // Blocks the caller until the load has ended; a null asset means that it failed.
    const engine::TextAsset* asset = handle.WaitForCompletion();
    std::optional<std::string> result;
    // The text is put into a string of its own before the handle is released, because the asset
    // must not be used after that.
    if (asset) result = asset->text();
    if (handle.IsValid()) engine::AssetLoader::Release(handle);
    if (!result) {
        Log::Warning("[UIJobs] Jobs addressable no encontrado para '" + name +
                     "'. Fallback al primer mapa oficial.");
        FallBackToFirstOfficialMap();
    }
    return result;
}

std::optional<SaveEscenario> MapJobsReader::Read(const CurrentJobSaveData& selection) {
    const std::optional<std::string> text =
        selection.isOfficialMap ? ReadOfficialJobsText(selection) : ReadCustomJobsText(selection);
    if (!text) return std::nullopt;
    SaveEscenario map;
    // Text that does not parse gives no map, so a partly filled one is not handed on. The fallback
    // to the first official map is not triggered here, only when the asset is missing.
    if (!engine::FromJsonString(*text, map, selection.mapName + "_Jobs")) {
        Log::Warning("[UIJobs] The jobs of map '" + selection.mapName + "' cannot be read.");
        return std::nullopt;
    }
    return map;
}

}  // namespace game
