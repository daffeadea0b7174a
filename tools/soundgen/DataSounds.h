#pragma once

// The sound keys named by the game's data assets, read from the data folder at generation time so
// that new content gets its clips without a list to keep in step.

#include <optional>
#include <string>
#include <vector>

namespace soundgen {

// What an engine sounds like, from its data ("type", "displacement", "hp", idle and rated
// speed).
struct EngineCharacter {
    std::string name = "default";  // the engine's sound set
    int cylinders = 6;
    bool vee = false;
    double litres = 12.8;
    double hp = 450;
    double idleRpm = 600;
    double maxRpm = 1900;
};

// Reads "V8, diesel", "Inline 6, diesel", "I6", "Straight 5"...; nullopt when it names no layout.
std::optional<std::pair<int, bool>> ParseCylinders(const std::string& type);

// One place in the data that names a sound.
struct SoundUse {
    std::string key;
    std::string type;                       // the data type: its folder under data/
    std::string asset;                      // the file's name without ".json"
    std::string field;                      // where in the file: "engineSound[0].clip", "crashSoundSoftAC[1]"
    double rpm = 0;                         // the record's "rpmReference", when it has one
    double startSeconds = 0;                // the record's "startDuration", when it has one
    std::optional<EngineCharacter> engine;  // for engine sound sets: the engine that uses the set
};

struct DataSounds {
    std::vector<SoundUse> uses;      // in folder, file and field order
    std::vector<std::string> notes;  // files that could not be read, sets no engine names
};

// Every text in the JSON files under `dataFolder` ("<Type>/**/<name>.json") that names a sound: the
// values of fields named "clip", "...Clip" or "...AC" (and lists of them), and any value starting
// with "sfx_" or "music_". Empty and null values are unset references and are left out.
DataSounds ReadDataSounds(const std::string& dataFolder);

}  // namespace soundgen
