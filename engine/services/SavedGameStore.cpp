/*
 * Keeps each saved game in its own folder under the root: data.bin, metadata.json and an optional
 * cover.png. Every access goes through FolderOf, which maps a name to its folder or refuses it.
 * Write puts each file in place through WriteAside, with data.bin last, and Exists and Read go by
 * data.bin alone, so a first save that stops halfway does not count as a saved game.
 */
#include "engine/services/SavedGameStore.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes a temporary file beside the target and renames it over the target, so a failed write
// leaves the earlier file as it was. Returns an empty string on success, otherwise the reason.
std::string WriteAside(const fs::path& path, const void* bytes, size_t size) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        // Flushing brings a full disk to light before the test; the block's end closes the file
        // before it is renamed.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return "could not write " + path.filename().string();
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return ec ? "could not write " + path.filename().string() + ": " + ec.message() : "";
}

std::optional<std::vector<uint8_t>> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which callers can tell from nullopt for a file that did
    // not open.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SavedGameStore::SavedGameStore(std::string rootFolder) : root_(std::move(rootFolder)) {}

std::string SavedGameStore::FolderOf(const std::string& name) const {
    // Names are the game's own ("savegame"); anything that could leave the root is refused.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
    if (name.empty()) return {};
    return (fs::path(root_) / name).string();
}

bool SavedGameStore::Exists(const std::string& name) const {
    const std::string folder = FolderOf(name);
    std::error_code ec;
    // The error_code overload answers false on a file system error instead of throwing.
    return !folder.empty() && fs::exists(fs::path(folder) / "data.bin", ec);
}

std::string SavedGameStore::Write(const std::string& name, const std::vector<uint8_t>& data,
                                  const Metadata& metadata) const {
    const std::string folder = FolderOf(name);
    if (folder.empty()) return "invalid saved-game name";
    std::error_code ec;
    // A folder that already exists is no error, so saving again under the same name passes here.
    fs::create_directories(folder, ec);
    if (ec) return "could not create " + folder + ": " + ec.message();
    const nlohmann::json description = {{"description", metadata.description},
                                        {"playedTimeSeconds", metadata.playedTimeSeconds},
                                        {"hasCover", !metadata.coverPng.empty()}};
    const std::string text = description.dump(2);
    // The cover and description first: the data file is what makes the saved game exist.
    std::string error;
    // Each step runs only while error is empty, so the first failure stops the rest and is what
    // the caller gets.
    if (!metadata.coverPng.empty())
        error =
            WriteAside(fs::path(folder) / "cover.png", metadata.coverPng.data(), metadata.coverPng.size());
    if (error.empty()) error = WriteAside(fs::path(folder) / "metadata.json", text.data(), text.size());
    if (error.empty()) error = WriteAside(fs::path(folder) / "data.bin", data.data(), data.size());
    return error;
}

std::optional<SavedGameStore::SavedGame> SavedGameStore::Read(const std::string& name) const {
    const std::string folder = FolderOf(name);
    if (folder.empty()) return std::nullopt;
    std::optional<std::vector<uint8_t>> data = ReadAll(fs::path(folder) / "data.bin");
    // Without the data there is no saved game; the two files read below are optional.
    if (!data) return std::nullopt;
    SavedGame game;
    game.data = std::move(*data);
    if (std::optional<std::vector<uint8_t>> meta = ReadAll(fs::path(folder) / "metadata.json")) {
        nlohmann::json description = nlohmann::json::parse(meta->begin(), meta->end(), nullptr, false);
        // A discarded parse result is no object either, so broken metadata leaves the default
        // fields and the data is still returned.
        if (description.is_object()) {
            game.metadata.description = description.value("description", "");
            game.metadata.playedTimeSeconds = description.value("playedTimeSeconds", 0.0);
        }
    }
    if (std::optional<std::vector<uint8_t>> cover = ReadAll(fs::path(folder) / "cover.png"))
        game.metadata.coverPng = std::move(*cover);
    return game;
}

}  // namespace engine
