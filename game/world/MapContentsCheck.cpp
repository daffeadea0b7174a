/*
 * Parses a map's JSON documents and returns the first problem as a text for the player, or
 * nullopt. The world and jobs checks both end in PositionsProblem, which sends a Walker through
 * the record lists; the walker keeps the first bad value it meets and skips the rest. The parsed
 * record reaches the caller only when the whole check passes.
 */
#include "game/world/MapContentsCheck.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/data/JsonRecord.h"
#include "game/world/LevelTexts.h"

namespace game {

namespace {

// Puts the values into {0}, {1} and so on, by their order in the list. Only the first occurrence
// of each mark is replaced, and a value whose mark is absent is skipped.
std::string Filled(std::string text, std::initializer_list<std::string> values) {
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

// Chooses which limit InRange applies.
enum class Kind { Position, Rotation, Scale };

// Limits are inclusive and apply to the absolute value of each axis: a position of -200000 passes,
// 200001 does not.
bool InRange(const engine::Vector3& v, Kind kind) {
    const float limit = kind == Kind::Position   ? MapContentsCheck::kWorldHalfExtent
                        : kind == Kind::Rotation ? MapContentsCheck::kMaxDegrees
                                                 : MapContentsCheck::kMaxScale;
    for (float c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > limit) return false;
    return true;
}

// Walks every placed record of a document, stopping at the first value out of range.
class Walker {
  public:
    // Empty while all is well. Once set it is never overwritten, and it also serves as the stop
    // signal for Check, Each and Job.
    std::optional<std::string> problem;

    // Records the value's list, place and field. The index counts from 0 but the message from 1,
    // so index 4 is shown as 5.
    void Check(const engine::Vector3& v, Kind kind, std::string_view list, std::size_t index,
               std::string_view field) {
        if (problem || InRange(v, kind)) return;
        problem = Filled(LevelText("MAP_PROBLEM_OUT_OF_WORLD",
                                   "The map places a part out of the world: {0} {1}, {2} = ({3})."),
                         {std::string(list), std::to_string(index + 1), std::string(field),
                          fmt::format("{}, {}, {}", v.x, v.y, v.z)});
    }

    // Tests problem before each record, so after a failure the current loop ends and later calls
    // do nothing.
    template <class Records, class Fn>
    void Each(const Records& records, std::string_view list, Fn fn) {
        for (std::size_t i = 0; i < records.size() && !problem; ++i) fn(records[i], list, i);
    }

    void Job(const MapJob& job, std::string_view list, std::size_t i) {
        Check(job.fromGPSPos, Kind::Position, list, i, "fromGPSPos");
        Check(job.fromCheckpointPos, Kind::Position, list, i, "fromCheckpointPos");
        Check(job.fromCheckpointRot, Kind::Rotation, list, i, "fromCheckpointRot");
        Check(job.toGPSPos, Kind::Position, list, i, "toGPSPos");
        Check(job.toCheckpointPos, Kind::Position, list, i, "toCheckpointPos");
        Check(job.toCheckpointRot, Kind::Rotation, list, i, "toCheckpointRot");
        Check(job.truckHomePosition, Kind::Position, list, i, "truckHomePosition");
        // The distance is a single number, not a vector, so it is tested here: finite, not
        // negative and at most 8 × 200000 = 1600000. An earlier problem of the same job keeps its
        // message.
        if (!problem && (!std::isfinite(job.distance) || job.distance < 0 ||
                         job.distance > 8 * MapContentsCheck::kWorldHalfExtent))
            problem = Filled(
                LevelText("MAP_PROBLEM_OUT_OF_WORLD",
                          "The map places a part out of the world: {0} {1}, {2} = ({3})."),
                {std::string(list), std::to_string(i + 1), "distance", fmt::format("{}", job.distance)});
    }
};

// Fits any record type with pos and eulerRot.
template <class Record>
void Placed(Walker& w, const Record& r, std::string_view list, std::size_t i) {
    w.Check(r.pos, Kind::Position, list, i, "pos");
    w.Check(r.eulerRot, Kind::Rotation, list, i, "eulerRot");
}

}  // namespace

// The order of the calls decides which problem is reported when a map has several.
std::optional<std::string> MapContentsCheck::PositionsProblem(const SaveEscenario& map) {
    Walker w;
    auto placed = [&w](const auto& r, std::string_view list, std::size_t i) { Placed(w, r, list, i); };
    // For the lists whose records also carry a scale, checked last.
    auto scaled = [&w](const auto& r, std::string_view list, std::size_t i) {
        Placed(w, r, list, i);
        w.Check(r.scale, Kind::Scale, list, i, "scale");
    };
    w.Each(map.regiones, "regiones", placed);
    w.Each(map.ciudades, "ciudades", placed);
    w.Each(map.carteles, "carteles", placed);
    w.Each(map.rutas, "rutas", scaled);
    w.Each(map.rutasCurvables, "rutasCurvables", scaled);
    w.Each(map.arboles, "arboles", placed);
    w.Each(map.terrenos, "terrenos", placed);
    w.Each(map.edificios, "edificios", placed);
    w.Each(map.logisticas, "logisticas", placed);
    w.Each(map.specialPoints, "specialPoints", placed);
    w.Each(map.props, "props", placed);
    w.Each(map.checkpoints, "checkpoints",
           [&w](const SaveCheckpoint& c, std::string_view list, std::size_t i) {
               Placed(w, c, list, i);
               w.Check(c.gpsPos, Kind::Position, list, i, "gpsPos");
               // Jobs nested in a checkpoint are walked with their own count, so the number in the
               // message is the job's place within its checkpoint.
               w.Each(c.availableJobs, "checkpoints.availableJobs",
                      [&w](const MapJob& job, std::string_view l, std::size_t j) { w.Job(job, l, j); });
           });
    w.Each(map.availableJobs, "availableJobs",
           [&w](const MapJob& job, std::string_view list, std::size_t i) { w.Job(job, list, i); });
    return w.problem;
}

// out may be null when only the verdict matters; on a problem it is left untouched.
std::optional<std::string> MapContentsCheck::MetadataProblem(std::string_view json, MapMetadata* out) {
    MapMetadata meta;
    if (json.empty() || !engine::FromJsonString(json, meta, "map metadata"))
        return LevelText("MAP_PROBLEM_META_UNREADABLE",
                         "The map's description file (_Meta.dat) cannot be read.");
    if (meta.name.empty())
        return LevelText("MAP_PROBLEM_META_NO_NAME",
                         "The map's description file (_Meta.dat) gives the map no name.");
    if (out) *out = std::move(meta);
    return std::nullopt;
}

std::optional<std::string> MapContentsCheck::WorldProblem(std::string_view json, SaveEscenario* out) {
    SaveEscenario map;
    if (json.empty() || !engine::FromJsonString(json, map, "map"))
        return LevelText("MAP_PROBLEM_WORLD_UNREADABLE", "The map's world file (_Data.dat) cannot be read.");
    // Tested before the positions, so a document without parts is reported as empty whatever else
    // it holds.
    if (map.PartCount() == 0)
        return LevelText("MAP_PROBLEM_WORLD_EMPTY",
                         "The map's world file (_Data.dat) places no road, terrain or building.");
    if (auto problem = PositionsProblem(map)) return problem;
    if (out) *out = std::move(map);
    return std::nullopt;
}

// Reads the same record type as the world document but does not ask for parts, so a document with
// no jobs at all passes.
std::optional<std::string> MapContentsCheck::JobsProblem(std::string_view json, SaveEscenario* out) {
    SaveEscenario map;
    if (json.empty() || !engine::FromJsonString(json, map, "map jobs"))
        return LevelText("MAP_PROBLEM_JOBS_UNREADABLE", "The map's jobs file (_Jobs.dat) cannot be read.");
    if (auto problem = PositionsProblem(map)) return problem;
    if (out) *out = std::move(map);
    return std::nullopt;
}

}  // namespace game
