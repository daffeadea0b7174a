/*
 * Builds small worlds from records and checks what the world builder adds to their parts or takes
 * away: junction controllers, roofs, service zones, ad banners, street lights and trees over the
 * road. The fixture registers the shipped templates and some altered copies, creates the builder
 * and counts finished worlds through its static event. A test fills the shared world record, then
 * Build turns it into JSON and steps the builder's coroutine frame by frame until the event fires;
 * after that, parts are looked up by name. Templates must be registered before Build, and a second
 * build in one test needs the counter back at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/GameMapManager.h"
#include "game/world/InWorldAdsManager.h"
#include "tests/game/world/ScriptedInWorldAdService.h"
#include "game/world/JunctionController.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/RutaLightController.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/Visible.h"

using namespace game;
using engine::Vector3;

namespace {

// The world builder on small worlds of the shipped templates, and of a few made from them under
// other names.
class MapPartSetUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        MapPartTemplates::Register();
        // Road pieces our maps do not use, made from a straight road under their own names.
        for (const char* key : {"ruta_salida", "ruta_salida_doble"}) Alias(key, "ruta_recta");
        // A station with an unknown zone and ad placeholder; a lit workshop whose lights another
        // controller owns.
        Alias("estacion_prueba", "estacion_servicio_grande", [](engine::GameObject& go) {
            // The stray placeholders go into the same two folders as the real ones, so the builder
            // comes across them while it works through the zones and ads.
            engine::GameObject::Create("zona_otra", go.transform()->Find("contenedor/zonas_interactivas"));
            engine::GameObject::Create("ads_otro", go.transform()->Find("contenedor/ads"));
        });
        // Keeps everything of the lit roadside workshop but this flag, so the street light test
        // can compare two workshops that differ in nothing else but their names.
        Alias("taller_propio", "taller_mecanico_ruta", [](engine::GameObject& go) {
            go.GetComponent<VelkorObjectGame>()->overrideRutaLightsControl = true;
        });
        // The service zones as the jobs register them: a trigger each.
        for (const char* key :
             {"InteractableZones/Surtidor", "InteractableZones/Taller", "InteractableZones/Inflador"})
            engine::AssetCatalog::RegisterTemplate(key, [key] {
                // The box lets the station test tell a built zone from a bare placeholder, as both
                // go by the placeholder's name.
                engine::GameObject* go = engine::GameObject::Create(key);
                go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
                return go;
            });
        builder = engine::GameObject::Create("MapManager")->AddComponent<GameMapManager>();
        // The event is static and outlives the fixture, while the handler writes to this object's
        // counter, so the handle is kept for TearDown to remove it.
        created = GameMapManager::onWorldCreated += [this] { ++worlds; };
        // Each test's world starts with the two spawn points, so the tests themselves add parts
        // alone.
        world.specialPoints = {{"truck_spawn", Vector3(5, 0, 0), Vector3::zero()},
                               {"trailer_spawn", Vector3(15, 0, 0), Vector3::zero()}};
    }
    // The handler goes first, so nothing that happens during the resets can still reach the
    // counter.
    void TearDown() override {
        GameMapManager::onWorldCreated -= created;
        MapPartTemplates::Unregister();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }

    // Registers a template that is another one under a new name, with an optional change applied.
    // Nothing is built here: the source is looked up when the builder asks for the alias.
    template <class Change = void (*)(engine::GameObject&)>
    static void Alias(
        const char* key, const char* from, Change change = [](engine::GameObject&) {}) {
        // Copied into strings because the factory keeps them and runs long after this call has
        // returned.
        const std::string name = key, source = from;
        engine::AssetCatalog::RegisterTemplate(name, [name, source, change] {
            engine::GameObject* go = MapPartTemplates::Build(source);
            // The builder picks a part's objects by name, so the copy must not keep its source's
            // name. Renaming comes before the change, which therefore sees the final name.
            go->SetName(name);
            change(*go);
            return go;
        });
    }
    // Roads line up along x and buildings along z, so the two kinds stay apart. Layer 12 puts a
    // road's lights in group A.
    static SaveRuta Road(const char* key, float x) {
        SaveRuta r;
        r.id = key;
        r.gamePrefab = key;
        r.pos = Vector3(x, 0, 0);
        r.layer = 12;
        return r;
    }
    // Takes id and template separately, because the built object is named after the id:
    // taller_propio_1 comes from the template taller_propio. Layer 14 is light group C.
    static SaveEdificio Building(const char* id, const char* key, float z) {
        SaveEdificio b;
        b.id = id;
        b.gamePrefab = key;
        b.pos = Vector3(0, 0, z);
        b.layer = 14;
        return b;
    }

    // Runs at most 60 frames of 0.02 s, 1.2 s of game time, and stops as soon as the world is
    // reported. The counter must be 0 on entry: left at 1 from an earlier build, the loop would
    // not run at all and the check would still pass.
    void Build() {
        builder->StartCoroutine(builder->CreateEscenarioFromJson(engine::ToJsonString(world)));
        for (int i = 0; i < 60 && worlds == 0; ++i) engine::PlayerLoop::RunFrame(0.02f);
        ASSERT_EQ(worlds, 1);
    }
    // Searches the builder's direct children and returns the first match, or null. The name to ask
    // for depends on the kind of part: a building goes by its id, a tree group by its template,
    // and a town by its template with (Clone) added.
    engine::GameObject* Part(const std::string& name) const {
        for (engine::Transform* child : builder->transform()->children())
            if (child->gameObject()->name() == name) return child->gameObject();
        return nullptr;
    }
    // The addresses of the junction controllers under a part's "contenedor".
    static std::vector<std::string> Controllers(engine::GameObject& part) {
        std::vector<std::string> kinds;
        // Searches the whole part and then insists on the parent, so a controller hung in the
        // wrong place fails here and is not silently left out of the list.
        for (JunctionController* c : part.GetComponentsInChildren<JunctionController>(true)) {
            EXPECT_EQ(c->transform()->parent(), part.transform()->Find("contenedor"));
            kinds.push_back(c->kind);
        }
        return kinds;
    }

    // Belongs to the runtime, which destroys it on reset, so the fixture never deletes it.
    GameMapManager* builder = nullptr;
    SaveEscenario world;
    int worlds = 0;
    engine::EventHandle created;
};

TEST_F(MapPartSetUpTest, JunctionsAndRoofedPiecesGetTheirObjectsByExactName) {
    world.rutas = {Road("ruta_salida", 0), Road("ruta_salida_doble", 60), Road("autopista_peaje", 120),
                   Road("ruta_recta", 180)};
    for (const char* key : {"ciudad_b", "ciudad_d", "ciudad_e"}) {
        SaveCiudad city;
        city.id = key;
        city.gamePrefab = key;
        // The size is read before the push, so the towns stand at x 0, 200 and 400, clear of the
        // roads at z 0.
        city.pos = Vector3(float(world.ciudades.size()) * 200, 0, 400);
        world.ciudades.push_back(city);
    }
    Build();
    using V = std::vector<std::string>;
    // ruta_salida is also the beginning of ruta_salida_doble, so matching by prefix could give the
    // double exit the single one's controller, or both.
    EXPECT_EQ(Controllers(*Part("ruta_salida")), V{"MapObjects/rutaSalidaController"});
    EXPECT_EQ(Controllers(*Part("ruta_salida_doble")), V{"MapObjects/rutaSalidaDobleController"});
    EXPECT_EQ(Controllers(*Part("autopista_peaje")), V{"MapObjects/peajeController"});
    EXPECT_TRUE(Controllers(*Part("ruta_recta")).empty());
    EXPECT_EQ(Controllers(*Part("ciudad_b(Clone)")), V{"MapObjects/ciudadBController"});
    // Every kind of town quarter has a city junction, which gets traffic lights.
    EXPECT_EQ(Controllers(*Part("ciudad_d(Clone)")), V{"MapObjects/ciudadAController"});
    EXPECT_EQ(Controllers(*Part("ciudad_e(Clone)")), V{"MapObjects/ciudadBController"});
    // The toll plaza's roof sits at the piece's own origin, in its frame.
    engine::GameObject* toll = Part("autopista_peaje");
    // Searched through the whole piece, so a second roof anywhere in it would break the count of
    // one.
    const auto roofs = toll->GetComponentsInChildren<TriggerCheckUnderRoof>(true);
    ASSERT_EQ(roofs.size(), 1u);
    EXPECT_EQ(roofs[0]->transform()->localPosition(), Vector3::zero());
    EXPECT_TRUE(roofs[0]->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_TRUE(Part("ruta_salida")->GetComponentsInChildren<TriggerCheckUnderRoof>(true).empty());
}

TEST_F(MapPartSetUpTest, StationsAndWorkshopsAreListedTheirZonesPlacedAndStrayPlaceholdersGone) {
    // The third building has an id beginning like a station's but an aliased template, and it must
    // still be listed among the gas stations.
    world.edificios = {Building("taller_mecanico_ruta_1", "taller_mecanico_ruta", 0),
                       Building("estacion_servicio_chica_1", "estacion_servicio_chica", 100),
                       Building("estacion_servicio_prueba", "estacion_prueba", 200)};
    Build();
    ASSERT_EQ(builder->talleres.size(), 1u);
    EXPECT_EQ(builder->talleres[0]->gameObject()->name(), "taller_mecanico_ruta_1");
    ASSERT_EQ(builder->gasStations.size(), 2u);
    // The list follows the order of the records, so the small station, saved before the aliased
    // one, comes first.
    EXPECT_EQ(builder->gasStations[0]->gameObject()->name(), "estacion_servicio_chica_1");
    // The small station: two pumps and the air post, each a zone where its placeholder stood.
    engine::GameObject* station = Part("estacion_servicio_chica_1");
    engine::Transform* zones = station->transform()->Find("contenedor/zonas_interactivas");
    ASSERT_NE(zones, nullptr);
    std::vector<std::string> names;
    for (engine::Transform* zone : zones->children()) {
        names.push_back(zone->gameObject()->name());
        EXPECT_NE(zone->GetComponent<engine::BoxCollider>(), nullptr) << "an instance of the zone";
    }
    // The zones keep their placeholders' names and order, although the templates they come from
    // are named after their addresses.
    EXPECT_EQ(names, (std::vector<std::string>{"zona_nafta", "zona_nafta", "zona_aire"}));
    // Converted to the station's own frame, so its place at z 100 drops out and the result can be
    // held against the template's local position for the air post.
    const Vector3 air = station->transform()->InverseTransformPoint(zones->children()[2]->position());
    EXPECT_LT((air - Vector3(-11, 0, 5)).magnitude(), 0.01f);
    // A placeholder of no known kind leaves nothing behind.
    EXPECT_EQ(Part("estacion_servicio_prueba")->transform()->FindDeep("zona_otra"), nullptr);
    // The roof of the workshop goes by its template, the station's by its own.
    EXPECT_EQ(Part("taller_mecanico_ruta_1")->GetComponentsInChildren<TriggerCheckUnderRoof>(true).size(),
              1u);
    EXPECT_EQ(station->GetComponentsInChildren<TriggerCheckUnderRoof>(true).size(), 1u);
}

TEST_F(MapPartSetUpTest, AdPlacesGetBannersFromALiveServiceAndAreClearedWhenItBackfills) {
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::kBanner300x600,
                                           [] { return engine::GameObject::Create("banner_300_600"); });
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::kBanner300x250,
                                           [] { return engine::GameObject::Create("banner_300_250"); });
    auto* inWorld = engine::GameObject::Create("InWorldAdsManager")->AddComponent<InWorldAdsManager>();
    // The reference is taken before ownership moves to the manager. Moving the pointer leaves the
    // service where it is, so the test can go on driving it for as long as the manager holds it.
    auto scripted = std::make_unique<ScriptedInWorldAdService>();
    ScriptedInWorldAdService& service = *scripted;
    inWorld->service = std::move(scripted);
    inWorld->enableCascade = true;
    world.edificios = {Building("estacion_servicio_prueba", "estacion_prueba", 0)};
    // Built before Init has been called on the ads manager, which is the state without consent.
    Build();
    engine::Transform* ads = Part("estacion_servicio_prueba")->transform()->Find("contenedor/ads");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->childCount(), 0) << "before any consent: every place goes, the 16:9 one too";

    // Without this the second Build would return at once with the first world's count.
    worlds = 0;
    inWorld->Init(false);
    Build();
    // Looked up again after each build, because a build makes new parts and the earlier pointer
    // belongs to the previous world.
    ads = Part("estacion_servicio_prueba")->transform()->Find("contenedor/ads");
    ASSERT_NE(ads, nullptr);
    std::vector<std::string> names;
    for (engine::Transform* child : ads->children()) names.push_back(child->gameObject()->name());
    ASSERT_EQ(names.size(), 3u) << "the 16:9 place and two banners; the unsized place is gone";
    engine::Transform* wide = ads->Find("ads_16_9");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->gameObject()->activeSelf());
    EXPECT_EQ(ads->FindDeep("ads_300x600"), nullptr);
    EXPECT_EQ(ads->FindDeep("ads_otro"), nullptr);
    // The banner is matched by part of its name, so an ending added to the instance's name does
    // not matter. Exactly one tall banner must stand in for the one tall place.
    int tall = 0;
    for (engine::Transform* child : ads->children())
        if (child->gameObject()->name().find("banner_300_600") != std::string::npos) {
            ++tall;
            EXPECT_EQ(child->localScale(), Vector3(10, 10, 10));
        }
    EXPECT_EQ(tall, 1);

    // The service turns out to backfill only: from the next build the places stay empty.
    service.Ready();
    // Reported after Ready, this answer sets isBackFill. It is asserted before building again, so
    // that an empty folder below can be put down to backfilling.
    service.Content("backfill");
    ASSERT_TRUE(inWorld->isBackFill);
    worlds = 0;
    Build();
    ads = Part("estacion_servicio_prueba")->transform()->Find("contenedor/ads");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->childCount(), 0) << "backfilling: every place goes, the 16:9 one too";
}

TEST_F(MapPartSetUpTest, LitPartsGetTheirStreetLightUnlessAnotherControllerOwnsIt) {
    world.rutas = {Road("ruta_cruce", 0), Road("ruta_recta", 60)};
    world.edificios = {Building("taller_mecanico_ruta_1", "taller_mecanico_ruta", 100),
                       Building("taller_propio_1", "taller_propio", 200)};
    Build();
    struct Case {
        const char* part;
        bool lit;
        const char* trigger;
    };
    // The trigger's name depends on the template: a crossing uses its road surface, the workshop
    // its base. Unlit parts leave the loop early, so theirs stays empty.
    const Case cases[] = {{"ruta_cruce", true, "ruta_LOD0"},
                          {"ruta_recta", false, ""},
                          {"taller_mecanico_ruta_1", true, "base_LOD0"},
                          {"taller_propio_1", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        engine::GameObject* part = Part(c.part);
        ASSERT_NE(part, nullptr);
        auto* controller = part->GetComponent<RutaLightController>();
        // Counted over the whole part, so a controller on some deeper object is caught as well as
        // a second one on the root.
        EXPECT_EQ(part->GetComponentsInChildren<RutaLightController>(true).size(), c.lit ? 1u : 0u);
        if (!c.lit) continue;
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->visibleTrigger.get(), nullptr);
        EXPECT_EQ(controller->visibleTrigger->gameObject()->name(), c.trigger);
        EXPECT_NE(controller->spotlight.get(), nullptr);
        EXPECT_FALSE(controller->spotlight->enabled()) << "dark until the day cycle says otherwise";
        ASSERT_FALSE(controller->haloMeshes.empty());
        // Compared by pointer with the builder's own material, so a private copy per halo would
        // fail even in the right colour.
        for (const auto& halo : controller->haloMeshes)
            EXPECT_EQ(halo->sharedMaterial(), builder->lightHotMat) << "the halos glow in the hot colour";
    }
    ASSERT_NE(builder->lightHotMat, nullptr);
    ASSERT_NE(builder->lightColdMat, nullptr);
    EXPECT_EQ(builder->lightHotMat->GetColor("_EmissionColor"), builder->lightHotColor);
    EXPECT_EQ(builder->lightColdMat->GetColor("_EmissionColor"), builder->lightColdColor);
    // The groups follow from the records' layers: Road saves 12, which is A, and Building saves
    // 14, which is C.
    EXPECT_EQ(Part("ruta_cruce")->GetComponent<RutaLightController>()->layerMaskAssigned, "A");
    EXPECT_EQ(Part("taller_mecanico_ruta_1")->GetComponent<RutaLightController>()->layerMaskAssigned, "C");
}

TEST_F(MapPartSetUpTest, ATreeOverTheRoadGoesEvenWhenAColliderMarkerHangsAboveIt) {
    // A group of two single trees, one over the road at the origin and one in the field beside it.
    engine::AssetCatalog::RegisterTemplate("arboles_prueba", [] {
        engine::GameObject* go = MapPartTemplates::Build("arboles_pinos_1");
        go->SetName("arboles_prueba");
        auto* group = go->GetComponent<VelkorObjectGame>();
        // Hiding is what removes a tree over a road. Automatic placing is switched off so that the
        // two trees stay where the test puts them.
        group->autohide = true;
        group->autoplace = false;
        engine::Transform* container = go->transform()->Find("contenedor");
        // The group's record sets no position of its own, so this tree shares the origin with the
        // road, while the other stands 45 away along z, beside it.
        engine::GameObject::Create("arbol_ruta", container)->transform()->SetLocalPosition(Vector3(0, 0, 0));
        engine::GameObject::Create("arbol_campo", container)
            ->transform()
            ->SetLocalPosition(Vector3(0, 0, 45));
        return go;
    });
    // A marker volume over the road: the first thing the ray meets, and passed over.
    engine::GameObject* marker = engine::GameObject::Create("collider");
    // At height 20 and 200 wide, the volume reaches 100 to each side and so hangs over both trees,
    // the one at 45 included. Stopping at it would hide the road below from the ray.
    marker->transform()->SetPosition(Vector3(0, 20, 0));
    marker->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200, 1, 200));
    world.rutas = {Road("ruta_recta", 0)};
    SaveArbol trees;
    trees.id = "arboles_1";
    trees.gamePrefab = "arboles_prueba";
    world.arboles = {trees};
    Build();
    engine::GameObject* group = Part("arboles_prueba");
    ASSERT_NE(group, nullptr);
    // The two checks belong together: the first alone would pass if the whole group had been
    // cleared, the second alone if nothing had been.
    EXPECT_EQ(group->transform()->Find("contenedor/arbol_ruta"), nullptr) << "standing on the road";
    EXPECT_NE(group->transform()->Find("contenedor/arbol_campo"), nullptr) << "in the field";
}

}  // namespace
