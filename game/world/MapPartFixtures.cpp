/*
 * Turns two fixed tables of names into asset templates: a name from one table becomes an object
 * with a junction component, a name from the other an object with a trigger box. The address list
 * is derived from the same tables the builder searches, so every listed address is one it can
 * make. Registration hands the catalogue a callback per address, and the object is made when that
 * callback runs. Removal walks the same list, so the two stay in step.
 */
#include "game/world/MapPartFixtures.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/JunctionController.h"
#include "game/world/MapPartCatalog.h"

namespace game {

namespace {

using engine::Vector3;

// A roofed volume in the part's own frame: its centre and size, m.
struct Roof {
    // Stored without the address prefix; it is both what Build matches and the name of the object
    // it creates.
    const char* name;
    Vector3 centre;
    // Full extents, not halves: a straight tunnel with centre y 3 and height 6 spans 0 to 6 m, and
    // kCell along z covers -30 to 30 m.
    Vector3 size;
};

constexpr float kCell = MapPartCatalog::kCell;

// The volumes match the roofs the part templates draw: the toll canopy over the booths, the
// stations' canopies over the pumps, the workshops' halls, the home's garage; tunnels and the road
// under a bridge cover their whole carriageway.
const Roof kRoofs[] = {
    {"autopistaPeajeNoRain", Vector3(0, 3.0f, 0), Vector3(30, 5.5f, 11)},
    {"autopistaPuenteRutaNoRain", Vector3(0, 2.5f, 0), Vector3(14, 5, 22)},
    {"puenteAutopistaNoRain", Vector3(0, 2.5f, 0), Vector3(26, 5, 14)},
    {"rutaRectaTunelNoRain", Vector3(0, 3.0f, 0), Vector3(12, 6, kCell)},
    {"rutaRectaTunelMedioNoRain", Vector3(0, 3.0f, 0), Vector3(12, 6, kCell)},
    {"rutaCurvaTunel450RNoRain", Vector3(0, 3.0f, 0), Vector3(kCell, 6, kCell)},
    {"rutaCurvaTunel450LNoRain", Vector3(0, 3.0f, 0), Vector3(kCell, 6, kCell)},
    {"tallerMecanicoRutaNoRain", Vector3(0, 3.5f, 19), Vector3(22, 7, 14)},
    {"tallerMecanicoCiudadNoRain", Vector3(0, 3.5f, 19), Vector3(16, 7, 14)},
    {"estacionServicioGrandeNoRain", Vector3(0, 2.5f, -4), Vector3(22, 5, 12)},
    {"estacionServicioGrandeEnteraNoRain", Vector3(0, 2.5f, -4), Vector3(22, 5, 12)},
    {"estacionServicioChicaNoRain", Vector3(0, 2.5f, -4), Vector3(14, 5, 12)},
    {"homeSlot1NoRain", Vector3(10, 3.0f, 20), Vector3(14, 6, 12)},
};

// A name added here is listed, built and registered with no other change in the functions below.
const char* const kControllers[] = {
    "peajeController",
    "autopistaAbiertaRotondaTresSalidasController",
    "autopistaAbiertaRotondaCuatroSalidasController",
    "autopistaPuenteRutaController",
    "rutaPuenteAutopistaController",
    "rutaSalidaTController",
    "rutaCruceAccesoAutopistaAlturaController",
    "rutaCruceAccesoAutopistaAlturaInvertidoController",
    "rutaCruceX3Controller",
    "rutaCruceAccesoAutopistaAlturaX4Controller",
    "rutaCruceController",
    "rutaSalidaController",
    "rutaSalidaDobleController",
    "ciudadAController",
    "ciudadBController",
    "ciudadCController",
};

std::string Key(std::string_view name) {
    return std::string(MapPartFixtures::kPrefix) + std::string(name);
}

}  // namespace

const std::vector<std::string>& MapPartFixtures::Keys() {
    // Filled once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const char* name : kControllers) all.push_back(Key(name));
        for (const Roof& roof : kRoofs) all.push_back(Key(roof.name));
        return all;
    }();
    return keys;
}

engine::GameObject* MapPartFixtures::Build(std::string_view key) {
    if (!key.starts_with(kPrefix)) return nullptr;
    // The tables hold bare names: "MapObjects/peajeController" is looked up as "peajeController".
    const std::string_view name = key.substr(kPrefix.size());
    for (const char* controller : kControllers) {
        if (name != controller) continue;
        engine::GameObject* go = engine::GameObject::Create(controller);
        // The component gets the whole address, prefix included, while the object's name goes
        // without it.
        go->AddComponent<JunctionController>()->kind = std::string(key);
        return go;
    }
    for (const Roof& roof : kRoofs) {
        if (name != roof.name) continue;
        engine::GameObject* go = engine::GameObject::Create(roof.name);
        auto* volume = go->AddComponent<engine::BoxCollider>();
        volume->SetCenter(roof.centre);
        volume->SetSize(roof.size);
        // A trigger only reports overlaps; a solid box would stop vehicles at the toll or tunnel.
        volume->SetIsTrigger(true);
        go->AddComponent<TriggerCheckUnderRoof>();
        return go;
    }
    return nullptr;
}

void MapPartFixtures::Register() {
    // The callback captures its own copy of the key, so it does not depend on the loop's
    // reference.
    for (const std::string& key : Keys())
        engine::AssetCatalog::RegisterTemplate(key, [key] { return Build(key); }, {"map_objects"});
}

void MapPartFixtures::Unregister() {
    for (const std::string& key : Keys()) engine::AssetCatalog::Unregister(key);
}

}  // namespace game
