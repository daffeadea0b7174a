#pragma once

#include <optional>
#include <string>

#include "game/data/SaveEscenario.h"

namespace game {

struct CurrentJobSaveData;

// Reads the jobs document of the selected map: a custom map's "*_Jobs.dat" after its integrity
// check, an official map's older download in the app's "maps" folder, else the shipped text asset.
// None when the map cannot be read; an official map whose asset is gone falls back to the first
// official map, and a tampered custom file is refused with a message.
class MapJobsReader {
  public:
    static std::optional<SaveEscenario> Read(const CurrentJobSaveData& selection);

    // The app's "maps" folder, where downloads and custom map folders live.
    static std::string MapsFolder();
    // A custom map folder as the game may read it: a folder inside the maps folder, made absolute.
    // Empty for anything else (a path that climbs out, or one elsewhere on the disk).
    static std::string CustomMapFolder(const std::string& mapFolderPath);
    // A map name usable as a file name: no folder separators, no "." or "..".
    static bool IsPlainFileName(const std::string& name);

  private:
    static std::optional<std::string> ReadCustomJobsText(const CurrentJobSaveData& selection);
    static std::optional<std::string> ReadOfficialJobsText(const CurrentJobSaveData& selection);
};

}  // namespace game
