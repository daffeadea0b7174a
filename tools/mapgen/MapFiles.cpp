/*
 * Reads a map description from JSON and writes a generated map as its _Meta, _Data and _Jobs
 * documents. Failures come back as false with a message. Plain and custom output share one routine
 * and differ in extension and wrapping.
 */
#include "MapFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Files.h"
#include "game/core/VelkorSecurity.h"

namespace mapgen {

bool MapFiles::ReadDescription(const std::string& path, MapDescription& description, std::string& error) {
    const std::optional<std::string> text = engine::Files::ReadAllText(path);
    if (!text) {
        error = "cannot read " + path;
        return false;
    }
    if (!engine::FromJsonString(*text, description, path)) {
        error = path + " is not a map description (JSON object)";
        return false;
    }
    // The name becomes the start of the output file names, so an empty one is refused here.
    if (description.name.empty()) {
        error = path + " names no map";
        return false;
    }
    return true;
}

std::set<std::string> MapFiles::CargoNames(const std::vector<Cargo>& cargos) {
    std::set<std::string> names;
    for (const Cargo& cargo : cargos) {
        std::string name = cargo.name;
        // The unsigned char parameter matters: tolower on a negative char is undefined.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        names.insert(name);
    }
    return names;
}

namespace {

bool WriteThree(const GeneratedMap& map, const std::string& folder, const std::string& extension, bool wrap,
                std::string& error) {
    // A folder that cannot be made is not reported here; that is left to the writes below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::pair<const char*, std::string> documents[] = {
        {"_Meta", map.MetaJson()}, {"_Data", map.DataJson()}, {"_Jobs", map.JobsJson()}};
    for (const auto& [suffix, text] : documents) {
        const std::string path =
            (std::filesystem::path(folder) / (map.metadata.name + suffix + extension)).string();
        const std::string bytes = wrap ? game::VelkorSecurity::Wrap(text) : text;
        // The first failed write ends the run, and documents written before it stay on disk.
        if (!engine::Files::WriteAllText(path, bytes)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace

bool MapFiles::WritePlain(const GeneratedMap& map, const std::string& folder, std::string& error) {
    return WriteThree(map, folder, ".json", false, error);
}

bool MapFiles::WriteCustom(const GeneratedMap& map, const std::string& folder, std::string& error) {
    return WriteThree(map, folder, ".dat", true, error);
}

}  // namespace mapgen
