#pragma once

#include <set>
#include <string>
#include <vector>

#include "MapGenerator.h"

namespace mapgen {

// Reading descriptions and writing the generated documents, for the tool, its tests and the bench.
class MapFiles {
  public:
    // False with a message in `error` when the file cannot be read as a description.
    static bool ReadDescription(const std::string& path, MapDescription& description, std::string& error);
    // The LoadSpecs names in lower case, as the validator compares them.
    static std::set<std::string> CargoNames(const std::vector<Cargo>& cargos);
    // Writes <folder>/<name>_Meta.json, _Data.json and _Jobs.json. False with `error` on a write failure.
    static bool WritePlain(const GeneratedMap& map, const std::string& folder, std::string& error);
    // Writes the three documents wrapped as a custom map: <folder>/<name>_Meta.dat, _Data.dat, _Jobs.dat.
    static bool WriteCustom(const GeneratedMap& map, const std::string& folder, std::string& error);
};

}  // namespace mapgen
