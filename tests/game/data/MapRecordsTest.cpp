/*
 * Parses JSON text straight into the map records and compares the fields, without files, asset
 * loader or shared state, so the tests can run in any order. SaveEscenario serves both a world
 * document and a jobs document; the lists that a document does not mention stay empty. The first
 * two tests read the same world text, one for what it contains and one for what it omits, and the
 * jobs test also writes its record out and reads it again.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonRecord.h"
#include "game/data/MapMetadata.h"
#include "game/data/SaveEscenario.h"

using namespace game;

namespace {

// A world document as the map tools write it, one entry of each list, keys in the format's spelling.
constexpr const char* kWorld = R"({
  "nombre": "Valle", "pais": "USA", "provincia": "", "localidad": "",
  "regiones": [{"id": "r1", "name": "Mesa Verde", "size": 800.5, "pos": {"x": 1, "y": 2, "z": 3}}],
  "ciudades": [{"id": "ciudad_a", "layer": 9, "pos": {"x": 100, "y": 0, "z": -50},
                "manzanas": [{"id": "manzana_1", "layout": "Layouts/comercial_1", "muroType": "", "muro": "x"}]}],
  "carteles": [{"id": "cartel_ruta_dos", "gamePrefab": "cartel_ruta_dos", "placas": [{"id": "placa_1", "placa": "Placas/norte"}],
                "regionValue": [2, 1]}],
  "rutas": [{"id": "r", "gamePrefab": "ruta_recta", "layer": 10, "pos": {"x": 0, "y": 0, "z": 40},
             "scale": {"x": 1, "y": 1, "z": 1}, "eulerRot": {"x": 0, "y": 90, "z": 0},
             "pintables": [{"id": "banquina", "uvIndexPos": -3}]}],
  "arboles": [{"id": "a", "gamePrefab": "arboles_pinos_3"}],
  "terrenos": [{"id": "terreno_0_0", "gamePrefab": "terreno_colinas", "pos": {"x": 0, "y": -0.05, "z": 0}}],
  "edificios": [{"id": "estacion_servicio_chica", "gamePrefab": "estacion_servicio_chica", "layer": 11}],
  "logisticas": [{"id": "logistica_grande", "gamePrefab": "logistica_grande", "muroType": "Muros_ladrillo", "muro": "muro_a"}],
  "specialPoints": [{"id": "truck_spawn", "pos": {"x": 5, "y": 0, "z": 6}, "eulerRot": {"x": 0, "y": 180, "z": 0}}],
  "checkpoints": [{"id": "cp", "cityName": "A", "companyName": "Acme", "checkpointId": 7, "gpsPos": {"x": 9, "y": 0, "z": 9},
                   "loadJobs": ["Grain"], "unloadJobs": []}],
  "props": [{"id": "conos", "gamePrefab": "prop_conos", "layer": 0}]
})";

TEST(MapRecordsTest, AWorldDocumentReadsIntoEveryList) {
    SaveEscenario world;
    ASSERT_TRUE(engine::FromJsonString(kWorld, world, "Valle_Data"));
    EXPECT_EQ(world.nombre, "Valle");
    // The size is asserted before the index is used, because a list that failed to fill would
    // otherwise be read out of bounds. Keep this order when adding a list.
    ASSERT_EQ(world.regiones.size(), 1u);
    EXPECT_EQ(world.regiones[0].name, "Mesa Verde");
    EXPECT_FLOAT_EQ(world.regiones[0].size, 800.5f);
    EXPECT_EQ(world.regiones[0].pos.z, 3.0f);
    ASSERT_EQ(world.ciudades.size(), 1u);
    EXPECT_EQ(world.ciudades[0].layer, 9);
    ASSERT_EQ(world.ciudades[0].manzanas.size(), 1u);
    EXPECT_EQ(world.ciudades[0].manzanas[0].layout, "Layouts/comercial_1");
    EXPECT_EQ(world.ciudades[0].manzanas[0].muroType, "");
    ASSERT_EQ(world.carteles.size(), 1u);
    // The order of the numbers counts: [2, 1] must not come back sorted.
    EXPECT_EQ(world.carteles[0].regionValue, (std::vector<int>{2, 1}));
    EXPECT_EQ(world.carteles[0].placas[0].placa, "Placas/norte");
    ASSERT_EQ(world.rutas.size(), 1u);
    EXPECT_EQ(world.rutas[0].eulerRot.y, 90.0f);
    // A negative index is legal in the format and has to survive, so the field must stay signed.
    EXPECT_EQ(world.rutas[0].pintables[0].uvIndexPos, -3);
    // -0.05 has no exact binary form. The exact comparison holds because the reader ends at the
    // same float as the literal.
    EXPECT_EQ(world.terrenos[0].pos.y, -0.05f);
    EXPECT_EQ(world.edificios[0].layer, 11);
    EXPECT_EQ(world.logisticas[0].muroType, "Muros_ladrillo");
    EXPECT_EQ(world.specialPoints[0].eulerRot.y, 180.0f);
    EXPECT_EQ(world.checkpoints[0].checkpointId, 7);
    EXPECT_EQ(world.checkpoints[0].loadJobs, (std::vector<std::string>{"Grain"}));
    EXPECT_EQ(world.props[0].gamePrefab, "prop_conos");
    // The document fills eleven top-level lists with one entry each, yet the count is 8, so not
    // every list counts as parts. An entry added to kWorld may therefore leave this number
    // unchanged.
    EXPECT_EQ(world.PartCount(), 8);
}

TEST(MapRecordsTest, MissingKeysLeaveFieldsEmpty) {
    SaveEscenario world;
    ASSERT_TRUE(engine::FromJsonString(kWorld, world, "Valle_Data"));
    // Not in the document: no curvable roads, no jobs; an entry's missing keys stay empty or zero.
    EXPECT_TRUE(world.rutasCurvables.empty());
    EXPECT_TRUE(world.availableJobs.empty());
    EXPECT_EQ(world.ciudades[0].gamePrefab, "");
    EXPECT_EQ(world.ciudades[0].eulerRot.y, 0.0f);
    EXPECT_EQ(world.arboles[0].pos.x, 0.0f);
    // A missing layer reads as 0, the same as the layer 0 written out for the entry in "props", so
    // the two cases cannot be told apart after reading.
    EXPECT_EQ(world.arboles[0].layer, 0);
    // Jobs can sit at the top level or inside a checkpoint; these are separate lists, and both are
    // absent here.
    EXPECT_TRUE(world.checkpoints[0].availableJobs.empty());
    // The checkpoint gives gpsPos (9, 0, 9) but no pos. The zero shows that one is not filled in
    // from the other.
    EXPECT_EQ(world.checkpoints[0].pos.x, 0.0f);

    SaveEscenario empty;
    // An empty object is a valid document, so a true result says that the text could be parsed,
    // not that it held any map data.
    ASSERT_TRUE(engine::FromJsonString("{}", empty, "empty"));
    EXPECT_EQ(empty.PartCount(), 0);
    EXPECT_TRUE(empty.specialPoints.empty());
}

TEST(MapRecordsTest, AJobsDocumentReadsItsOffersAndRoundTrips) {
    // Carries two lists only, jobs and special points, in the same record type as a full world.
    const char* jobs =
        R"({"availableJobs": [{"fromRegion": "Mesa Verde", "fromCompany": "Acme", "fromCPId": 3,
        "fromGPSPos": {"x": 1, "y": 0, "z": 2}, "toRegion": "Ridge", "toCompany": "Bolt", "toCPId": 12,
        "toCheckpointRot": {"x": 0, "y": 270, "z": 0}, "loadType": "grain", "distance": 5321.5}],
        "specialPoints": [{"id": "truck_spawn", "pos": {"x": 4, "y": 0, "z": 5}}]})";
    SaveEscenario doc;
    ASSERT_TRUE(engine::FromJsonString(jobs, doc, "Valle_Jobs"));
    ASSERT_EQ(doc.availableJobs.size(), 1u);
    const MapJob& job = doc.availableJobs[0];
    EXPECT_EQ(job.fromCPId, 3);
    EXPECT_EQ(job.toCPId, 12);
    EXPECT_EQ(job.toCheckpointRot.y, 270.0f);
    EXPECT_EQ(job.loadType, "grain");
    EXPECT_FLOAT_EQ(job.distance, 5321.5f);
    // The offer has no such key, so the position stays at the origin; a reader of jobs cannot
    // distinguish that from a real position there.
    EXPECT_EQ(job.truckHomePosition.x, 0.0f);
    EXPECT_TRUE(doc.rutas.empty());

    SaveEscenario again;
    ASSERT_TRUE(engine::FromJsonString(engine::ToJsonString(doc), again, "again"));
    // Compares two written texts, which share spacing and key order. The hand-written source would
    // not do for this, as it is laid out differently. A field that is written but not read back
    // would show up here as a difference, provided its value is not the default.
    EXPECT_EQ(engine::ToJsonString(again), engine::ToJsonString(doc));
}

TEST(MapRecordsTest, MetadataReadsEveryKeyAndLeavesMissingOnesEmpty) {
    MapMetadata meta;
    ASSERT_TRUE(engine::FromJsonString(
        R"({"mapUniqueId": "e22aa6621d574284aea00450c480f16a", "name": "USA-WEST", "objectsQty": 812, "author": "Haulvane"})",
        meta, "USA-WEST_Meta"));
    EXPECT_EQ(meta.name, "USA-WEST");
    EXPECT_EQ(meta.objectsQty, 812);
    EXPECT_EQ(meta.author, "Haulvane");
    EXPECT_EQ(meta.description, "");
    // Metadata without a format version reads as version 0, not as an error, so code that depends
    // on the version has to expect 0.
    EXPECT_EQ(meta.mapFormatVersion, 0);
}

}  // namespace
