#pragma once

#include <set>
#include <string>
#include <vector>

#include "MapDescription.h"
#include "game/data/MapMetadata.h"
#include "game/data/SaveEscenario.h"

namespace mapgen {

// A cargo the generator may give a job: its asset name and the lowest licence that hauls it.
struct Cargo {
    std::string name;
    std::string minimumLicense;
    int licencePoints = 0;  // experience points that licence needs
    bool bulk = false;
};

struct GeneratedMap {
    game::MapMetadata metadata;
    game::SaveEscenario world;
    game::SaveEscenario jobs;
    std::vector<std::string> errors;  // what in the description could not be built

    std::string MetaJson() const;
    std::string DataJson() const;
    std::string JobsJson() const;
};

// Lays a description out on the grid: road pieces chosen and turned by the roads meeting in each
// cell, cities, sites, terrain under everything, trees, signs, props, checkpoints and jobs. The
// same description and cargo list give the same bytes.
class MapGenerator {
  public:
    static GeneratedMap Generate(const MapDescription& description, const std::vector<Cargo>& cargos);
    // The cargo list of a data folder (its LoadSpecs/*.json, with the points of each one's licence
    // from LicenseSpecs/), sorted by name.
    static std::vector<Cargo> ReadCargos(const std::string& dataFolder);
};

}  // namespace mapgen
