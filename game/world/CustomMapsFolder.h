#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The app's folder of imported maps, and the checks that keep every path the game builds or deletes
// for a custom map inside it: folder names and paths come from the player's profile or from outside
// the game.
class CustomMapsFolder {
  public:
    // The three files of a map folder, by the end of their names.
    static constexpr const char* kMapFileEnds[3] = {"_Meta.dat", "_Data.dat", "_Jobs.dat"};

    // The persistent data folder + "maps".
    static std::filesystem::path Root();
    // True for a single, plain path component: not empty, not "." or "..", no separator, drive or
    // control character.
    static bool IsPlainName(std::string_view name);
    // The folder a path names when it is a folder directly inside the root (after resolving "..",
    // links and a trailing separator); none otherwise.
    static std::optional<std::filesystem::path> Resolve(const std::string& folderPath);
    // The map file of the folder ending with `end` (top level, regular files only, first by name).
    static std::optional<std::filesystem::path> MapFile(const std::filesystem::path& folder,
                                                        std::string_view end);
};

}  // namespace game
