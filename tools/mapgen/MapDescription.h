#pragma once

#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"

namespace mapgen {

// The small hand-written description a map is generated from. Places are grid cells of
// game::MapPartCatalog::kCell metres; x grows east, z north.
struct CityPlan {
    std::string templateKey;  // "ciudad_a", "ciudad_b" or "ciudad_c"
    std::string name;         // the region name on signs and jobs
    int x = 0, z = 0;         // centre cell; the city covers the 3 × 3 cells around it
    // Further 3 × 3 quarters of the same town, by their centre cells [x, z]; each takes the next
    // city template in turn, so a town's quarters differ. Streets run through each one's middle
    // row and column like the first's.
    std::vector<std::vector<int>> quarters;

    HV_FIELDS(templateKey, name, x, z, quarters)
};

// A road through a list of cells: each leg goes east-west first, then north-south.
struct RoadPlan {
    std::string roadClass;                 // "highway", "twolane" or "dirt"
    std::vector<std::vector<int>> points;  // cells [x, z]

    HV_FIELDS(roadClass, points)
};

// A building or yard in its own cell, its driveway towards the road cell on side `facing`.
struct SitePlan {
    std::string templateKey;
    std::string id;       // instance name ("estacion_servicio_grande_2")
    int x = 0, z = 0;     // cell
    std::string facing;   // "N", "E", "S" or "W"
    std::string company;  // logistics yards: the company shown in jobs

    HV_FIELDS(templateKey, id, x, z, facing, company)
};

// A road piece to use at a cell instead of the plain one (toll plaza, bridge, roundabout, a
// grade). A piece of several cells (a sweeping bend, a hairpin) names one of its cells and takes
// the place of the roads laid through all of them; their ends must be the piece's.
struct SpecialPiece {
    std::string templateKey;
    int x = 0, z = 0;
    std::string rises;  // a grade: the side ("N", "E", "S" or "W") its road climbs towards

    HV_FIELDS(templateKey, x, z, rises)
};

// An offer the map writes first, before the drawn ones: the places saves and the first job know.
struct JobPlan {
    int fromCheckpoint = 0, toCheckpoint = 0;  // checkpoint ids (1 up, in the order the yards are listed)
    std::string loadType;                      // the cargo; empty: one by the licences' turn

    HV_FIELDS(fromCheckpoint, toCheckpoint, loadType)
};

struct MapDescription {
    std::string name;
    std::string mapUniqueId;
    std::string description;
    std::string author;
    int seed = 0;
    int widthCells = 0, heightCells = 0;  // the grid, from cell 0
    std::vector<JobPlan> firstJobs;       // offers written first, as they stand
    int jobCount = 0;                     // job offers to write after them
    float jobMinKm = 0, jobMaxKm = 0;     // km of road the ordinary offers run, 0 = no bound
    int longJobCount = 0;                 // further offers of long hauls
    float longJobMinKm = 0, longJobMaxKm = 0;  // km of road a long haul runs
    std::vector<CityPlan> cities;
    std::vector<RoadPlan> roads;
    std::vector<SitePlan> sites;
    std::vector<SpecialPiece> specials;
    // The ground of each terrain tile, one row of letters per row of tiles, the northern row first:
    // G grass, Y dry grass, D dry earth, S sand, N snow, R red earth. Tiles it leaves out are grass.
    std::vector<std::string> groundMap;

    HV_FIELDS(name, mapUniqueId, description, author, seed, widthCells, heightCells, firstJobs, jobCount, jobMinKm, jobMaxKm,
              longJobCount, longJobMinKm, longJobMaxKm, cities, roads, sites, specials, groundMap)
};

}  // namespace mapgen
