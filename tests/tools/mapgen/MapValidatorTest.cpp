#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "MapFiles.h"
#include "MapGenerator.h"
#include "MapValidator.h"
#include "engine/platform/Files.h"
#include "game/core/VelkorSecurity.h"

using namespace mapgen;

namespace {

const std::string kSource = HV_SOURCE_ASSETS;
const std::string kBuilt = HV_BUILT_ASSETS;

MapDescription Describe(const std::string& name) {
    MapDescription description;
    std::string error;
    EXPECT_TRUE(MapFiles::ReadDescription(kSource + "/mapsrc/" + name + ".json", description, error))
        << error;
    return description;
}

const std::vector<Cargo>& Cargos() {
    static const std::vector<Cargo> cargos = MapGenerator::ReadCargos(kSource + "/data");
    return cargos;
}

std::vector<std::string> Validate(const GeneratedMap& map) {
    return MapValidator::Validate(map.world, map.jobs, MapFiles::CargoNames(Cargos()));
}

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
    for (const game::MapJob& job : usa.jobs.availableJobs)
        shortest = std::min(shortest, job.distance), longest = std::max(longest, job.distance);
    EXPECT_GT(longest, 3 * shortest);
}

TEST(MapGeneratorTest, TheSameDescriptionGivesTheSameBytesAsTheBuildWrote) {
    for (const char* name : {"USA-WEST", "TutorialA"}) {
        const GeneratedMap a = MapGenerator::Generate(Describe(name), Cargos());
        const GeneratedMap b = MapGenerator::Generate(Describe(name), Cargos());
        EXPECT_EQ(a.DataJson(), b.DataJson());
        EXPECT_EQ(a.JobsJson(), b.JobsJson());
        const std::string folder = kBuilt + "/maps/" + name + "/" + name;
        EXPECT_EQ(engine::Files::ReadAllText(folder + "_Data.json").value_or(""), a.DataJson()) << name;
        EXPECT_EQ(engine::Files::ReadAllText(folder + "_Jobs.json").value_or(""), a.JobsJson()) << name;
        EXPECT_EQ(engine::Files::ReadAllText(folder + "_Meta.json").value_or(""), a.MetaJson()) << name;
    }
}

// Each broken rule is reported by name; the fixture is the driving-school map with one fault.
TEST(MapValidatorTest, EachBrokenRuleIsNamed) {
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
             m.world.checkpoints[0].pos = m.world.checkpoints[0].pos + engine::Vector3(0, 0, 200);
         }},
        {"no terrain:", [](GeneratedMap& m) { m.world.terrenos.erase(m.world.terrenos.begin()); }},
        {"disconnected road graph:",
         [](GeneratedMap& m) {
             // A piece away from the others, with its own yard at its end: joined ends, no link.
             game::SaveRuta lonely = m.world.rutas[0];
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
             twin.pos = engine::Vector3(600, 0, 0);
             m.world.regiones.push_back(twin);
         }},
        {"overlapping sites: edificios[0]",
         [](GeneratedMap& m) {
             game::SaveEdificio again = m.world.edificios[0];
             again.id += "_again";
             again.pos.x += 10;
             m.world.edificios.push_back(again);
         }},
    };
    const GeneratedMap sound = MapGenerator::Generate(Describe("TutorialA"), Cargos());
    ASSERT_TRUE(Validate(sound).empty()) << Joined(Validate(sound));
    ASSERT_GE(sound.world.checkpoints.size(), 2u);
    ASSERT_FALSE(sound.world.edificios.empty());
    ASSERT_FALSE(sound.jobs.availableJobs.empty());
    for (const Case& c : cases) {
        GeneratedMap broken = sound;
        c.breakIt(broken);
        const auto problems = Validate(broken);
        EXPECT_TRUE(Says(problems, c.rule)) << c.rule << " not among:\n" << Joined(problems);
    }
}

TEST(MapValidatorTest, EndsWithinHalfAMetreStillJoin) {
    GeneratedMap map = MapGenerator::Generate(Describe("TutorialA"), Cargos());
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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::Files::WriteAllText(dir + "/Bad.json", engine::ToJsonString(description)));
    const std::string tool = HV_MAPGEN_PATH;
    const std::string bad =
        tool + " " + dir + "/Bad.json " + kSource + "/data " + dir + "/out 2>" + dir + "/err.txt";
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_NE(engine::Files::ReadAllText(dir + "/err.txt").value_or("").find("cell (3, 3)"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir + "/out"));

    // The sound map, written plain and as a custom map the game's check accepts.
    const std::string good = tool + " " + kSource + "/mapsrc/TutorialA.json " + kSource + "/data " + dir +
                             "/plain --custom " + dir + "/custom >/dev/null";
    ASSERT_EQ(std::system(good.c_str()), 0);
    for (const char* suffix : {"_Meta", "_Data", "_Jobs"}) {
        std::string plain;
        EXPECT_TRUE(game::VelkorSecurity::TryDecryptAndVerifyFile(dir + "/custom/TutorialA" + suffix + ".dat",
                                                                  plain));
        EXPECT_EQ(plain,
                  engine::Files::ReadAllText(dir + "/plain/TutorialA" + suffix + ".json").value_or("-"));
    }
}

}  // namespace
