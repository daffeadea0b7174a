/*
 * Passes layer names on to TruckLayers, so truck and trailer share one numbering, and matches mesh
 * names exactly and case-sensitively against a fixed list: LoadMesh_LOD1 passes, LoadMesh_LOD2
 * does not.
 */
#include "game/trailer/TrailerLayers.h"

#include <initializer_list>

#include "game/truck/TruckLayers.h"

namespace game {

int TrailerLayers::Layer(const char* name) {
    return TruckLayers::Layer(name);
}

bool TrailerLayers::IsBodyMesh(std::string_view name) {
    for (std::string_view body :
         {"LoadMesh", "LoadMesh_LOD1", "Body", "Legs", "Tyre_Front_Destroyed", "Axle1Model", "Axle2Model",
          "Axle3Model", "Axle4Model", "Axle5Model", "AxleModel", "ManijaMalacate", "Fan1", "Fan2",
          "MudFlapsLeft", "MudFlapsRight", "Lameirao"}) {
        if (name == body) return true;
    }
    return false;
}

}  // namespace game
