/*
 * Installs a map folder the player picks from outside the app into the maps folder. The button
 * leads, through a question box if there is one, to the folder picker, whose answer arrives in
 * OnActivityResult. That starts a coroutine which shows the panel, waits, and runs CopyFolder
 * without a break. CopyFolder tests the name, the file list and the contents in turn, creates the
 * destination only after all of them pass, and ends by refreshing the maps list.
 */
#include "game/world/AndroidImportManager.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FolderProvider.h"
#include "game/core/PlayerMessages.h"
#include "game/core/VelkorSecurity.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/LevelTexts.h"
#include "game/world/LoadMapsMetadata.h"
#include "game/world/MapContentsCheck.h"

namespace game {

namespace fs = std::filesystem;

namespace {

void Box(const std::string& text) {
    PlayerMessages::ShowMessageBox("", text);
}

// Puts the value in place of the first {0} only; a text without the mark comes back unchanged, so
// a translation may leave it out. The inserted value is not searched again, so a folder name that
// itself holds {0} does no harm.
std::string Fill(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string InvalidFolderText() {
    return LevelText("invalid_map_folder",
                     "The folder is not a valid map.<br>It must contain the files _Data.dat, _Jobs.dat, and "
                     "_Meta.dat.");
}

}  // namespace

void AndroidImportManager::ShowPanel(bool shown) {
    // The hook may be unset, and calling an empty std::function throws.
    if (importingPanel) importingPanel(shown);
}

void AndroidImportManager::OnClickBtnImportMaps() {
    const std::string text =
        LevelText("choose_map_folder_to_install", "Choose the map folder you want to install.");
    const std::string cancel = LevelText("cancel", "Cancel"), choose = LevelText("choose", "Choose");
    // Without a question box the picker opens at once, so the button works on a screen that sets
    // no box.
    if (askTwoOptions)
        askTwoOptions(text, cancel, choose, [this] { OpenFolderPicker(); });
    else
        OpenFolderPicker();
}

void AndroidImportManager::OpenFolderPicker() {
    if (folderPicker) {
        folderPicker(*this);
        return;
    }
    // No picker on this screen: the player can still put maps into the folder by hand.
    Box(Fill(LevelText("custom_maps_folder_hint", "Place custom maps in the folder: {0}"),
             CustomMapsFolder::Root().string()));
}

void AndroidImportManager::OnActivityResult(const std::string& uriString) {
    if (uriString.empty()) {
        Box(LevelText("map_import_canceled", "You canceled the map import."));
        return;
    }
    engine::Log::Info("Carpeta seleccionada con URI: " + uriString);
    StartCoroutine(CopyFolderFromUri(uriString), "CopyFolderFromUri");
}

// The address is taken by value because the coroutine goes on after OnActivityResult has returned;
// a reference to the caller's string would dangle after the first wait.
engine::Routine AndroidImportManager::CopyFolderFromUri(std::string uriPath) {
    ShowPanel(true);
    // CopyFolder never yields, so the panel needs this wait to be drawn before the copy holds up
    // the frame.
    co_await engine::WaitForSeconds(panelDelay);
    CopyFolder(uriPath);
    ShowPanel(false);
    co_await engine::NextFrame();
}

// An address that is not a folder is the one refusal without a message box; the others tell the
// player the reason. False means that no map was added.
bool AndroidImportManager::CopyFolder(const std::string& uriPath) {
    engine::FolderProvider& provider = engine::FolderProvider::Current();
    const fs::path root = CustomMapsFolder::Root();
    targetDirectory = root.string();
    std::error_code error;
    // A root that already exists is no error. A failure is not handled here: creating the
    // destination further down then fails too and ends the import.
    fs::create_directories(root, error);
    if (!provider.IsFolder(uriPath)) return false;

    // The folder's name comes from outside: it must be one plain name, and the folder it gives must
    // lie directly inside the maps folder.
    const std::string name = provider.Name(uriPath);
    const fs::path destination = root / name;
    // The plain-name test refuses names such as ".." or "a/b". Comparing the resolved parents also
    // refuses a name that is already a link leading out of the maps folder.
    if (!CustomMapsFolder::IsPlainName(name) ||
        fs::weakly_canonical(destination, error).parent_path() != fs::weakly_canonical(root, error)) {
        engine::Log::Error("Error de importación: nombre de carpeta no válido: '" + name + "'");
        Box(Fill(
            LevelText("MAP_IMPORT_BAD_NAME",
                      "The folder's name \"{0}\" cannot name a map folder. Rename the folder and try again."),
            name));
        return false;
    }
    // A link to a sibling map passes the parent test above, since its target lies directly in the
    // root too. symlink_status looks at the link itself and not at what it points to.
    if (fs::is_symlink(fs::symlink_status(destination, error))) {
        engine::Log::Error("Error de importación: '" + name +
                           "' ya existe como enlace en el directorio de destino.");
        Box(Fill(LevelText("MAP_IMPORT_LINK_EXISTS",
                           "The maps folder already holds a link named {0}. Import cancelled."),
                 name));
        return false;
    }
    // An entry of whatever kind under this name blocks the import, a plain file included, so
    // nothing already there is overwritten or merged.
    if (fs::exists(fs::symlink_status(destination, error))) {
        engine::Log::Error("Error de importación: La carpeta '" + name +
                           "' ya existe en el directorio de destino.");
        Box(Fill(LevelText("map_already_installed",
                           "A map with this folder name {0} is already installed. Import cancelled."),
                 name));
        return false;
    }

    // Only the three map files are taken, each the first of its kind by name.
    std::vector<const engine::FolderProvider::Entry*> files;
    // The files vector keeps pointers into this list, so it must stay alive and unchanged until
    // the copy is done.
    const std::vector<engine::FolderProvider::Entry> entries = provider.List(uriPath);
    // The order of kMapFileEnds carries over to files, contents and plains: index 0 is the
    // metadata, 1 the world data and 2 the jobs. The content checks below rely on it.
    for (const char* end : CustomMapsFolder::kMapFileEnds) {
        const engine::FolderProvider::Entry* pick = nullptr;
        // The smallest name wins whatever order the provider lists in: of "b_Meta.dat" and
        // "a_Meta.dat" the second is taken. CustomMapsFolder::MapFile picks by the same rule.
        for (const auto& entry : entries)
            if (!entry.isFolder && entry.name.ends_with(end) && CustomMapsFolder::IsPlainName(entry.name) &&
                (!pick || entry.name < pick->name))
                pick = &entry;
        if (!pick) {
            engine::Log::Error("La carpeta seleccionada no es un mapa válido. Faltan archivos requeridos.");
            Box(InvalidFolderText());
            return false;
        }
        files.push_back(pick);
    }

    // Everything is read and checked before anything is written: a refused map leaves no trace.
    std::vector<std::string> contents;
    std::vector<std::string> plains;
    for (const engine::FolderProvider::Entry* entry : files) {
        const std::string& file = entry->name;
        // The listed size turns a big file away before it is read. Read gets the same limit
        // because that size is only what the listing reported.
        if (entry->size > VelkorSecurity::kMaxFileBytes) {
            engine::Log::Error("Error de importación: " + file + " es demasiado grande");
            Box(Fill(
                LevelText("MAP_IMPORT_TOO_LARGE",
                          "The map file {0} is larger than a map file may be (64 MiB). Import cancelled."),
                file));
            return false;
        }
        std::optional<std::string> bytes = provider.Read(uriPath, file, VelkorSecurity::kMaxFileBytes);
        std::string plain;
        if (!bytes) {
            engine::Log::Error("Error de importación: no se puede leer " + file + " (o es demasiado grande)");
            Box(Fill(
                LevelText("MAP_IMPORT_UNREADABLE",
                          "The map file {0} cannot be read, or is larger than a map file may be (64 MiB). "
                          "Import cancelled."),
                file));
            return false;
        }
        if (!VelkorSecurity::TryDecryptAndVerify(*bytes, plain)) {
            engine::Log::Error("Error de importación: " + file + " fue alterado.");
            Box(LevelText("MAP_ERROR_INTEGRITY_MODIFIED",
                          "Load failed. The map has been altered or modified outside of official tools. For "
                          "security reasons, its opening is not permitted."));
            return false;
        }
        // The bytes are kept as they were read, still encrypted, and these are what gets written.
        // The decrypted text serves the content checks only.
        contents.push_back(std::move(*bytes));
        plains.push_back(std::move(plain));
    }
    // The contents are read as the maps list and the level read them: what imports also lists and starts.
    std::optional<std::string> problem = MapContentsCheck::MetadataProblem(plains[0]);
    // Each check runs only when the ones before found nothing, so the player is told the first
    // problem.
    if (!problem) problem = MapContentsCheck::WorldProblem(plains[1]);
    if (!problem) problem = MapContentsCheck::JobsProblem(plains[2]);
    if (problem) {
        engine::Log::Error("Error de importación: " + *problem);
        Box(Fill(LevelText("MAP_IMPORT_INVALID", "The map cannot be imported: {0}"), *problem));
        return false;
    }

    fs::create_directory(destination, error);
    // The first failure sets this to false, which ends the loop and leads to the clean-up below.
    bool written = !error;
    for (std::size_t i = 0; written && i < files.size(); ++i) {
        const fs::path target = destination / files[i]->name;
        {
            // The inner block closes the stream before the read-back; otherwise the last bytes
            // could still sit in its buffer and the check would see a short file.
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            out.write(contents[i].data(), std::streamsize(contents[i].size()));
            // This is read before the stream closes, so a failure in the final flush is left for
            // the read-back to find.
            written = bool(out);
        }
        // The copy must read back as the checked file.
        std::string plain;
        written = written && VelkorSecurity::TryDecryptAndVerifyFile(target.string(), plain);
        if (written) engine::Log::Info("Archivo copiado: " + files[i]->name + " a " + target.string());
    }
    if (!written) {
        engine::Log::Error("Error de importación: no se pudo copiar el mapa a " + destination.string());
        // The folder was made by this call, since an existing one was refused above. Left half
        // filled, it would make the next try fail as already installed.
        fs::remove_all(destination, error);
        Box(InvalidFolderText());
        return false;
    }
    // The list may be gone by now; the map is on disk either way, so the import still counts as
    // done.
    if (LoadMapsMetadata* list = loadMapsMetadata.get()) list->LoadCustomFromDisk();
    Box(Fill(LevelText("map_imported_success", "The map was successfully imported (Folder: {0})"), name));
    return true;
}

}  // namespace game
