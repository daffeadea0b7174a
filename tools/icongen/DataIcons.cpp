#include "DataIcons.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "IconRecipes.h"

namespace icongen {

namespace fs = std::filesystem;

std::vector<IconRequest> ReadDataIcons(const std::string& dataFolder, std::vector<std::string>* unknown) {
    std::vector<IconRequest> out;
    std::set<std::string> seen;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string folder = file.parent_path().filename().string();
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) continue;
        for (const auto& [field, value] : doc.items()) {
            if (!value.is_string() || value.get<std::string>().empty()) continue;
            const bool globalIcon = folder == "GameIcons" || field == "noTyreIcon";
            if (field != "assetIcon" && !globalIcon) continue;
            const std::string kind = IconRecipes::KindOf(folder, field);
            if (kind.empty()) {
                if (globalIcon && unknown) unknown->push_back(folder + "/" + field);
                continue;
            }
            const std::string key = value.get<std::string>();
            if (seen.insert(key).second) out.push_back({key, kind, folder + "/" + field});
        }
    }
    std::sort(out.begin(), out.end(), [](const IconRequest& a, const IconRequest& b) { return a.key < b.key; });
    return out;
}

}  // namespace icongen
