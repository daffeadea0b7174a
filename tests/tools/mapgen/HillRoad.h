#pragma once

#include "MapDescription.h"

namespace mapgen::test {

// A hill road: from the home east along a two-lane road through a sweeping bend, up a 5 % and a
// 7 % grade to a hairpin, down a 3 % grade to a yard; a branch north over a highway climbing 3 %
// through a wide highway bend to a station; a dirt road climbing 7 % to the quarry.
inline MapDescription HillRoad() {
    MapDescription d;
    d.name = "HillRoad";
    d.mapUniqueId = "hillroad";
    d.seed = 7;
    d.widthCells = 16;
    d.heightCells = 14;
    d.jobCount = 4;
    d.roads = {{"twolane", {{1, 2}, {10, 2}, {10, 8}, {11, 8}, {11, 4}}},
               {"twolane", {{4, 2}, {4, 4}}},
               {"highway", {{4, 5}, {4, 11}, {8, 11}}},
               {"twolane", {{8, 11}, {9, 11}}},
               {"highway", {{4, 4}, {4, 5}}},
               {"dirt", {{7, 2}, {7, 1}}}};
    d.specials = {{"ruta_curva_amplia", 10, 2, ""},       {"ruta_pendiente_5", 10, 4, "N"},
                  {"ruta_pendiente_7", 10, 5, "N"},        {"ruta_horquilla", 11, 8, ""},
                  {"ruta_pendiente_3", 11, 6, "N"},        {"autopista_pendiente_3", 4, 6, "N"},
                  {"autopista_curva_amplia", 5, 10, ""},   {"camino_tierra_pendiente_7", 7, 1, "S"}};
    d.sites = {{"casa_jugador", "casa_jugador", 0, 2, "E", ""},
               {"logistica_chica", "logistica_alta", 11, 3, "N", "High Yard"},
               {"cantera", "cantera_alta", 7, 0, "N", "High Quarry"},
               {"estacion_servicio_chica", "estacion_servicio_chica_1", 10, 11, "W", ""}};
    return d;
}

}  // namespace mapgen::test

namespace mapgen::test {

// A highway from a station north to a yard, crossed at an interchange by a two-lane road from the
// home; east of it the road goes over a mountain pass: up two 7 % grades to a hairpin, up two more
// to a second hairpin at the top, and down two to a yard.
inline MapDescription PassRoad() {
    MapDescription d;
    d.name = "PassRoad";
    d.mapUniqueId = "passroad";
    d.seed = 11;
    d.widthCells = 22;
    d.heightCells = 22;
    d.jobCount = 4;
    d.roads = {{"highway", {{10, 3}, {10, 17}}},
               {"twolane", {{10, 1}, {10, 3}}},
               {"twolane", {{10, 17}, {10, 19}}},
               {"twolane", {{3, 10}, {17, 10}, {17, 13}, {18, 13}, {18, 10}, {19, 10}, {19, 12}}}};
    d.specials = {{"autopista_enlace", 10, 10, ""},  {"ruta_pendiente_7", 17, 11, "N"},
                  {"ruta_pendiente_7", 17, 12, "N"}, {"ruta_horquilla", 17, 13, ""},
                  {"ruta_pendiente_7", 18, 12, "S"}, {"ruta_pendiente_7", 18, 11, "S"},
                  {"ruta_horquilla", 18, 10, ""},    {"ruta_pendiente_7", 19, 11, "S"},
                  {"ruta_pendiente_7", 19, 12, "S"}};
    d.sites = {{"casa_jugador", "casa_jugador", 2, 10, "E", ""},
               {"estacion_servicio_chica", "estacion_servicio_chica_1", 10, 0, "N", ""},
               {"logistica_chica", "logistica_norte", 10, 20, "S", "North Yard"},
               {"logistica_chica", "logistica_paso", 19, 13, "S", "Pass Yard"}};
    return d;
}

}  // namespace mapgen::test
