#pragma once

#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "engine/math/Vector3.h"

namespace game {

// The records of a map's world and jobs documents. Keys are the field names; a key a document
// leaves out leaves its field empty. Positions are metres in map coordinates, rotations Euler
// degrees, scales factors.

// A paintable sub-part of a placed part: the piece named `id` takes a material index.
struct SavePintable {
    std::string id;      // name of the paintable child
    int uvIndexPos = 0;  // material index (read as a signed 16-bit value)

    HV_FIELDS(id, uvIndexPos)
};

// A named region; its position in the region list numbers its name from 1.
struct SaveRegion {
    std::string id;
    std::string name;          // display name, written on signs
    float size = 0;            // m, not read
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees

    HV_FIELDS(id, name, size, pos, eulerRot)
};

// A city block: the block child named `id` loads `layout`, and the wall Muros/<muroType>/<muro>.
struct SaveManzana {
    std::string id;
    std::string gamePrefab;  // not read
    std::string layout;      // layout asset key
    std::string muroType;    // wall family, empty for no wall
    std::string muro;        // wall asset in that family

    HV_FIELDS(id, gamePrefab, layout, muroType, muro)
};

struct SaveCiudad {
    std::string id;            // the city's template key
    std::string gamePrefab;    // not read
    int layer = 0;             // engine layer of the city's objects
    int cullingMaskLight = 0;  // not read
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees
    std::vector<SaveManzana> manzanas;

    HV_FIELDS(id, gamePrefab, layer, cullingMaskLight, pos, eulerRot, manzanas)
};

struct SaveRuta {
    std::string id;
    std::string gamePrefab;    // template key of the road piece
    int layer = 0;             // engine layer
    int cullingMaskLight = 0;  // not read
    engine::Vector3 pos;       // m
    engine::Vector3 scale;     // local scale factors
    engine::Vector3 eulerRot;  // degrees
    std::vector<SavePintable> pintables;

    HV_FIELDS(id, gamePrefab, layer, cullingMaskLight, pos, scale, eulerRot, pintables)
};

// Carried in the format; no reader builds it.
struct SaveRutaCurvable {
    std::string id;
    std::string gamePrefab;
    engine::Vector3 pos;       // m
    engine::Vector3 scale;     // factors
    engine::Vector3 eulerRot;  // degrees
    std::string activeCurveName;
    int activeCurveIndex = 0;
    std::vector<SavePintable> pintables;

    HV_FIELDS(id, gamePrefab, pos, scale, eulerRot, activeCurveName, activeCurveIndex, pintables)
};

// A building: gas station ("estacion_servicio" in its id), workshop ("taller"), home or other.
struct SaveEdificio {
    std::string id;            // instance name, which says what the building is
    std::string gamePrefab;    // template key
    int layer = 0;             // engine layer
    int cullingMaskLight = 0;  // not read
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees
    std::vector<SavePintable> pintables;

    HV_FIELDS(id, gamePrefab, layer, cullingMaskLight, pos, eulerRot, pintables)
};

struct SaveLogistica {
    std::string id;
    std::string gamePrefab;    // template key
    int layer = 0;             // engine layer
    int cullingMaskLight = 0;  // not read
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees
    std::string muroType;      // wall family of the yard
    std::string muro;          // wall asset in that family
    std::vector<SavePintable> pintables;

    HV_FIELDS(id, gamePrefab, layer, cullingMaskLight, pos, eulerRot, muroType, muro, pintables)
};

struct SaveTerreno {
    std::string id;
    std::string gamePrefab;    // template key
    int layer = 0;             // engine layer
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees
    std::vector<SavePintable> pintables;
    // An open ground tile's relief: its ground's height, m in the tile's frame, at the corners of a
    // 30 m grid over it, row by row from its south-west corner (game::GroundHeights). Empty: flat,
    // as maps without relief are.
    std::vector<float> heights;

    HV_FIELDS(id, gamePrefab, layer, pos, eulerRot, pintables, heights)
};

// A plate of a sign: the plate child named `id` loads the plate asset `placa`.
struct SavePlacaCartel {
    std::string id;
    std::string placa;

