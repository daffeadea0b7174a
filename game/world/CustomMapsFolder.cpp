/*
 * Locates the maps folder and decides which names, folders and files count as lying directly
 * inside it. Root and IsPlainName are the base on which Resolve builds.
 */
#include "game/world/CustomMapsFolder.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Application.h"

namespace game {

namespace fs = std::filesystem;

fs::path CustomMapsFolder::Root() {
    return fs::path(engine::Application::persistentDataPath()) / "maps";
}

bool CustomMapsFolder::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Without the unsigned cast, the bytes of accented letters could be negative and pass for
    // control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

std::optional<fs::path> CustomMapsFolder::Resolve(const std::string& folderPath) {
    if (folderPath.empty()) return std::nullopt;
    std::error_code error;
    const fs::path root = fs::weakly_canonical(Root(), error);
    if (error) return std::nullopt;
    fs::path path = fs::weakly_canonical(fs::path(folderPath), error);
    if (error) return std::nullopt;
    // "maps/a/" has an empty last part; dropping it gives "maps/a", whose parent can then be
    // compared with the root.
    if (!path.has_filename()) path = path.parent_path();
    if (path.parent_path() != root || !IsPlainName(path.filename().string())) return std::nullopt;
    return path;
}

std::optional<fs::path> CustomMapsFolder::MapFile(const fs::path& folder, std::string_view end) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), last; !error && it != last; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // symlink_status does not follow links, so a link to a file is left out.
        if (name.ends_with(end) && fs::is_regular_file(it->symlink_status(error)))
            found.push_back(it->path());
    }
    if (found.empty()) return std::nullopt;
    // Directory order is unspecified; taking the smallest makes the choice repeatable.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace game
