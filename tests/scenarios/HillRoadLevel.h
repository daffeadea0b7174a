#pragma once

// The generated hill road written to the custom maps folder and chosen as the player's map, with
// the measures of its 7 % grade (cell (10, 5), climbing north).

#include <filesystem>
#include <fstream>
#include <string>

#include "HillRoad.h"
#include "MapGenerator.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/world/CustomMapsFolder.h"

namespace hillroad {

constexpr float kCell = 60;                        // m, the map's grid
constexpr float kLaneX = 10 * kCell + 1.75f;       // m, the grade's right-hand lane going up it
constexpr float kFoot = 5 * kCell - kCell / 2;     // m, z where the 7 % grade starts
constexpr float kTop = kFoot + kCell;              // m, z where it ends
constexpr float kBottom = 3.0f, kRise = 4.2f;      // m, height at its foot and its climb
inline float RoadHeight(float z) { return kBottom + kRise * (z - kFoot) / kCell; }

// Writes the map and makes it the job's; false with the generator's errors left in the result.
inline bool ChooseHillRoad(game::CurrentJobSaveData& job) {
    namespace fs = std::filesystem;
    const auto cargos = mapgen::MapGenerator::ReadCargos(std::string(HV_SOURCE_ASSETS) + "/data");
    const mapgen::GeneratedMap map = mapgen::MapGenerator::Generate(mapgen::test::HillRoad(), cargos);
    if (!map.errors.empty()) return false;
    const fs::path folder = game::CustomMapsFolder::Root() / "Hill Road";
    fs::create_directories(folder);
    const std::pair<const char*, std::string> files[] = {
        {"Meta", map.MetaJson()}, {"Data", map.DataJson()}, {"Jobs", map.JobsJson()}};
    for (const auto& [part, text] : files)
        std::ofstream(folder / (std::string("HillRoad_") + part + ".dat"), std::ios::binary)
            << game::VelkorSecurity::Wrap(text);
    job.isOfficialMap = false;
    job.mapName = map.metadata.name;
    job.mapUniqueId = map.metadata.mapUniqueId;
    job.mapFolderPath = folder.string();
    return true;
}

}  // namespace hillroad