    HV_FIELDS(id, placa)
};

struct SaveCartel {
    std::string id;
    std::string gamePrefab;    // template key
    int layer = 0;             // engine layer
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees
    std::vector<SavePlacaCartel> placas;
    std::vector<int> regionValue;  // 1-based region numbers, one per text label of the sign

    HV_FIELDS(id, gamePrefab, layer, pos, eulerRot, placas, regionValue)
};

struct SaveArbol {
    std::string id;
    std::string gamePrefab;    // template key
    int layer = 0;             // engine layer
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees

    HV_FIELDS(id, gamePrefab, layer, pos, eulerRot)
};

struct SaveProp {
    std::string id;
    std::string gamePrefab;    // template key
    int layer = 0;             // engine layer
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees

    HV_FIELDS(id, gamePrefab, layer, pos, eulerRot)
};

// A named point: "truck_spawn" and "trailer_spawn" are the vehicles' homes.
struct SaveSpecialPoint {
    std::string id;
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees

    HV_FIELDS(id, pos, eulerRot)
};

// One job offer of a map.
struct MapJob {
    std::string fromRegion;
    std::string fromCompany;
    engine::Vector3 fromGPSPos;         // m, navigation target of the origin
    engine::Vector3 fromCheckpointPos;  // m, loading place
    engine::Vector3 fromCheckpointRot;  // degrees
    int fromCPId = 0;                   // checkpointId of the loading place
    std::string toRegion;
    std::string toCompany;
    engine::Vector3 toGPSPos;           // m
    engine::Vector3 toCheckpointPos;    // m, unloading place
    engine::Vector3 toCheckpointRot;    // degrees
    int toCPId = 0;                     // checkpointId of the unloading place
    std::string loadType;               // LoadSpecs asset name (any case)
    float distance = 0;                 // m of map
    engine::Vector3 truckHomePosition;  // m, carried only

    HV_FIELDS(fromRegion, fromCompany, fromGPSPos, fromCheckpointPos, fromCheckpointRot, fromCPId, toRegion,
              toCompany, toGPSPos, toCheckpointPos, toCheckpointRot, toCPId, loadType, distance,
              truckHomePosition)
};

// A loading or unloading place.
struct SaveCheckpoint {
    std::string id;
    std::string cityName;
    std::string companyName;
    int checkpointId = 0;      // unique in the map; jobs name it
    engine::Vector3 pos;       // m
    engine::Vector3 eulerRot;  // degrees
    engine::Vector3 gpsPos;    // m, navigation target
    std::vector<std::string> loadJobs;
    std::vector<std::string> unloadJobs;
    std::vector<MapJob> availableJobs;

    HV_FIELDS(id, cityName, companyName, checkpointId, pos, eulerRot, gpsPos, loadJobs, unloadJobs,
              availableJobs)
};

// Root of a map's world document (the part lists) and of its jobs document (jobs and points).
struct SaveEscenario {
    std::string nombre;
    std::string pais;
    std::string provincia;
    std::string localidad;
    std::vector<SaveRegion> regiones;
    std::vector<SaveCiudad> ciudades;
    std::vector<SaveCartel> carteles;
    std::vector<SaveRuta> rutas;
    std::vector<SaveRutaCurvable> rutasCurvables;
    std::vector<SaveArbol> arboles;
    std::vector<SaveTerreno> terrenos;
    std::vector<SaveEdificio> edificios;
    std::vector<SaveLogistica> logisticas;
    std::vector<SaveSpecialPoint> specialPoints;
    std::vector<SaveCheckpoint> checkpoints;
    std::vector<MapJob> availableJobs;
    std::vector<SaveProp> props;

    HV_FIELDS(nombre, pais, provincia, localidad, regiones, ciudades, carteles, rutas, rutasCurvables,
              arboles, terrenos, edificios, logisticas, specialPoints, checkpoints, availableJobs, props)

    // Parts placed in the world (what the map list's size label counts).
    int PartCount() const {
        return static_cast<int>(ciudades.size() + carteles.size() + rutas.size() + arboles.size() +
                                terrenos.size() + edificios.size() + logisticas.size() + props.size());
    }
};

}  // namespace game
