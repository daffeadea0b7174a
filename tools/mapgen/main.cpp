// mapgen DESCRIPTION DATA OUT [--custom FOLDER]
//     generates the map of DESCRIPTION (a JSON map description) with the cargo types of the data
//     folder DATA, validates it and writes <name>_Meta.json, _Data.json and _Jobs.json into OUT;
//     --custom also writes the map wrapped as a custom map (*.dat) into FOLDER.
//
// Exit status: 0 done, 1 the description or the map is broken (one line per broken rule on
// stderr, nothing written), 2 wrong usage.

#include <cstdio>
#include <string>
#include <string_view>

#include "MapFiles.h"
#include "MapValidator.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    const bool custom = argc == 6 && std::string_view(argv[4]) == "--custom";
    if (argc != 4 && !custom) {
        std::fprintf(stderr, "usage: mapgen DESCRIPTION DATA OUT [--custom FOLDER]\n");
        return 2;
    }
    mapgen::MapDescription description;
    std::string error;
    if (!mapgen::MapFiles::ReadDescription(argv[1], description, error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    const auto cargos = mapgen::MapGenerator::ReadCargos(argv[2]);
    const mapgen::GeneratedMap map = mapgen::MapGenerator::Generate(description, cargos);
    auto problems = map.errors;
    for (const std::string& problem :
         mapgen::MapValidator::Validate(map.world, map.jobs, mapgen::MapFiles::CargoNames(cargos)))
        problems.push_back(problem);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "mapgen: %s: %s\n", description.name.c_str(), problem.c_str());
    if (!problems.empty()) return 1;
    if (!mapgen::MapFiles::WritePlain(map, argv[3], error) ||
        (custom && !mapgen::MapFiles::WriteCustom(map, argv[5], error))) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d parts, %zu jobs -> %s\n", description.name.c_str(), map.metadata.objectsQty,
                map.jobs.availableJobs.size(), argv[3]);
    return 0;
}
