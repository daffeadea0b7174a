/*
 * Walks a folder of JSON assets and turns the icon keys found there into a sorted list of drawing
 * requests. Truck, trailer and load files get their kind from their own content or file name, plus
 * an axle count and, for trucks, a paint; other files are scanned field by field through
 * IconRecipes::KindOf. One set of seen keys serves both routes, so the first file in path order
 * that claims a key decides its drawing.
 */
#include "DataIcons.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "IconRecipes.h"
#include "game/data/TrailerBody.h"

namespace icongen {

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, which is no
    // object; callers test is_object() before reading fields.
    return nlohmann::json::parse(in, nullptr, false);
}

int Axles(const nlohmann::json& doc) {
    const auto it = doc.find("stockAxles");
    // Counts the entries of the list, so an empty list gives 0; only a missing or non-array field
    // gives 2.
    return it != doc.end() && it->is_array() ? static_cast<int>(it->size()) : 2;
}

// A truck model's factory colour: its place among the models sharing its colour set (in the order
// the catalogue loads them, by file) picks one, as on the stage's models.
Rgba FactoryPaint(const fs::path& dataFolder, const std::vector<fs::path>& files, const fs::path& truckFile,
                  const std::string& colours) {
    const nlohmann::json set = ReadJson(dataFolder / "TruckColorSpecs" / (colours + ".json"));
    const auto list = set.is_object() ? set.find("originalColors") : set.end();
    // An unnamed, unreadable or empty colour set ends here in light grey, which also keeps the
    // modulo below from dividing by zero.
    if (colours.empty() || !set.is_object() || list == set.end() || !list->is_array() || list->empty())
        return {0.80, 0.80, 0.80, 1};
    // Counts the truck files sorted before this one that name the same set. They count even if
    // their icon key is a duplicate.
    size_t index = 0;
    for (const fs::path& other : files) {
        if (other == truckFile) break;
        if (other.parent_path().filename() != "TruckSpecs") continue;
        const nlohmann::json doc = ReadJson(other);
        if (doc.is_object() && doc.value("originalColors", std::string()) == colours) ++index;
    }
    // Wraps round when models outnumber colours: with three colours, the fourth model has index 3
    // and gets colour 0 again.
    const nlohmann::json& c = (*list)[index % list->size()];
    return {c.value("r", 0.8), c.value("g", 0.8), c.value("b", 0.8), 1};
}

std::string TrailerKind(const std::string& name) {
    switch (game::TrailerBodyOf(name)) {
        case game::TrailerBody::Reefer: return "trailer-reefer";
        case game::TrailerBody::Tipper: return "trailer-tipper";
        case game::TrailerBody::Flat: return "trailer-flat";
        case game::TrailerBody::Tank: return "trailer-tank";
        case game::TrailerBody::Drawbar: return "trailer-drawbar";
        case game::TrailerBody::Curtain: break;
    }
    return "trailer-curtain";
}

// What a cargo is, by its item number (the game's cargo list) and, for an item with no drawing of
// its own, whether it travels in bulk.
std::string CargoKind(const nlohmann::json& doc) {
    static const std::map<int, std::string> byItem{
        {1, "cargo-bottles"},  {4, "cargo-sacks"},   {6, "cargo-sand"},      {8, "cargo-coil"},
        {12, "cargo-boxes"},   {13, "cargo-meat"},   {14, "cargo-diesel"},   {15, "cargo-petrol"},
        {16, "cargo-gravel"},  {19, "cargo-hay"},    {21, "cargo-bricks"},   {23, "cargo-milk"},
        {25, "cargo-oilcans"}, {26, "cargo-sheets"}, {29, "cargo-stone"},    {30, "cargo-cheese"},
        {35, "cargo-logs"},    {38, "cargo-yogurt"},
    };
    const auto it = byItem.find(doc.value("item", 0));
    // The item number wins over the bulk flag; a missing item reads as 0, which is not in the map.
    if (it != byItem.end()) return it->second;
    return doc.value("isAGranel", false) ? "cargo-gravel" : "cargo-boxes";
}

}  // namespace

std::vector<IconRequest> ReadDataIcons(const std::string& dataFolder, std::vector<std::string>* unknown) {
    std::vector<IconRequest> out;
    std::set<std::string> seen;
    std::error_code ec;
    std::vector<fs::path> files;
    // A missing folder sets ec before the first pass, so the result is empty; an error while
    // advancing ends the walk with the files found so far.
    for (fs::recursive_directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified. Both the first claim on a key and the index in FactoryPaint
    // depend on this sort.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string folder = file.parent_path().filename().string();
        const nlohmann::json doc = ReadJson(file);
        if (!doc.is_object()) continue;
        const bool vehicle = folder == "TruckSpecs" || folder == "TrailerSpecs" || folder == "LoadSpecs";
        if (vehicle) {
            const std::string key = doc.value("assetIcon", std::string());
            if (key.empty() || !seen.insert(key).second) continue;
            IconRequest r{key, "", folder + "/assetIcon", {}};
            r.look.axles = Axles(doc);
            if (folder == "TruckSpecs") {
                // Tractor units are types 0..2; the higher types are rigid trucks with their body.
                r.kind = doc.value("type", 0) >= 3 ? "truck-rigid" : "truck-tractor";
                r.look.paint = FactoryPaint(dataFolder, files, file, doc.value("originalColors", std::string()));
            } else if (folder == "TrailerSpecs") {
                r.kind = TrailerKind(file.stem().string());
            } else {
                r.kind = CargoKind(doc);
            }
            out.push_back(std::move(r));
            continue;
        }
        for (const auto& [field, value] : doc.items()) {
            if (!value.is_string() || value.get<std::string>().empty()) continue;
            const bool globalIcon = folder == "GameIcons" || field == "noTyreIcon";
            if (field != "assetIcon" && !globalIcon) continue;
            const std::string kind = IconRecipes::KindOf(folder, field);
            if (kind.empty()) {
                // Only global icons are reported; an assetIcon in a folder without a drawing is
                // passed over silently.
                if (globalIcon && unknown) unknown->push_back(folder + "/" + field);
                continue;
            }
            const std::string key = value.get<std::string>();
            // The key is claimed only once a drawing is known, so a field without one cannot block
            // a later file.
            if (seen.insert(key).second) out.push_back({key, kind, folder + "/" + field, {}});
        }
    }
    std::sort(out.begin(), out.end(), [](const IconRequest& a, const IconRequest& b) { return a.key < b.key; });
    return out;
}

}  // namespace icongen
