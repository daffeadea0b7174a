/*
 * Turns the folder of JSON assets into a flat list of sound uses plus notes on what could not be
 * matched or parsed. It works in two passes: the engine specs are read into a map keyed by sound
 * set name, then each type folder's files are walked, and a sound set file looks its engine up in
 * that map. The first pass has to be complete before the second starts. Both take their files in
 * sorted order and append to the same result, so that order decides which engine wins a shared
 * set.
 */
#include "DataSounds.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include <nlohmann/json.hpp>

namespace soundgen {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Case matters here, and the size test keeps a field named just "AC" from counting as a sound.
bool IsSoundField(const std::string& field) {
    return field == "clip" || field.ends_with("Clip") || (field.size() > 2 && field.ends_with("AC"));
}

bool IsSoundValue(const std::string& value) {
    return value.starts_with("sfx_") || value.starts_with("music_");
}

// An absent field and one that isn't a number both give 0, which callers read as "not given".
double Number(const json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The data files in a stable order, so that the same data always gives the same list.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads don't throw: a missing folder gives an empty list, and an error
    // midway ends the walk with the files found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<json> ReadJson(const fs::path& file, std::vector<std::string>& notes) {
    std::ifstream in(file);
    // With exceptions turned off, a parse failure comes back as a discarded value, so one bad file
    // costs a note and not the whole run.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        notes.push_back(file.string() + ": not readable JSON; its sounds are left out");
        return std::nullopt;
    }
    return doc;
}

// Walks one document recursively, copying `base` into each use it finds. `out` is a reference, so
// the target vector must outlive the walker.
struct Walker {
    SoundUse base;
    std::vector<SoundUse>& out;

    // `record` is the object holding `field`: its rpmReference and startDuration go with the key.
    void Value(const json& value, const std::string& path, const std::string& field, const json* record) {
        if (value.is_object()) {
            for (const auto& [name, inner] : value.items()) {
                // The object just entered becomes the record, replacing the outer one: an
                // "rpmReference" further out is not inherited.
                Value(inner, path.empty() ? name : path + "." + name, name, &value);
            }
        } else if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) {
                // List items keep the list's own field name and record. In {"crashSoundSoftAC":
                // ["a", "b"]}, "b" is still tested as "crashSoundSoftAC" and gets the path
                // "crashSoundSoftAC[1]".
                Value(value[i], path + "[" + std::to_string(i) + "]", field, record);
            }
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (text.empty() || !(IsSoundField(field) || IsSoundValue(text))) return;
            SoundUse use = base;
            use.key = text;
            use.field = path;
            if (record) {
                use.rpm = Number(*record, "rpmReference");
                use.startSeconds = Number(*record, "startDuration");
            }
            out.push_back(std::move(use));
        }
    }
};

}  // namespace

std::optional<std::pair<int, bool>> ParseCylinders(const std::string& type) {
    // The character before the V must not be a letter, so "Rev 8" is no vee. The lookahead refuses
    // longer numbers: "V100" matches neither as 10 nor as 1.
    static const std::regex vee(R"((?:^|[^A-Za-z])[Vv]\s*-?\s*(\d{1,2})(?!\d))");
    static const std::regex inline_(R"((?:inline|straight|in-line|[^A-Za-z]I|^I)\s*-?\s*(\d{1,2})(?!\d))",
                                    std::regex::icase);
    std::smatch m;
    if (std::regex_search(type, m, vee)) return std::pair{std::stoi(m[1]), true};
    if (std::regex_search(type, m, inline_)) return std::pair{std::stoi(m[1]), false};
    return std::nullopt;
}

DataSounds ReadDataSounds(const std::string& dataFolder) {
    DataSounds result;
    const fs::path root(dataFolder);

    // Engines first: each names the sound set it sounds through.
    std::map<std::string, EngineCharacter> engines;
    for (const fs::path& file : JsonFiles(root / "EngineSpecs")) {
        const auto doc = ReadJson(file, result.notes);
        if (!doc || !doc->is_object()) continue;
        const std::string set = doc->value("engineSoundSpecs", std::string());
        if (set.empty()) continue;
        EngineCharacter e;
        e.name = set;
        if (const auto layout = ParseCylinders(doc->value("type", std::string()))) {
            std::tie(e.cylinders, e.vee) = *layout;
            // The parser takes one or two digits, so "V0" and "V24" get this far and become 1 and
            // 16.
            e.cylinders = std::clamp(e.cylinders, 1, 16);
        } else {
            result.notes.push_back(file.string() +
                                   ": no cylinder layout in \"type\"; an inline six is assumed");
        }
        // Values of zero or below leave the defaults of EngineCharacter in place.
        if (const double litres = Number(*doc, "displacement"); litres > 0) e.litres = litres;
        if (const double hp = Number(*doc, "hp"); hp > 0) e.hp = hp;
        if (const double idle = Number(*doc, "RPMRalenti"); idle > 0) e.idleRpm = idle;
        // Compared with the idle speed settled one line above, so the order matters: with idle at
        // 600, an "RPMMax" of 500 is ignored and 1900 stays.
        if (const double max = Number(*doc, "RPMMax"); max > e.idleRpm) e.maxRpm = max;
        engines.try_emplace(set, e);  // the first engine of a shared set gives it its voice
    }

    std::error_code ec;
    std::vector<fs::path> types;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.is_directory()) types.push_back(entry.path());
    }
    std::sort(types.begin(), types.end());
    for (const fs::path& typeFolder : types) {
        const std::string type = typeFolder.filename().string();
        // Files in deeper subfolders still get the top folder's name as their type; files lying
        // directly in the root are not visited.
        for (const fs::path& file : JsonFiles(typeFolder)) {
            const auto doc = ReadJson(file, result.notes);
            if (!doc) continue;
            SoundUse base;
            base.type = type;
            base.asset = file.stem().string();
            if (type == "EngineSoundSpecs") {
                // A sound set is matched by its file name without extension against the
                // "engineSoundSpecs" text of the engines.
                const auto it = engines.find(base.asset);
                if (it != engines.end()) {
                    base.engine = it->second;
                } else {
                    base.engine = EngineCharacter{.name = base.asset};
                    result.notes.push_back(file.string() +
                                           ": no engine names this sound set; a default voice is used");
                }
            }
            Walker{base, result.uses}.Value(*doc, "", "", nullptr);
        }
    }
    // Set when the root itself could not be opened; the type list is then empty and this note
    // explains the missing uses.
    if (ec) result.notes.push_back(dataFolder + ": " + ec.message());
    return result;
}

}  // namespace soundgen
