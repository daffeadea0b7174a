// Generates and validates the official map USA-WEST from its description, as the build does.
// Measured: the seconds of one generate-and-validate (best of several), beside the seconds of
// reading the generated world document back into its records (the baseline: what any reader of
// the map pays), and the map's part count. A hash of the written documents shows the runs equal.
// What the map holds for a driver: its km of road, its towns and the median job's km of driving.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "MapFiles.h"
#include "MapGenerator.h"
#include "MapMeasures.h"
#include "MapValidator.h"

using Clock = std::chrono::steady_clock;

int main() {
    mapgen::MapDescription description;
    std::string error;
    if (!mapgen::MapFiles::ReadDescription(std::string(HV_SOURCE_ASSETS) + "/mapsrc/USA-WEST.json",
                                           description, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto cargos = mapgen::MapGenerator::ReadCargos(std::string(HV_SOURCE_ASSETS) + "/data");
    const auto cargoNames = mapgen::MapFiles::CargoNames(cargos);
    double best = 1e9, bestRead = 1e9;
    std::size_t hash = 0;
    int parts = 0;
    std::size_t problems = 0;
    mapgen::GeneratedMap shipped;
    for (int run = 0; run < 7; ++run) {
        const auto start = Clock::now();
        const mapgen::GeneratedMap map = mapgen::MapGenerator::Generate(description, cargos);
        problems = map.errors.size() + mapgen::MapValidator::Validate(map.world, map.jobs, cargoNames).size();
        const std::string data = map.DataJson();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        parts = map.world.PartCount();
        const std::size_t h = std::hash<std::string>{}(data + map.JobsJson());
        if (run > 0 && h != hash) std::fprintf(stderr, "run %d wrote other bytes\n", run);
        hash = h;
        shipped = map;

        const auto readStart = Clock::now();
        game::SaveEscenario back;
        engine::FromJsonString(data, back, "USA-WEST_Data");
        bestRead = std::min(bestRead, std::chrono::duration<double>(Clock::now() - readStart).count());
    }
    std::printf("figure mapgen_s %.4f\n", best);
    std::printf("figure mapgen_read_world_s %.4f\n", bestRead);
    std::printf("figure map_parts %d\n", parts);
    std::printf("figure mapgen_problems %zu\n", problems);
    const mapgen::MapMeasures measures(shipped.world);
    const std::vector<float> jobs = measures.JobKm(shipped.jobs.availableJobs);
    const auto [shortest, longest] = std::minmax_element(jobs.begin(), jobs.end());
    if (!jobs.empty())
        std::printf("%zu jobs of %.2f to %.2f km of driving\n", jobs.size(), double(*shortest), double(*longest));
    std::printf("figure map_km_of_road %.2f\n", double(measures.RoadKm()));
    std::printf("figure map_towns %zu\n", shipped.world.regiones.size());
    std::printf("figure map_jobs_median_km %.2f\n", double(mapgen::MapMeasures::Median(jobs)));
    return problems == 0 ? 0 : 1;
}
