/*
 * Generates maps from the descriptions in the source assets and checks them against the validator,
 * against pinned facts about USA-WEST and against the files the build wrote. The generated map
 * stays in memory and the validator returns its findings as lines of text, which the tests search
 * for a rule's wording. The validator's own tests start from a generated map that passes, damage
 * it and look for the matching report. The last test also runs the command line tool as a separate
 * process, so exit codes, error output and written files are checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "MapFiles.h"
#include "MapGenerator.h"
#include "MapMeasures.h"
#include "MapValidator.h"
#include "engine/platform/Files.h"
#include "game/core/VelkorSecurity.h"

using namespace mapgen;
using engine::Vector3;

namespace {

// Both roots come from macros the build defines. Descriptions and cargo data are read from the
// source root; the built root serves the byte comparison with the maps the build wrote.
const std::string kSource = HV_SOURCE_ASSETS;
const std::string kBuilt = HV_BUILT_ASSETS;

// A failed read is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller therefore goes on with whatever description it got, and the failures that
// follow stem from the read error printed first.
MapDescription Describe(const std::string& name) {
    MapDescription description;
    std::string error;
    EXPECT_TRUE(MapFiles::ReadDescription(kSource + "/mapsrc/" + name + ".json", description, error))
        << error;
    return description;
}

// Read on the first call and kept until the program ends, so the tests share one list and may hold
// pointers into it.
const std::vector<Cargo>& Cargos() {
    static const std::vector<Cargo> cargos = MapGenerator::ReadCargos(kSource + "/data");
    return cargos;
}

// Checks the map against the names of the same cargo list it was generated from, so an unknown
// cargo report is about the map and not about two lists that differ.
std::vector<std::string> Validate(const GeneratedMap& map) {
    return MapValidator::Validate(map.world, map.jobs, MapFiles::CargoNames(Cargos()));
}

// Matches part of a line, so a test can name a rule by its start and leave out the rest:
// "trailer_spawn at" finds the report whatever position it goes on to print.
bool Says(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

TEST(MapGeneratorTest, TheOfficialMapsAreSoundAndHoldWhatTheGameNeeds) {
    for (const char* name : {"USA-WEST", "TutorialA"}) {
        const GeneratedMap map = MapGenerator::Generate(Describe(name), Cargos());
        EXPECT_TRUE(map.errors.empty()) << name << ": " << Joined(map.errors);
        const auto problems = Validate(map);
        EXPECT_TRUE(problems.empty()) << name << ": " << Joined(problems);
        EXPECT_EQ(map.metadata.name, name);
        EXPECT_EQ(map.metadata.objectsQty, map.world.PartCount());
    }
    const GeneratedMap usa = MapGenerator::Generate(Describe("USA-WEST"), Cargos());
    EXPECT_EQ(usa.metadata.mapUniqueId, "e22aa6621d574284aea00450c480f16a");
    EXPECT_GE(usa.world.ciudades.size(), 6u);
    EXPECT_GE(usa.jobs.availableJobs.size(), 30u);
    // Looks for the text anywhere in the building's id, so numbered and sized variants count
    // together: "estacion_servicio_grande_1" counts as an "estacion_servicio". The road count
    // below compares the whole template key instead.
    auto count = [&](const std::string& part) {
        return std::count_if(
            usa.world.edificios.begin(), usa.world.edificios.end(),
            [&](const game::SaveEdificio& e) { return e.id.find(part) != std::string::npos; });
    };
    EXPECT_GE(count("estacion_servicio"), 4);
    EXPECT_GE(count("taller"), 3);
    auto roads = [&](const std::string& key) {
        return std::count_if(usa.world.rutas.begin(), usa.world.rutas.end(),
                             [&](const game::SaveRuta& r) { return r.gamePrefab == key; });
    };
    for (const char* key :
         {"autopista_peaje", "autopista_puente", "camino_tierra_recta", "autopista_salida", "ruta_rotonda"})
        EXPECT_GE(roads(key), 1) << key;
    EXPECT_TRUE(std::any_of(usa.world.terrenos.begin(), usa.world.terrenos.end(),
                            [](const game::SaveTerreno& t) { return t.gamePrefab == "terreno_colinas"; }));
    // Jobs of differing lengths.
    float shortest = 1e9f, longest = 0;
    // The start values make an empty job list fail: longest would stay 0 and shortest 1e9, and 0
    // is not above three times that.
    for (const game::MapJob& job : usa.jobs.availableJobs)
        shortest = std::min(shortest, job.distance), longest = std::max(longest, job.distance);
    EXPECT_GT(longest, 3 * shortest);
}

// USA-WEST is a road world: 12 km across, ten towns and more of several quarters each, grades,
// sweeping bends, interchanges and a pass, and long hauls beside the short first jobs; the places
// saves and the first job name stand where they stood.
TEST(MapGeneratorTest, UsaWestHoldsTownsOfSeveralQuartersAPassAndLongHaulsAndKeepsItsPlaces) {
    const GeneratedMap usa = MapGenerator::Generate(Describe("USA-WEST"), Cargos());
    ASSERT_TRUE(usa.errors.empty()) << Joined(usa.errors);
    float east = 0, north = 0;
    // The farthest piece centres along x and z stand for the map's extent, measured from the
    // origin.
    for (const game::SaveRuta& ruta : usa.world.rutas) east = std::max(east, ruta.pos.x), north = std::max(north, ruta.pos.z);
    EXPECT_GT(east, 11000.0f);
    EXPECT_GT(north, 11000.0f);

    // Towns: each quarter belongs to the town whose region is nearest, and its streets meet at a
    // junction in its middle.
    ASSERT_GE(usa.world.regiones.size(), 10u);
    // Keyed by town name. The multiset keeps repeated templates, so its size is the number of
    // quarters, while a set built from it gives the number of different templates. Two quarters of
    // one template count as 2 and 1, which passes the first check on a town and fails the second.
    std::map<std::string, std::multiset<std::string>> quarters;
    std::set<std::string> kinds;
    for (const game::SaveCiudad& ciudad : usa.world.ciudades) {
        kinds.insert(ciudad.gamePrefab);
        const auto nearest = std::min_element(usa.world.regiones.begin(), usa.world.regiones.end(),
                                              [&](const game::SaveRegion& a, const game::SaveRegion& b) {
                                                  return (a.pos - ciudad.pos).magnitude() < (b.pos - ciudad.pos).magnitude();
                                              });
        EXPECT_LT((nearest->pos - ciudad.pos).magnitude(), 400.0f) << "a quarter far from its town";
        quarters[nearest->name].insert(ciudad.gamePrefab);
        // Compares x and z and leaves height out, with half a metre of slack for the two centres.
        const auto middle = std::find_if(usa.world.rutas.begin(), usa.world.rutas.end(), [&](const game::SaveRuta& r) {
            return std::fabs(r.pos.x - ciudad.pos.x) < 0.5f && std::fabs(r.pos.z - ciudad.pos.z) < 0.5f;
        });
        // Has to stop the test here, because the piece found is dereferenced in the next check.
        ASSERT_NE(middle, usa.world.rutas.end()) << nearest->name << ": no street through a quarter";
        EXPECT_TRUE(middle->gamePrefab == "ruta_cruce" || middle->gamePrefab == "ruta_t" ||
                    middle->gamePrefab == "ruta_rotonda")
            << nearest->name << ": a quarter's streets do not meet in its middle, " << middle->gamePrefab;
    }
    EXPECT_GE(kinds.size(), 5u) << "the quarters are of every city template";
    // Every town, the first map's six too, has several blocks of more than one kind of building.
    EXPECT_EQ(quarters.size(), usa.world.regiones.size()) << "a town without a quarter";
    for (const auto& [town, templates] : quarters) {
        EXPECT_GE(templates.size(), 2u) << town << " is one quarter";
        EXPECT_GE(std::set<std::string>(templates.begin(), templates.end()).size(), 2u) << town << " is one template";
    }

    auto count = [&](const std::string& key) {
        return std::count_if(usa.world.rutas.begin(), usa.world.rutas.end(),
                             [&](const game::SaveRuta& r) { return r.gamePrefab == key; });
    };
    for (const char* key : {"ruta_pendiente_3", "ruta_pendiente_5", "ruta_pendiente_7", "ruta_curva_amplia"})
        EXPECT_GE(count(key), 1) << key;
    EXPECT_GE(count("autopista_enlace"), 3);
    // The pass: two hairpins, the top one 16.8 m up.
    float top = 0;
    for (const game::SaveRuta& ruta : usa.world.rutas)
        if (ruta.gamePrefab == "ruta_horquilla") top = std::max(top, ruta.pos.y);
    EXPECT_EQ(count("ruta_horquilla"), 2);
    EXPECT_NEAR(top, 16.8f, 0.01f);
    // Hills of the map's own, no tile like another (the hill tiles' keys only pick their scrub).
    std::set<std::vector<float>> shapes;
    // Counts the tiles that carry heights, while the set above keeps one entry for equal height
    // lists. The gap between the two numbers is how many tiles repeat another's shape.
    std::size_t shaped = 0;
    for (const game::SaveTerreno& terreno : usa.world.terrenos) {
        if (terreno.gamePrefab.starts_with("terreno_colinas")) EXPECT_FALSE(terreno.heights.empty()) << terreno.id;
        if (terreno.heights.empty()) continue;
        ++shaped;
        shapes.insert(terreno.heights);
    }
    EXPECT_GT(shaped, usa.world.terrenos.size() / 2);
    // Whole-number arithmetic: with 100 shaped tiles the bound is 90, so at least 91 must differ
    // and a few repeats are allowed.
    EXPECT_GT(shapes.size(), shaped * 9 / 10) << "hills of many shapes";

    // At least 60 long hauls of 5 to 25 km of driving, and short first jobs beside them.
    const MapMeasures measures(usa.world);
    // One length per job in the order of the job list, which is what lets the loop use the same
    // index for both.
    const std::vector<float> km = measures.JobKm(usa.jobs.availableJobs);
    int hauls = 0, short_ = 0;
    for (std::size_t i = 0; i < km.size(); ++i) {
        SCOPED_TRACE(usa.jobs.availableJobs[i].fromCompany + " to " + usa.jobs.availableJobs[i].toCompany);
        ASSERT_GT(km[i], 0.0f) << "a road joins them";
        // Adds 1 when the comparison holds. A drive of more than 25 km counts neither as a long
        // haul nor as a short job.
        hauls += km[i] >= 5 && km[i] <= 25;
        short_ += km[i] < 5;
        // The offer's distance is the drive's, to a cell or so a side.
        EXPECT_NEAR(usa.jobs.availableJobs[i].distance / 1000.0f, km[i], 0.15f + 0.08f * km[i]);
    }
    EXPECT_GE(hauls, 60);
    EXPECT_GE(short_, 30);

    // What saves, the first job and the tests name stands where it stood on the first, smaller map.
    struct Place {
        const char* id;
        float x, z;  // m
    };
    // Centres in metres along x and z. Height is not compared, so the ground under a place may
    // change without failing this table.
    const Place places[] = {{"casa_jugador", 600, 300},
                            {"estacion_servicio_grande_1", 720, 1140},
                            {"taller_mecanico_ruta_1", 1200, 1140},
                            {"balanza_camiones_1", 1560, 1020},
                            {"logistica_redrock", 120, 360},
                            {"logistica_pine", 1140, 1860},
                            {"cantera_sierra", 2760, 2160}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.id);
        // A start value that matches no place in the table, so an id found in neither list fails
        // both coordinate checks instead of passing by chance.
        Vector3 at(-1, 0, -1);
        for (const auto& e : usa.world.edificios)
            if (e.id == place.id) at = e.pos;
        for (const auto& l : usa.world.logisticas)
            if (l.id == place.id) at = l.pos;
        EXPECT_NEAR(at.x, place.x, 0.01f);
        EXPECT_NEAR(at.z, place.z, 0.01f);
    }
    ASSERT_GE(usa.jobs.availableJobs.size(), 3u);
    // Pinned by its position in the list as well as by its content, so a change that merely
    // reorders the generated jobs fails here.
    const game::MapJob& first = usa.jobs.availableJobs.front();
    EXPECT_EQ(first.fromCompany + " to " + first.toCompany + ", " + first.loadType,
              "Interstate Depot to Mesa Steelworks, Cargo_Gasoil");
    EXPECT_EQ(first.fromCPId, 13);
    // Guards the highest index used below, 15. The number at the end of those ids is the index
    // plus one (index 6 ends in _7), so a checkpoint inserted earlier in the list shifts them and
    // fails the test.
    ASSERT_GE(usa.world.checkpoints.size(), 16u);
    EXPECT_EQ(usa.world.checkpoints[6].id, "logistica_pine_7");
    EXPECT_EQ(usa.world.checkpoints[15].id, "cantera_sierra_16");
    const auto spawn = std::find_if(usa.world.specialPoints.begin(), usa.world.specialPoints.end(),
                                    [](const game::SaveSpecialPoint& point) { return point.id == "truck_spawn"; });
    ASSERT_NE(spawn, usa.world.specialPoints.end());
    EXPECT_LT((spawn->pos - Vector3(606, 0.3f, 304)).magnitude(), 0.01f);
}

// A new driver holds the first licence: the jobs he may take are town jobs he drives in a first
// session, from yards all over the first towns, and every long haul needs a licence above it.
TEST(MapGeneratorTest, UsaWestGivesTheFirstLicenceTownJobsAndTheLongHaulsToTheNext) {
    const GeneratedMap usa = MapGenerator::Generate(Describe("USA-WEST"), Cargos());
    ASSERT_TRUE(usa.errors.empty()) << Joined(usa.errors);
    ASSERT_FALSE(Cargos().empty());
    // Finds the cargo with the fewest licence points; on a tie the earlier one stays. The licence
    // it names is what the job loop treats as the first licence.
    const Cargo* lowest = &Cargos().front();
    for (const Cargo& cargo : Cargos())
        if (cargo.licencePoints < lowest->licencePoints) lowest = &cargo;
    EXPECT_EQ(lowest->minimumLicense, "Rookie");
    // If the points were not read and all stayed equal, the search above would simply return the
    // first cargo, so at least one must be above zero.
    EXPECT_GT(std::max_element(Cargos().begin(), Cargos().end(), [](const Cargo& a, const Cargo& b) {
                  return a.licencePoints < b.licencePoints;
              })->licencePoints,
              0)
        << "the licences' points are read";
    // A load that is not in the cargo list gives an empty name, which puts the job in the branch
    // for higher licences.
    auto licenceOf = [](const std::string& load) {
        for (const Cargo& cargo : Cargos())
            if (cargo.name == load) return cargo.minimumLicense;
        return std::string();
    };
    const std::vector<float> km = MapMeasures(usa.world).JobKm(usa.jobs.availableJobs);
    ASSERT_EQ(km.size(), usa.jobs.availableJobs.size());
    // Distinct loading companies among the first licence's jobs: twelve jobs out of one yard would
    // count as one here.
    std::set<std::string> yards;
    int rookies = 0, longAbove = 0;
    for (std::size_t i = 0; i < km.size(); ++i) {
        const game::MapJob& job = usa.jobs.availableJobs[i];
        SCOPED_TRACE(job.fromCompany + " to " + job.toCompany + ", " + job.loadType);
        if (licenceOf(job.loadType) == lowest->minimumLicense) {
            ++rookies;
            yards.insert(job.fromCompany);
            EXPECT_LT(km[i], 5.0f) << "km: a first licence's job is a town job";
        } else {
            // Short jobs are allowed above the first licence; they are just not counted.
            longAbove += km[i] >= 5.0f;
        }
    }
    EXPECT_GE(rookies, 12) << "a new driver's board has a choice";
    EXPECT_GE(yards.size(), 6u) << "loading all over the first towns";
    EXPECT_GE(longAbove, 60);
}

// Two runs in one process show that generation depends on nothing but its input, then the result
// is compared with the build's files. After a change to a description or to the generator, the
// built assets must be regenerated before this can pass.
TEST(MapGeneratorTest, TheSameDescriptionGivesTheSameBytesAsTheBuildWrote) {
    for (const char* name : {"USA-WEST", "TutorialA"}) {
        const GeneratedMap a = MapGenerator::Generate(Describe(name), Cargos());
        const GeneratedMap b = MapGenerator::Generate(Describe(name), Cargos());
        EXPECT_EQ(a.DataJson(), b.DataJson());
        EXPECT_EQ(a.JobsJson(), b.JobsJson());
        const std::string folder = kBuilt + "/maps/" + name + "/" + name;
        // A missing file reads as empty text, which differs from the generated JSON, so it fails
        // as a mismatch.
        EXPECT_EQ(engine::Files::ReadAllText(folder + "_Data.json").value_or(""), a.DataJson()) << name;
        EXPECT_EQ(engine::Files::ReadAllText(folder + "_Jobs.json").value_or(""), a.JobsJson()) << name;
        EXPECT_EQ(engine::Files::ReadAllText(folder + "_Meta.json").value_or(""), a.MetaJson()) << name;
    }
}

// Each broken rule is reported by name; the fixture is the driving-school map with one fault.
TEST(MapValidatorTest, EachBrokenRuleIsNamed) {
    // Pairs the text the validator must report with the damage that causes it. The damage is a
    // plain function pointer, so the lambdas in the table cannot capture anything and work on the
    // map they are given.
    struct Case {
        const char* rule;
        void (*breakIt)(GeneratedMap&);
    };
    const Case cases[] = {
        {"missing template: rutas[0] names 'ruta_recta_vieja'",
         [](GeneratedMap& m) { m.world.rutas[0].gamePrefab = "ruta_recta_vieja"; }},
        {"duplicate checkpoint id: 1",
         [](GeneratedMap& m) { m.world.checkpoints[1].checkpointId = m.world.checkpoints[0].checkpointId; }},
        {"missing checkpoint: job 0 names checkpoint 99",
         [](GeneratedMap& m) { m.jobs.availableJobs[0].toCPId = 99; }},
        {"unknown cargo: job 0 carries 'Cargo_Moonrock'",
         [](GeneratedMap& m) { m.jobs.availableJobs[0].loadType = "Cargo_Moonrock"; }},
        {"no truck_spawn",
         [](GeneratedMap& m) { m.world.specialPoints.erase(m.world.specialPoints.begin()); }},
        {"trailer_spawn at",
         [](GeneratedMap& m) { m.world.specialPoints[1].pos = engine::Vector3(1000, 0, 1000); }},
        {"unreachable zone: checkpoint 1",
         [](GeneratedMap& m) {
             // Moves the zone 200 m along z and keeps its id, so jobs naming it still find it and
             // the fault lies in its place.
             m.world.checkpoints[0].pos = m.world.checkpoints[0].pos + engine::Vector3(0, 0, 200);
         }},
        {"no terrain:", [](GeneratedMap& m) { m.world.terrenos.erase(m.world.terrenos.begin()); }},
        {"disconnected road graph:",
         [](GeneratedMap& m) {
             // A piece away from the others, with its own yard at its end: joined ends, no link.
             game::SaveRuta lonely = m.world.rutas[0];
             // Cell (6, 6) on the 60 m grid, which is x = z = 360 m.
             lonely.pos = engine::Vector3(6 * 60, 0, 6 * 60);
             lonely.eulerRot = engine::Vector3(0, 90, 0);
             m.world.rutas.push_back(lonely);
         }},
        {"open road end: rutas[0]", [](GeneratedMap& m) { m.world.rutas[0].pos.x += 2; }},
        {"duplicate region name: 'Twin Falls'",
         [](GeneratedMap& m) {
             game::SaveRegion twin;
             twin.name = "Twin Falls";
             m.world.regiones.push_back(twin);
             // The first twin was copied into the list, so this moves just the second one. The two
             // regions then stand 600 m apart and share nothing but the name.
             twin.pos = engine::Vector3(600, 0, 0);
             m.world.regiones.push_back(twin);
         }},
        {"overlapping sites: edificios[0]",
         [](GeneratedMap& m) {
             game::SaveEdificio again = m.world.edificios[0];
             // A new id makes this a second building rather than a repeated one, leaving the 10 m
             // offset between the two as the fault.
             again.id += "_again";
             again.pos.x += 10;
             m.world.edificios.push_back(again);
         }},
    };
    // The undamaged map must pass first; otherwise a report found later could come from the map
    // itself and not from the damage.
    const GeneratedMap sound = MapGenerator::Generate(Describe("TutorialA"), Cargos());
    ASSERT_TRUE(Validate(sound).empty()) << Joined(Validate(sound));
    // The table's functions index these lists without checking: checkpoints 0 and 1, and the first
    // building and job.
    ASSERT_GE(sound.world.checkpoints.size(), 2u);
    ASSERT_FALSE(sound.world.edificios.empty());
    ASSERT_FALSE(sound.jobs.availableJobs.empty());
    for (const Case& c : cases) {
        // Works on a fresh copy, so faults do not pile up from one case to the next.
        GeneratedMap broken = sound;
        c.breakIt(broken);
        const auto problems = Validate(broken);
        // One fault may break several rules, so the expected line needs to be among the reports,
        // not alone.
        EXPECT_TRUE(Says(problems, c.rule)) << c.rule << " not among:\n" << Joined(problems);
    }
}

TEST(MapValidatorTest, EndsWithinHalfAMetreStillJoin) {
    GeneratedMap map = MapGenerator::Generate(Describe("TutorialA"), Cargos());
    // The two shifts add up: 0.4 m is within the half metre and still joins, and the further 0.2 m
    // makes 0.6 m, which is reported as open.
    map.world.rutas[2].pos.x += 0.4f;
    EXPECT_FALSE(Says(Validate(map), "open road end"));
    map.world.rutas[2].pos.x += 0.2f;
    EXPECT_TRUE(Says(Validate(map), "open road end"));
}

TEST(MapGeneratorTest, ABrokenDescriptionSaysWhereAndTheToolWritesNothing) {
    MapDescription description = Describe("TutorialA");
    description.roads.push_back({"highway", {{3, 0}, {3, 6}}});  // crosses the two-lane road: no piece fits
    const GeneratedMap map = MapGenerator::Generate(description, Cargos());
    EXPECT_TRUE(Says(map.errors, "no road piece fits the roads meeting at cell (3, 3)"))
        << Joined(map.errors);

    const std::string dir = ::testing::TempDir() + "mapgen_tool";
    // Clears what an earlier run left, since an old output folder would fail the check that the
    // tool wrote nothing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::Files::WriteAllText(dir + "/Bad.json", engine::ToJsonString(description)));
    const std::string tool = HV_MAPGEN_PATH;
    // The tool takes the description, the data folder and the output folder. Its error output goes
    // beside the output folder, not into it, so the folder's absence can still be tested.
    const std::string bad =
        tool + " " + dir + "/Bad.json " + kSource + "/data " + dir + "/out 2>" + dir + "/err.txt";
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_NE(engine::Files::ReadAllText(dir + "/err.txt").value_or("").find("cell (3, 3)"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir + "/out"));

    // The sound map, written plain and as a custom map the game's check accepts.
    const std::string good = tool + " " + kSource + "/mapsrc/TutorialA.json " + kSource + "/data " + dir +
                             "/plain --custom " + dir + "/custom >/dev/null";
    // Stops the test on failure, as the loop below reads the files this run writes.
    ASSERT_EQ(std::system(good.c_str()), 0);
    for (const char* suffix : {"_Meta", "_Data", "_Jobs"}) {
        std::string plain;
        // Reads the custom file through the game's own check; the text it yields must equal the
        // plain file byte for byte.
        EXPECT_TRUE(game::VelkorSecurity::TryDecryptAndVerifyFile(dir + "/custom/TutorialA" + suffix + ".dat",
                                                                  plain));
        // A missing plain file reads as "-" and not as empty text, so it cannot equal a decrypted
        // text that was left empty.
        EXPECT_EQ(plain,
                  engine::Files::ReadAllText(dir + "/plain/TutorialA" + suffix + ".json").value_or("-"));
    }
}

}  // namespace
