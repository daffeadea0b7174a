/*
 * Turns a JSON map into the playable world. CreateEscenarioFromJson reads the text into
 * `escenario`, then runs one Category of records after another through Phase, which copies or
 * builds a part, names it, places it and hands it to its SetUp method. The order matters: region
 * names come before signs, ground and roads before the trees that are dropped onto them, and
 * waypoints are gathered along the way for the road graph at the end. On large maps, ground tiles
 * may be left as light holders that BuildDeferredGround replaces later, and until then
 * DeferredGroundHeight answers for their surface. A map that cannot be used ends in Fail, and the
 * routine stops there.
 */
#include "game/world/GameMapManager.h"
#include "game/world/TallerActivator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "engine/assets/AssetLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/truck/TruckLayers.h"
#include "game/world/GroundHeights.h"
#include "game/world/AStarNode.h"
#include "game/world/GroundChecker.h"
#include "game/world/GroundMaterials.h"
#include "game/world/InWorldAdsManager.h"
#include "game/world/LevelManager.h"
#include "game/world/LevelTexts.h"
#include "game/world/MapContentsCheck.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartPieces.h"
#include "game/world/MapPartStatus.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/SignText.h"
#include "game/world/StreetLightSetUp.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/VelkorPainter.h"
#include "game/world/Visible.h"
#include "game/world/WaypointGame.h"
#include "game/world/WorldPalette.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;

// Null before the settings exist. Callers then fall back to full detail: flower beds stay and the
// amount of trees is 3.
const GraphicSettings* Graphics() {
    const Settings* settings = Settings::Existing();
    return settings ? &settings->graphics : nullptr;
}

// The match is case sensitive and may sit anywhere in the name, so short pieces such as "2" match
// a digit in the middle too.
bool Contains(const std::string& name, const char* piece) {
    return name.find(piece) != std::string::npos;
}

// The surface a collider gets by its object's name: the first rule that matches.
std::shared_ptr<engine::PhysicMaterial> SurfaceFor(const std::string& name) {
    // The order of the tests decides for names that match more than one. "banquina_ruta" contains
    // both "ruta" and "banquina" and becomes asphalt, because this test runs first.
    if (Contains(name, "ruta") || Contains(name, "ciudad") || Contains(name, "manzana") ||
        Contains(name, "playon_asfalto"))
        return WorldPalette::Physic("Asfalto");
    if (Contains(name, "banquina")) return WorldPalette::Physic("Banquina");
    if (Contains(name, "terreno") || Contains(name, "terrain")) return WorldPalette::Physic("Tierra");
    if (Contains(name, "camino") || Contains(name, "playon_tierra"))
        return WorldPalette::Physic("CaminoTierra");
    // No rule matched: AssignSurface then leaves the collider with the material it already has.
    return nullptr;
}

void AssignSurface(Transform& transform) {
    auto material = SurfaceFor(transform.gameObject()->name());
    if (!material) return;
    if (auto* collider = transform.GetComponent<engine::Collider>()) collider->SetSharedMaterial(material);
}

// Looks at direct children only, not at deeper levels. A null container is accepted because
// SetUpBuilding passes the result of a Find without checking it.
void AutoAssignPhysicMaterialToChilds(Transform* container) {
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) AssignSurface(*container->GetChild(i));
}

// A vector as the log writes it: "(x, y, z)" with two decimals.
std::string Text(const engine::Vector3& v) {
    char buffer[96];
    // snprintf cuts a text that is too long instead of writing past the buffer, so extreme
    // coordinates give a shortened log line.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

// Hands the part to the system that shows and hides parts, with its largest dimension as the size.
// A part without a VelkorObjectGame is registered with size 0.
void Streaming(GameObject& go, MapPartType type) {
    auto* part = go.GetComponent<VelkorObjectGame>();
    go.AddComponent<MapPartStatus>()->Init(type, part ? part->maxDimension : 0);
}

}  // namespace

// One category of parts: its records are set up by `setUp` in list order.
struct GameMapManager::Category {
    // `key` picks the template and `name` is what the finished object is called. They can differ:
    // a city with id "ciudad_a" uses that as its key but is named "ciudad_a(Clone)". The index
    // passed to these functions runs from 0 to count() - 1.
    const char* what;
    std::function<int()> count;
    std::function<std::string(int)> key;
    std::function<std::string(int)> name;
    std::function<void(int, GameObject&)> place;
    // Returning false means the part lacks pieces it needs; Phase then destroys it and counts it
    // as skipped.
    std::function<bool(int, GameObject&)> setUp;
    // Keeps a record to build once in range; false builds it now.
    std::function<bool(int)> defer = nullptr;
    // Builds the part itself instead of copying its template; null (or none built) copies it.
    std::function<GameObject*(int)> build = nullptr;
};

// Template handles are kept across map rebuilds and released here, while the handles of added
// objects are also released at the start of each new map.
void GameMapManager::OnDestroy() {
    for (const auto& handle : handles) engine::AssetLoader::Release(handle);
    handles.clear();
    ReleaseObjects();
}

// The two lamp materials are copies of the base, so tinting them leaves the base material's own
// colour alone. With no base assigned, the palette's glow surface is copied instead.
void GameMapManager::LampMaterials() {
    const std::shared_ptr<engine::Material> base =
        lightBaseMat ? lightBaseMat : WorldPalette::Material(WorldSurface::Glow);
    auto tinted = [&](const engine::Color& color, const char* name) {
        auto material = std::make_shared<engine::Material>(*base);
        material->SetName(name);
        material->SetColor("_EmissionColor", color);
        return material;
    };
    lightColdMat = tinted(lightColdColor, "LampCold");
    lightHotMat = tinted(lightHotColor, "LampHot");
}

// Releases what InstantiateByAddress handed out. The list is emptied as well, so a second call,
// for example from OnDestroy after a rebuild, does not release a handle twice.
void GameMapManager::ReleaseObjects() {
    for (const auto& handle : objectHandles)
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    objectHandles.clear();
}

// Records and announces the failure but does not stop the build: the calling routine has to
// co_return right after it.
void GameMapManager::Fail(const std::string& why) {
    failed_ = true;
    engine::Log::Error("[GameMapManager] " + why);
    onBuildFailed.Invoke(why);
}

// Waits for the end of the frame so that the new bar value and text can be drawn before the next
// phase, which runs without pausing, holds up the main thread. Without a fader the log and the
// event still report the step.
engine::Routine GameMapManager::Progress(float value, const char* textId, const char* english) {
    const std::string text = LevelText(textId, english);
    if (FadeInOutManager* fader = FadeInOutManager::Existing()) {
        fader->SetProgressbar(value);
        fader->SetText(text);
    }
    engine::Log::Info("[GameMapManager] " + text);
    onProgress.Invoke(value);
    co_await engine::WaitForEndOfFrame();
}

// Copies a template, loading it the first time its key is asked for. A failed load is cached as
// null too: 50 records with the same unknown key cause one lookup but add 50 to missingTemplates,
// since that count is compared with the number of records tried.
engine::GameObject* GameMapManager::Instantiate(std::map<std::string, const engine::TemplateAsset*>& cache,
                                                const std::string& key, const std::string& what) {
    auto found = cache.find(key);
    if (found == cache.end()) {
        const engine::TemplateAsset* asset = nullptr;
        if (engine::AssetLoader::KeyExists(key)) {
            auto handle = engine::AssetLoader::LoadAssetAsync<engine::TemplateAsset>(key);
            // Blocks until the asset is loaded. The handle of a good template is stored to keep
            // the asset alive for later copies; a failed one is released at once.
            asset = handle.WaitForCompletion();
            if (asset)
                handles.push_back(handle);
            else
                engine::AssetLoader::Release(handle);
        }
        found = cache.emplace(key, asset).first;
    }
    if (!found->second) {
        ++missingTemplates;
        engine::Log::Warning("[GameMapManager] Sin plantilla \"" + key + "\" para " + what + "; se omite.");
        return nullptr;
    }
    return found->second->Instantiate();
}

VelkorPainter& GameMapManager::Painter() {
    // The level's painter, or one of the world's own where the scene has none.
    if (VelkorPainter* painter = VelkorPainter::Existing()) return *painter;
    return *gameObject()->AddComponent<VelkorPainter>();
}

// Gives the map layer to the part and to the ad spots below it. Spots created after this call do
// not get it.
void GameMapManager::Layers(GameObject& go, int layer) {
    if (auto* part = go.GetComponent<VelkorObjectGame>()) part->SetLayer(layer);
    for (AdSP* spot : go.GetComponentsInChildren<AdSP>(false)) spot->mapPartLayer = layer;
}

void GameMapManager::FlowerBeds(GameObject& go) {
    Transform* beds = go.transform()->Find("contenedor/models/LOD0/flores_LOD0");
    if (!beds) return;
    const GraphicSettings* graphics = Graphics();
    // With grass switched off the beds are destroyed, not hidden. Without settings they stay.
    if (graphics && !graphics->grass) {
        engine::Object::DestroyImmediate(beds->gameObject());
        return;
    }
    // The values go to the renderers through a property block, so the material they share with
    // other objects is not changed.
    grassBlock_.SetFloat("_Alpha", grassAlpha);
    grassBlock_.SetFloat("_AmbientMultiplier", grassAmbientMul);
    for (engine::Renderer* renderer : beds->GetComponentsInChildren<engine::Renderer>(false))
        renderer->SetPropertyBlock(grassBlock_);
}

// Applies a record's saved texture choices. Each saved id is looked up among the part's paintable
// pieces, and ids that are not found are skipped, with a warning if the caller asks for one.
template <class Paint>
void GameMapManager::PaintIndices(GameObject& go, const std::vector<SavePintable>& pintables,
                                  const std::string& recordId, bool warnMissing, Paint paint) {
    auto* part = go.GetComponent<VelkorObjectGame>();
    for (const SavePintable& pintable : pintables) {
        PartePintable* parte = part ? part->GetPartePintable(pintable.id) : nullptr;
        if (!parte) {
            if (warnMissing)
                engine::Log::Warning("[GameMapManager] No se encontro la parte " + pintable.id +
                                     " en el modulo " + recordId +
                                     ". Puede deberse a una diferente version.");
            continue;
        }
        // The index is stored before `paint` runs because the callbacks read it back from the
        // piece. SetUpLogistics passes an empty callback, so there the stored index is the whole
        // effect.
        parte->textureIndex = int16_t(pintable.uvIndexPos);
        paint(*parte);
    }
}

// Builds the records of one category in a single go, without giving up the frame in between. Each
// record tried ends up either in builtParts or in skippedRecords, and a record that is kept for
// later counts as built.
engine::Routine GameMapManager::Phase(Category& category) {
    // The cache lives as long as this phase. Parts built after loading use laterTemplates_
    // instead.
    std::map<std::string, const engine::TemplateAsset*> cache;
    // Must stay in scope for the whole loop, so that the parts built here share their meshes
    // through `meshes_`. BuildDeferredGround opens the same kind of scope for the late tiles.
    const SharedPartMeshes::Use sharing(&meshes_);
    const int n = category.count();
    for (int i = 0; i < n; ++i) {
        ++triedRecords;
        if (category.defer && category.defer(i)) {
            ++builtParts;
            continue;
        }
        // A part built by hand comes first; a null result, such as ShapedGround gives for a tile
        // without heights, falls back to the template.
        GameObject* go = category.build ? category.build(i) : nullptr;
        if (!go) go = Instantiate(cache, category.key(i), category.what);
        if (!go) {
            ++skippedRecords;
            continue;
        }
        // The name has to be set before setUp: AddNamedObjects picks a city's or road's extras by
        // it, and SetUpBuilding recognises gas stations and workshops by it.
        go->SetName(category.name(i));
        category.place(i, *go);
        // Checking "contenedor" here lets the set-up methods use it without a test of their own;
        // AddNamedObjects and SetUpTrees dereference it directly.
        if (!go->transform()->Find("contenedor") || !category.setUp(i, *go)) {
            engine::Log::Warning("[GameMapManager] " + std::string(category.what) + " \"" + go->name() +
                                 "\" sin las piezas que necesita; se omite.");
            // Destroyed at once, so the rejected part is gone before the next record is set up and
            // its colliders cannot be met by later ray casts.
            engine::Object::DestroyImmediate(go);
            ++skippedRecords;
            continue;
        }
        ++builtParts;
    }
    co_return;
}

// The objects added under "contenedor" by the instance's name, in order.
struct NamedObjects {
    // The objects are held as pointers to members, not as addresses. One static table can
    // therefore serve any manager, and the address is read from the instance when the object is
    // added.
    MapPartType type;
    const char* name;
    std::vector<std::string GameMapManager::*> objects;
};

const std::vector<NamedObjects>& NamedObjectsTable() {
    using G = GameMapManager;
    using T = MapPartType;
    // Names are compared whole, so "ruta_salida" does not pick up the row of "ruta_salida_T". City
    // rows end in "(Clone)" because that is how the city category names its objects; buildings are
    // looked up by their template's name instead.
    static const std::vector<NamedObjects> table = {
        {T::City, "ciudad_a(Clone)", {&G::ciudadAController}},
        {T::City, "ciudad_b(Clone)", {&G::ciudadBController}},
        {T::City, "ciudad_c(Clone)", {&G::ciudadCController}},
        // The downtown and adobe quarters' crossing is a city junction like the others'.
        {T::City, "ciudad_d(Clone)", {&G::ciudadAController}},
        {T::City, "ciudad_e(Clone)", {&G::ciudadBController}},
        {T::Road, "autopista_peaje", {&G::peajeController, &G::autopistaPeajeNoRain}},
        {T::Road, "autopista_abierta_rotonda_3_salidas", {&G::autopistaAbiertaRotondaTresSalidasController}},
        {T::Road,
         "autopista_abierta_rotonda_4_salidas",
         {&G::autopistaAbiertaRotondaCuatroSalidasController}},
        {T::Road,
         "autopista_puente_ruta",
         {&G::autopistaPuenteRutaController, &G::autopistaPuenteRutaNoRain}},
        {T::Road, "ruta_puente_autopista", {&G::rutaPuenteAutopistaController, &G::puenteAutopistaNoRain}},
        {T::Road, "ruta_salida_T", {&G::rutaSalidaTController}},
        {T::Road, "ruta_cruce_acceso_autopista_altura", {&G::rutaCruceAccesoAutopistaAlturaController}},
        {T::Road,
         "ruta_cruce_acceso_autopista_altura_invertido",
         {&G::rutaCruceAccesoAutopistaAlturaInvertidoController}},
        {T::Road, "ruta_cruceX3", {&G::rutaCruceX3Controller}},
        {T::Road, "ruta_cruce_acceso_autopista_alturaX4", {&G::rutaCruceAccesoAutopistaAlturaX4Controller}},
        {T::Road, "ruta_cruce", {&G::rutaCruceController}},
        {T::Road, "ruta_recta_tunel", {&G::rutaRectaTunelNoRain}},
        {T::Road, "ruta_recta_tunel_medio", {&G::rutaRectaTunelMedioNoRain}},
        {T::Road, "ruta_curva_tunel_450_R", {&G::rutaCurvaTunel450RNoRain}},
        {T::Road, "ruta_curva_tunel_450_L", {&G::rutaCurvaTunel450LNoRain}},
        {T::Road, "ruta_salida", {&G::rutaSalidaController}},
        {T::Road, "ruta_salida_doble", {&G::rutaSalidaDobleController}},
        {T::Edificio, "taller_mecanico_ruta", {&G::tallerMecanicoRutaNoRain}},
        {T::Edificio, "taller_mecanico_ciudad", {&G::tallerMecanicoCiudadNoRain}},
        {T::Edificio, "estacion_servicio_grande", {&G::estacionServicioGrandeNoRain}},
        {T::Edificio, "estacion_servicio_grande_entera", {&G::estacionServicioGrandeEnteraNoRain}},
        {T::Edificio, "estacion_servicio_chica", {&G::estacionServicioChicaNoRain}},
        // The player's home is one building of our maps, not one of several numbered slots.
        {T::Edificio, "casa_jugador", {&G::homeSlot1NoRain}},
    };
    return table;
}

// Loads and places one extra object under `parent`, waiting until it is there. Returns null when
// the address is unknown or the object cannot be made. Such a loss is not added to
// missingTemplates, so it does not count towards refusing the map.
engine::GameObject* GameMapManager::InstantiateByAddress(const std::string& address, Transform& parent) {
    if (!engine::AssetLoader::KeyExists(address)) {
        engine::Log::Warning("[GameMapManager] Sin objeto \"" + address + "\" para " + parent.root()->name() +
                             ".");
        return nullptr;
    }
    auto handle = engine::AssetLoader::InstantiateAsync(address, &parent, false);
    GameObject* go = handle.WaitForCompletion();
    if (!go) {
        engine::AssetLoader::Release(handle);
        return nullptr;
    }
    // The handle is kept for as long as the object belongs to this map; ReleaseObjects gives it
    // back.
    objectHandles.push_back(handle);
    return go;
}

void GameMapManager::AddNamedObjects(GameObject& go, MapPartType type, const std::string& name) {
    Transform* container = go.transform()->Find("contenedor");
    for (const NamedObjects& row : NamedObjectsTable()) {
        if (row.type != type || name != row.name) continue;
        for (std::string GameMapManager::*field : row.objects)
            if (GameObject* added = InstantiateByAddress(this->*field, *container)) {
                // Puts the object exactly on its container, whatever offset or rotation its own
                // asset carries.
                added->transform()->SetLocalPosition(engine::Vector3::zero());
                added->transform()->SetLocalEulerAngles(engine::Vector3::zero());
            }
        return;
    }
}

// Opens the light set-up of one part and remembers its trigger in rendererTrigger until LightsEnd.
// The two calls form a pair for the same part: a second LightsBegin in between would replace the
// trigger. False means the part cannot be used.
bool GameMapManager::LightsBegin(GameObject& go, const char* lodGroup, const char* rendererName,
                                 bool overridden) {
    Visible* trigger = nullptr;
    const bool ok = StreetLightSetUp::Begin(go, lodGroup, rendererName, overridden, trigger);
    rendererTrigger = trigger;
    return ok;
}

void GameMapManager::LightsEnd(GameObject& go, int layer) {
    StreetLightSetUp::End(go, layer, rendererTrigger.get());
    // Cleared so that the next part does not start with the trigger of this one.
    rendererTrigger = nullptr;
}

// Shows the part's map picture to the navigator: switched on, moved to the GPS road layer and
// lowered by 4 m. The shift is relative, so a picture at height 10 ends at 6, and a second call
// would take it to 2. Call it once per part.
void GameMapManager::GpsRoadPicture(GameObject& go) {
    Transform* mapa = go.transform()->Find("contenedor/mapa");
    if (!mapa) return;
    mapa->gameObject()->SetActive(true);
    mapa->SetPosition(mapa->position() - engine::Vector3(0, 4, 0));
    mapa->gameObject()->SetLayer(TruckLayers::Layer(TruckLayers::kGpsRoad));
}

// Initialises the part's road nodes. `required` decides what a missing "gps" child means: a city
// is rejected, while buildings and yards may go without. SetUpRoad checks for the child itself
// beforehand and so ignores the result.
bool GameMapManager::RoadNodes(GameObject& go, bool required) {
    Transform* gps = go.transform()->Find("contenedor/gps");
    if (!gps) return !required;
    for (AStarNode* node : gps->GetComponentsInChildren<AStarNode>(false)) node->Init();
    return true;
}

void GameMapManager::ServiceZones(GameObject& go) {
    Transform* zones = go.transform()->Find("contenedor/zonas_interactivas");
    if (!zones) return;
    // A copy of the child list, because the loop below hangs new children under `zones` while it
    // runs.
    const std::vector<Transform*> placeholders = zones->children();
    std::set<const GameObject*> placed;
    for (Transform* placeholder : placeholders) {
        const std::string& name = placeholder->gameObject()->name();
        const std::string* address = name == "zona_aire"     ? &interactableInflador
                                     : name == "zona_nafta"  ? &interactableSurtidor
                                     : name == "zona_taller" ? &interactableTaller
                                     : name == "zona_balanza" ? &interactableBalanza
                                                             : nullptr;
        if (!address) continue;
        // The zone is created under its placeholder to take over its place, then moved up to
        // `zones` with its world pose kept. Without that move it would be destroyed together with
        // the placeholder.
        if (GameObject* zone = InstantiateByAddress(*address, *placeholder)) {
            zone->SetName(name);
            // The workshop's zone also tells the log when a rig drives in and out.
            if (address == &interactableTaller) zone->AddComponent<TallerActivator>();
            zone->transform()->SetParent(zones, true);
            placed.insert(zone);
        }
    }
    // Only the zones stay: the placeholders and anything else go.
    const std::vector<Transform*> now = zones->children();
    // Zones are told apart by pointer, since a zone carries the same name as the placeholder it
    // replaces.
    for (Transform* child : now)
        if (!placed.contains(child->gameObject())) engine::Object::DestroyImmediate(child->gameObject());
}

// Swaps ad placeholders for banner boards. While the service is live, a placeholder named "16_9"
// is switched on and stays; the others are removed whether or not a board could be made. When it
// is not live, they are all removed.
void GameMapManager::AddAdsOnObject(GameObject& part) {
    Transform* ads = part.transform()->Find("contenedor/ads");
    if (!ads) return;
    // Before the service starts, and once it was shut down as a backfiller, places stay empty.
    const bool live = InWorldAdsManager::ServesBanners();
    const std::vector<Transform*> placeholders = ads->children();
    for (Transform* placeholder : placeholders) {
        const std::string& name = placeholder->gameObject()->name();
        if (live) {
            placeholder->gameObject()->SetActive(true);
            if (Contains(name, "16_9")) continue;
            const InWorldAdsManager* service = InWorldAdsManager::Existing();
            const std::string* banner = Contains(name, "300x250")   ? &service->ad_banner_300_250
                                        : Contains(name, "300x600") ? &service->ad_banner_300_600
                                                                    : nullptr;
            if (banner && !banner->empty())
                if (GameObject* board = InstantiateByAddress(*banner, *placeholder)) {
                    // Size and rotation are set while the board still hangs under the placeholder,
                    // so they are relative to it. The move to `ads` afterwards keeps the resulting
                    // world pose and saves the board from the placeholder's removal.
                    board->transform()->SetLocalScale(engine::Vector3(10, 10, 10));
                    board->transform()->SetLocalEulerAngles(engine::Vector3(90, 180, 0));
                    board->transform()->SetParent(ads, true);
                }
        }
        engine::Object::DestroyImmediate(placeholder->gameObject());
    }
}

bool GameMapManager::SetUpCity(GameObject& go, const SaveCiudad& record) {
    Transform* modelo = go.transform()->Find("contenedor/models/modelo/LOD0");
    Transform* blocks = go.transform()->Find("contenedor/models/manzanas");
    if (!modelo || !blocks) return false;
    // Watched later by CheckPlayerDistanceToCities. The entry is a Ref that is tested there before
    // use, because the city may be gone by then.
    ciudadesTransforms.emplace_back(go.transform());
    AddNamedObjects(go, MapPartType::City, go.name());
    if (!LightsBegin(go, "modelo", "ciudad_LOD0")) return false;
    GpsRoadPicture(go);
    for (WaypointGame* node : go.GetComponentsInChildren<WaypointGame>(true)) waypoints.emplace_back(node);
    // Saved blocks find their place in the city by object name. A wall is made only when both its
    // type and its name are given.
    for (const SaveManzana& block : record.manzanas)
        for (ManzanaGame* manzana : go.GetComponentsInChildren<ManzanaGame>(false)) {
            if (manzana->gameObject()->name() != block.id) continue;
            manzana->CreateManzana(block.layout);
            if (!block.muroType.empty() && !block.muro.empty())
                manzana->CreateMuro(block.muroType, block.muro);
        }
    LightsEnd(go, record.layer);
    Layers(go, record.layer);
    if (!RoadNodes(go, true)) return false;
    AutoAssignPhysicMaterialToChilds(modelo);
    // The blocks need a deeper walk than the city's base model: surfaces are assigned to pieces at
    // any depth below each LOD0. It runs after CreateManzana so that the pieces made for the saved
    // layout are reached too.
    for (engine::LODGroup* group : blocks->GetComponentsInChildren<engine::LODGroup>(false))
        if (Transform* lod0 = group->transform()->Find("LOD0"))
            for (Transform* piece : lod0->GetComponentsInChildren<Transform>(false)) AssignSurface(*piece);
    Streaming(go, MapPartType::City);
    return true;
}

bool GameMapManager::SetUpRoad(GameObject& go, const SaveRuta& record) {
    Transform* lod0 = go.transform()->Find("contenedor/models/LOD0");
    if (!go.transform()->Find("contenedor/gps") || !lod0) return false;
    // A zero scale stands for "not given", because applying it would shrink the road to nothing;
    // the template's own scale then stays.
    if (record.scale != engine::Vector3::zero()) go.transform()->SetLocalScale(record.scale);
    AddNamedObjects(go, MapPartType::Road, go.name());
    if (!LightsBegin(go, "models", "ruta_LOD0")) return false;
    LightsEnd(go, record.layer);
    Layers(go, record.layer);
    GpsRoadPicture(go);
    FlowerBeds(go);
    for (WaypointGame* node : go.GetComponentsInChildren<WaypointGame>(true)) waypoints.emplace_back(node);
    RoadNodes(go, true);
    GroundMaterials::AlignToMap(*transform(), go);
    VelkorPainter& painter = Painter();
    // Roads pass false, so a saved piece that the model lacks is dropped without a warning. Only
    // the ids "terreno" and "banquina" are repainted; for other pieces just the index is stored.
    PaintIndices(go, record.pintables, record.id, false, [&](PartePintable& parte) {
        if (parte.id == "terreno") painter.CambiarTerreno(parte, parte.textureIndex);
        if (parte.id == "banquina") painter.CambiarBanquina(parte, parte.textureIndex);
    });
    AutoAssignPhysicMaterialToChilds(lod0);
    Streaming(go, MapPartType::Road);
    return true;
}

// Sets up a building, which is named by its record id and not by its template. A missing
// EdificioGame is tolerated: the part is still built but is not listed as a gas station or
// workshop.
bool GameMapManager::SetUpBuilding(GameObject& go, const SaveEdificio& record) {
    auto* building = go.GetComponent<EdificioGame>();
    // Our maps number their buildings ("estacion_servicio_chica_2"): the objects a building gets go by
    // its template.
    AddNamedObjects(go, MapPartType::Edificio, record.gamePrefab);
    if (!LightsBegin(go, "models", "base_LOD0", building && building->overrideRutaLightsControl))
        return false;
    LightsEnd(go, record.layer);
    Layers(go, record.layer);
    GroundMaterials::AlignToMap(*transform(), go);
    VelkorPainter& painter = Painter();
    PaintIndices(go, record.pintables, record.id, true,
                 [&](PartePintable& parte) { painter.CambiarTerreno(parte, parte.textureIndex); });
    FlowerBeds(go);
    GpsRoadPicture(go);
    RoadNodes(go, false);
    for (WaypointGame* node : go.GetComponentsInChildren<WaypointGame>(true)) waypoints.emplace_back(node);
    // Matching part of the name catches numbered buildings: "estacion_servicio_chica_2" still
    // contains "estacion_servicio".
    if (building && Contains(go.name(), "estacion_servicio")) gasStations.emplace_back(building);
    if (building && Contains(go.name(), "taller")) talleres.emplace_back(building);
    AutoAssignPhysicMaterialToChilds(go.transform()->Find("contenedor/models/LOD0"));
    ServiceZones(go);
    Streaming(go, MapPartType::Edificio);
    AddAdsOnObject(go);
    return true;
}

bool GameMapManager::SetUpLogistics(GameObject& go, const SaveLogistica& record) {
    Transform* lod0 = go.transform()->Find("contenedor/models/LOD0");
    if (!lod0) return false;
    // A wall the catalogue does not know (or none named) loads nothing.
    if (auto* yard = go.GetComponent<LogisticaGame>()) yard->LoadMuro(record.muroType, record.muro);
    if (!LightsBegin(go, "models", "base_LOD0")) return false;
    LightsEnd(go, record.layer);
    Layers(go, record.layer);
    PaintIndices(go, record.pintables, record.id, true, [](PartePintable&) {});
    GpsRoadPicture(go);
    for (WaypointGame* node : go.GetComponentsInChildren<WaypointGame>(true)) waypoints.emplace_back(node);
    RoadNodes(go, false);
    AutoAssignPhysicMaterialToChilds(lod0);
    Streaming(go, MapPartType::Logistic);
    return true;
}

// Also called by BuildDeferredGround long after loading, when `escenario` has been emptied. It
// must therefore work from `record` and the part alone.
bool GameMapManager::SetUpTerrain(GameObject& go, const SaveTerreno& record) {
    Transform* lod0 = go.transform()->Find("contenedor/models/LOD0");
    if (!lod0) return false;
    Layers(go, record.layer);
    GroundMaterials::AlignToMap(*transform(), go);
    VelkorPainter& painter = Painter();
    PaintIndices(go, record.pintables, record.id, true,
                 [&](PartePintable& parte) { painter.CambiarTerreno(parte, parte.textureIndex); });
    AutoAssignPhysicMaterialToChilds(lod0);
    Streaming(go, MapPartType::Terrains);
    return true;
}

namespace {
constexpr float kTileSquare = 240.0f;  // m, the squares the kept ground tiles are found by

// Packs the square's x index into the upper 32 bits and its z index into the lower. For x = 500, z
// = -10 the indices are 2 and -1: floor rounds down, where a plain cast would give 0 for z. The
// step through uint32_t keeps a negative z from spreading its sign bits into the x half.
int64_t SquareOf(float x, float z) {
    return (int64_t(std::floor(x / kTileSquare)) << 32) ^ int64_t(uint32_t(int32_t(std::floor(z / kTileSquare))));
}
}  // namespace

// Leaves an empty holder in place of a ground tile and builds the tile once it is in range. False
// sends the record down the normal path; that covers small maps, parts that are not ground tiles,
// and unknown keys, which Phase can then report.
bool GameMapManager::DeferGround(const SaveTerreno& record, const std::function<void(GameObject&)>& place) {
    // With deferral off the shape stays null, so the one test below covers that case as well.
    const MapPartShape* shape = deferGround_ ? MapPartCatalog::Find(record.gamePrefab) : nullptr;
    if (!shape || !MapPartTemplates::IsGroundTile(record.gamePrefab) ||
        !engine::AssetLoader::KeyExists(record.gamePrefab))
        return false;
    GameObject& holder = *GameObject::Create(record.id);
    place(holder);
    auto* status = holder.AddComponent<MapPartStatus>();
    // The size is that of the finished tile, rounded up to whole metres: sides of 119.2 and 80
    // give 120. The empty holder has no size of its own to measure.
    status->Init(MapPartType::Terrains, int(std::ceil(std::max(shape->sizeX, shape->sizeZ))));
    status->isActive = false;
    engine::Ref<GameMapManager> self = this;
    engine::Ref<GameObject> kept = &holder;
    // The record is captured by value because `escenario` is reset when loading ends, while this
    // may run much later. The two Refs are tested first, in case the map or the holder is gone by
    // then.
    status->buildWhenInRange = [self, kept, record] {
        if (self && kept) self->BuildDeferredGround(record, *kept);
    };
    // Read after `place` has attached the holder to the map, so this is a position in map space,
    // the same space in which DeferredGroundHeight looks up squares.
    const engine::Vector3 at = holder.transform()->localPosition();
    std::shared_ptr<const GroundHeights> heights;
    if (!record.heights.empty()) {
        heights = std::make_shared<const GroundHeights>(record.heights, shape->sizeX);
        // Heights that do not fit the tile are dropped here, so the height reported is that of the
        // plain tile. This matches ShapedGround, whose null result makes the tile come from its
        // plain template.
        if (!heights->Valid() || heights->corners() != GroundHeights::CornersPerSide(shape->sizeZ)) heights = nullptr;
    }
    deferredTiles_[SquareOf(at.x, at.z)].push_back({holder.transform(), record.gamePrefab, shape->sizeX / 2, heights});
    return true;
}

// Builds a tile with its saved heights. Null tells the caller to use the flat template, either
// because the record has no heights or because they do not fit; only the second case is logged.
GameObject* GameMapManager::ShapedGround(const SaveTerreno& record) {
    if (record.heights.empty() || !MapPartTemplates::IsGroundTile(record.gamePrefab)) return nullptr;
    const MapPartShape* shape = MapPartCatalog::Find(record.gamePrefab);
    GameObject* go = MapPartTemplates::BuildGround(record.gamePrefab, GroundHeights(record.heights, shape->sizeX));
    if (!go)
        engine::Log::Warning("[GameMapManager] terreno \"" + record.id +
                             "\" con alturas que no encajan en su casilla; se construye llano.");
    return go;
}

// Replaces a holder by its real tile. The pose is taken from the holder in local coordinates, as
// both hang directly under the map. If the tile cannot be made or set up the holder still goes, so
// the attempt is not repeated.
void GameMapManager::BuildDeferredGround(const SaveTerreno& record, GameObject& holder) {
    const SharedPartMeshes::Use sharing(&meshes_);
    GameObject* go = ShapedGround(record);
    if (!go) go = Instantiate(laterTemplates_, record.gamePrefab, "terreno");
    if (go) {
        go->SetName(record.id);
        Transform* own = go->transform();
        own->SetParent(transform(), false);
        own->SetLocalPosition(holder.transform()->localPosition());
        own->SetLocalRotation(holder.transform()->localRotation());
        if (!own->Find("contenedor") || !SetUpTerrain(*go, record)) {
            engine::Log::Warning("[GameMapManager] terreno \"" + record.id + "\" sin las piezas que necesita; se omite.");
            engine::Object::DestroyImmediate(go);
        }
    }
    // The holder may be in the middle of its own measure: it goes at the end of the frame.
    engine::Object::Destroy(&holder);
}

// Builds what is still waiting, without regard to distance. The list is collected first because
// building adds and removes children of the map, and each Ref is tested again since an earlier
// build may have removed its object.
void GameMapManager::BuildKeptParts() {
    std::vector<engine::Ref<MapPartStatus>> kept;
    for (MapPartStatus* status : GetComponentsInChildren<MapPartStatus>(true))
        if (status->buildWhenInRange) kept.emplace_back(status);
    for (const auto& status : kept)
        if (status) status->ForceActivate();
}

// The height of the ground at a point where the tile has not been built yet and so has no collider
// to hit. Returns nothing when no kept tile lies there.
std::optional<float> GameMapManager::DeferredGroundHeight(const engine::Vector3& at) const {
    if (deferredTiles_.empty()) return std::nullopt;
    const engine::Vector3 local = transform()->InverseTransformPoint(at);
    // Tiles are filed by their centre, so one covering the point may be filed in a neighbouring
    // square. A tile centred at x = 230 with a half side of 120 sits in square 0 but reaches 350;
    // a point at x = 300 lies in square 1 and finds it through dx = -1.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            auto found = deferredTiles_.find(SquareOf(local.x + float(dx) * kTileSquare, local.z + float(dz) * kTileSquare));
            if (found == deferredTiles_.end()) continue;
            for (const DeferredTile& tile : found->second) {
                // The holder disappears once its tile is built; from then on the real collider
                // answers instead.
                if (!tile.holder) continue;
                // The test runs in the tile's own space, so rotated tiles work too. The height
                // found there is turned back into world space before it is returned.
                const engine::Vector3 p = tile.holder->InverseTransformPoint(at);
                if (std::fabs(p.x) > tile.half || std::fabs(p.z) > tile.half) continue;
                const float h = tile.heights ? tile.heights->At(p.x, p.z)
                                             : MapPartTemplates::GroundHeight(tile.key, p.x, p.z);
                return tile.holder->TransformPoint(engine::Vector3(p.x, h, p.z)).y;
            }
        }
    return std::nullopt;
}

bool GameMapManager::SetUpSign(GameObject& go, const SaveCartel& record) {
    // The sign's models stand on whatever ground the map puts under them, once the world exists.
    if (Transform* models = go.transform()->Find("contenedor/models")) {
        if (auto* marker = models->GetComponent<AutoPlaceGame>()) engine::Object::DestroyImmediate(marker);
        if (!models->GetComponent<GroundChecker>()) models->gameObject()->AddComponent<GroundChecker>();
        models->gameObject()->AddComponent<AutoPlace>();
    }
    if (!LightsBegin(go, "models", "base_LOD0")) return false;
    LightsEnd(go, record.layer);
    Layers(go, record.layer);
    // Plates go onto the holders whose object name equals the saved id; an id without a holder has
    // no effect.
    for (const SavePlacaCartel& plate : record.placas)
        for (PlacasCartelGame* holder : go.GetComponentsInChildren<PlacasCartelGame>(false))
            if (holder->gameObject()->name() == plate.id) holder->CreatePlaca(plate.placa);
    // Relies on regionNames, which the region step fills before any sign is built.
    SignText::ApplyRegionNames(go, record.regionValue, regionNames);
    AddAdsOnObject(go);
    Streaming(go, MapPartType::Cartel);
    return true;
}

bool GameMapManager::SetUpTrees(GameObject& go, const SaveArbol& record) {
    Layers(go, record.layer);
    auto* group = go.GetComponent<VelkorObjectGame>();
    Transform* container = go.transform()->Find("contenedor");
    if (group && (group->autoplace || group->autohide)) {
        const int count = container->childCount();
        std::vector<Transform*> trees;
        // Collected before the loop, because autohide destroys trees and would shift the child
        // indices.
        for (int i = 0; i < count; ++i) trees.push_back(container->GetChild(i));
        for (Transform* tree : trees) {
            const engine::Vector3 at = tree->position();
            // Ground tiles still waiting have no collider, so their height is asked for directly.
            // The rays below can still move the tree onto something that does exist there.
            if (group->autoplace)
                if (std::optional<float> ground = DeferredGroundHeight(at))
                    tree->SetPosition(engine::Vector3(at.x, *ground, at.z));
            // Casts straight down from height 500 to height 0 at the tree's original x and z.
            for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                     engine::Vector3(at.x, 500, at.z), engine::Vector3(0, -1, 0), 500)) {
                const GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
                // Helper objects named "collider" and the plates of signs are not ground: a tree
                // must not be lifted onto them.
                if (!object || object->name() == "collider") continue;
                const Transform* parent = object->transform()->parent();
                if (parent && parent->gameObject()->name() == "placas") continue;
                if (group->autoplace) tree->SetPosition(engine::Vector3(at.x, hit.point.y, at.z));
                if (group->autohide &&
                    (Contains(object->name(), "ruta") || Contains(object->name(), "banquina"))) {
                    // The tree stood on a road or its shoulder. The loop has to end here, since
                    // the remaining hits would move a destroyed object.
                    engine::Object::DestroyImmediate(tree->gameObject());
                    break;
                }
            }
        }
    }
    treeBlock_.SetFloat("_Alpha", treeAlpha);
    treeBlock_.SetFloat("_AmbientMultiplier", treeAmbientMul);
    for (engine::Renderer* renderer : go.GetComponentsInChildren<engine::Renderer>(false))
        renderer->SetPropertyBlock(treeBlock_);
    Streaming(go, MapPartType::Tree);
    return true;
}

// Copies the places of the job's two checkpoints from the map into the player's job. They have to
// be copied because `escenario` is emptied at the end of loading. Without a job, nothing happens.
void GameMapManager::JobEndPoints() {
    // A lesson's job brings its own places; the player's job is not the one on this map.
    const LevelManager* level = LevelManager::Existing();
    if (level && level->mode == LevelMode::Tutorial) return;
    PlayerManager* player = PlayerManager::Existing();
    CurrentJobSaveData* job = player && player->profile ? player->profile->currentJob.get() : nullptr;
    if (!job) return;
    for (const SaveCheckpoint& point : escenario.checkpoints) {
        if (point.checkpointId == job->fromCPid) {
            job->fromGPSPos = point.gpsPos;
            job->fromCheckpointPos = point.pos;
            job->fromCheckpointRot = point.eulerRot;
        } else if (point.checkpointId == job->toCPid) {
            job->toGPSPos = point.gpsPos;
            job->toCheckpointPos = point.pos;
            job->toCheckpointRot = point.eulerRot;
        }
    }
}

// Creates the start places for truck and trailer; points with other ids are only logged. The homes
// become children of the map, so the next build clears them away with everything else. If an id
// appears twice, the later point wins.
void GameMapManager::SpecialPoints() {
    engine::Log::Info("Special points: " + std::to_string(escenario.specialPoints.size()));
    for (const SaveSpecialPoint& point : escenario.specialPoints) {
        engine::Log::Info("Procesando special point: " + point.id + " pos " + Text(point.pos) + " rot " +
                          Text(point.eulerRot));
        const bool truck = point.id == "truck_spawn";
        if (!truck && point.id != "trailer_spawn") continue;
        engine::Log::Info(std::string(truck ? "Encontre truck spawn en " : "Encontre trailer spawn en ") +
                          Text(point.pos));
        GameObject* home = GameObject::Create(truck ? "truckHome" : "trailerHome");
        home->transform()->SetPosition(point.pos);
        home->transform()->SetEulerAngles(point.eulerRot);
        home->transform()->SetParent(transform(), true);
        (truck ? truckHome : trailerHome) = home->transform();
    }
}

// Can be called again for another map, since the results of the last one are reset first. The text
// is taken by value because the routine is suspended several times and a reference could outlive
// the caller's string.
engine::Routine GameMapManager::CreateEscenarioFromJson(std::string json) {
    failed_ = false;
    skippedRecords = 0;
    builtParts = 0;
    missingTemplates = 0;
    triedRecords = 0;
    escenarioLoaded = false;
    waypoints.clear();
    roadGraph.Clear();
    regionNames.clear();
    regions.clear();
    ciudadesTransforms.clear();
    talleres.clear();
    gasStations.clear();
    truckHome = nullptr;
    trailerHome = nullptr;
    LampMaterials();
    engine::Log::Info("[GameMapManager] Creando Escenario.");
    OnStatusChanged.Invoke("Creating escenario...");
    // Needs the immediate destroy: the loop waits for childCount to fall, and a destroy put off to
    // the end of the frame would keep it running forever.
    while (transform()->childCount() > 0)
        engine::Object::DestroyImmediate(transform()->GetChild(0)->gameObject());
    ReleaseObjects();
    meshes_.Clear();
    laterTemplates_.clear();
    deferredTiles_.clear();
    // Starts from an empty record, so nothing of the previous map shows through where the new text
    // leaves a field out.
    escenario = SaveEscenario{};
    if (json.empty() || !engine::FromJsonString(json, escenario, "map")) {
        Fail("Its data cannot be read.");
        co_return;
    }
    // A coordinate out of the world would reach the road graph and the physics as nonsense.
    if (std::optional<std::string> problem = MapContentsCheck::PositionsProblem(escenario)) {
        Fail(*problem);
        co_return;
    }
    if (QRN2Manager* boot = QRN2Manager::Existing())
        if (FadeInOutManager* fader = FadeInOutManager::Existing())
            fader->SetSecondaryText(boot->GetRandomTip());
    // Runs before anything is built, because it needs only the checkpoints just read.
    JobEndPoints();

    co_await Progress(0.1f, "setting_up_regions", "Setting up regions...");
    for (const SaveRegion& region : escenario.regiones) {
        if (regions.contains(region.name)) {
            // A second region of one name would make its signs ambiguous; the first one stays.
            engine::Log::Warning("[GameMapManager] Region repetida \"" + region.name + "\"; se omite.");
            ++skippedRecords;
            continue;
        }
        regionNames.push_back(region.name);
        GameObject* go = GameObject::Create(region.name);
        go->transform()->SetPosition(region.pos);
        go->transform()->SetEulerAngles(region.eulerRot);
        go->transform()->SetParent(transform(), true);
        regions[region.name] = go->transform();
    }

    // Saved positions are world positions, so the pose is set while the part has no parent yet,
    // and attaching it to the map keeps that pose.
    auto placed = [this](GameObject& go, const engine::Vector3& pos, const engine::Vector3& euler) {
        go.transform()->SetPosition(pos);
        go.transform()->SetLocalEulerAngles(euler);
        go.transform()->SetParent(transform(), true);
    };
    // The categories below refer to the records through `e` and run across several frames.
    // `escenario` must therefore stay untouched until the last phase is done.
    const SaveEscenario& e = escenario;
    Category cities{"ciudad",
                    [&] { return int(e.ciudades.size()); },
                    [&](int i) { return e.ciudades[i].id; },
                    [&](int i) { return e.ciudades[i].id + "(Clone)"; },
                    [&](int i, GameObject& go) { placed(go, e.ciudades[i].pos, e.ciudades[i].eulerRot); },
                    [&](int i, GameObject& go) { return SetUpCity(go, e.ciudades[i]); }};
    // Roads are named by template and not by id, because the table of extra objects lists them
    // under that name.
    Category roads{"ruta",
                   [&] { return int(e.rutas.size()); },
                   [&](int i) { return e.rutas[i].gamePrefab; },
                   [&](int i) { return e.rutas[i].gamePrefab; },
                   [&](int i, GameObject& go) { placed(go, e.rutas[i].pos, e.rutas[i].eulerRot); },
                   [&](int i, GameObject& go) { return SetUpRoad(go, e.rutas[i]); }};
    Category buildings{
        "edificio",
        [&] { return int(e.edificios.size()); },
        [&](int i) { return e.edificios[i].gamePrefab; },
        [&](int i) { return e.edificios[i].id; },
        [&](int i, GameObject& go) { placed(go, e.edificios[i].pos, e.edificios[i].eulerRot); },
        [&](int i, GameObject& go) { return SetUpBuilding(go, e.edificios[i]); }};
    Category yards{"logistica",
                   [&] { return int(e.logisticas.size()); },
                   [&](int i) { return e.logisticas[i].gamePrefab; },
                   [&](int i) { return e.logisticas[i].id; },
                   [&](int i, GameObject& go) { placed(go, e.logisticas[i].pos, e.logisticas[i].eulerRot); },
                   [&](int i, GameObject& go) { return SetUpLogistics(go, e.logisticas[i]); }};
    Category terrains{"terreno",
                      [&] { return int(e.terrenos.size()); },
                      [&](int i) { return e.terrenos[i].gamePrefab; },
                      [&](int i) { return e.terrenos[i].id; },
                      [&](int i, GameObject& go) { placed(go, e.terrenos[i].pos, e.terrenos[i].eulerRot); },
                      [&](int i, GameObject& go) { return SetUpTerrain(go, e.terrenos[i]); },
                      [&](int i) {
                          // The holder gets exactly the pose the tile would have had, since
                          // BuildDeferredGround copies it from there.
                          return DeferGround(e.terrenos[i], [&](GameObject& holder) {
                              placed(holder, e.terrenos[i].pos, e.terrenos[i].eulerRot);
                          });
                      },
                      [&](int i) { return ShapedGround(e.terrenos[i]); }};
    // The roadside ad boards build their own signs.
    std::vector<const SaveCartel*> signList;
    // Stores pointers into `escenario`, which remain valid because its list of signs does not
    // change during the phases.
    for (const SaveCartel& sign : e.carteles)
        if (sign.id != "cartel_ruta_publi" && sign.id != "cartel_ruta_alto") signList.push_back(&sign);
    Category signs{"cartel",
                   [&] { return int(signList.size()); },
                   [&](int i) { return signList[i]->gamePrefab; },
                   [&](int i) { return signList[i]->id; },
                   [&](int i, GameObject& go) { placed(go, signList[i]->pos, signList[i]->eulerRot); },
                   [&](int i, GameObject& go) { return SetUpSign(go, *signList[i]); }};
    const GraphicSettings* graphics = Graphics();
    const int treesAmount = graphics ? graphics->treesAmount : 3;
    // Lowers the number at the end of the name to suit the setting: "arbol_3" becomes "arbol_1" at
    // amount 1 and "arbol_2" at amount 2. The empty name returns early because back() on an empty
    // string is undefined.
    auto treeName = [&](int i) {
        std::string name = e.arboles[i].gamePrefab;
        if (name.empty()) return name;
        if (treesAmount == 1 && (Contains(name, "2") || Contains(name, "3")))
            name.back() = '1';
        else if (treesAmount == 2 && Contains(name, "3"))
            name.back() = '2';
        return name;
    };
    Category trees{"arbol",
                   [&] { return treesAmount == 0 ? 0 : int(e.arboles.size()); },
                   [&](int i) { return e.arboles[i].gamePrefab; },
                   treeName,
                   [&](int i, GameObject& go) { placed(go, e.arboles[i].pos, e.arboles[i].eulerRot); },
                   [&](int i, GameObject& go) { return SetUpTrees(go, e.arboles[i]); },
                   [&](int i) {
                       return DeferTrees(e.arboles[i], treeName(i), [&](GameObject& holder) {
                           placed(holder, e.arboles[i].pos, e.arboles[i].eulerRot);
                       });
                   }};
    Category props{"prop",
                   [&] { return int(e.props.size()); },
                   [&](int i) { return e.props[i].gamePrefab; },
                   [&](int i) { return e.props[i].id; },
                   [&](int i, GameObject& go) { placed(go, e.props[i].pos, e.props[i].eulerRot); },
                   [&](int i, GameObject& go) {
                       Layers(go, e.props[i].layer);
                       Streaming(go, MapPartType::Prop);
                       return true;
                   }};

    co_await Progress(0.2f, "setting_up_cities", "Building cities...");
    co_await Phase(cities);
    engine::AssetLoader::ReleaseUnused();
    co_await Progress(0.3f, "setting_up_roads", "Generating roads...");
    const int beforeRoads = builtParts;
    co_await Phase(roads);
    // Counts the roads that were built, for the ground check after the terrain phase. With 40
    // parts before the roads and 52 after them this is 12.
    const int groundParts = builtParts - beforeRoads;
    engine::AssetLoader::ReleaseUnused();
    co_await Progress(0.4f, "setting_up_buildings", "Placing buildings...");
    co_await Phase(buildings);
    engine::AssetLoader::ReleaseUnused();
    co_await Progress(0.5f, "setting_up_logistics", "Organizing logistics...");
    co_await Phase(yards);
    engine::AssetLoader::ReleaseUnused();
    co_await Progress(0.6f, "setting_up_terrains", "Loading terrains...");
    // Must be decided before the terrain phase, because DeferGround reads it for each tile. It
    // counts ground tiles only, and a map with no more than the limit gets its tiles built
    // straight away.
    deferGround_ = std::count_if(e.terrenos.begin(), e.terrenos.end(), [](const SaveTerreno& tile) {
                       return MapPartTemplates::IsGroundTile(tile.gamePrefab);
                   }) > kGroundTilesBuiltAtOnce;
    const int beforeTerrains = builtParts;
    co_await Phase(terrains);
    engine::AssetLoader::ReleaseUnused();
    // Tiles kept for later count as built, so a fully deferred ground passes. With 12 roads built
    // and no terrain the sum is 12 and the map goes on; it is refused only at 0. A map that names
    // neither roads nor terrain is not refused here.
    if ((!e.rutas.empty() || !e.terrenos.empty()) && groundParts + builtParts - beforeTerrains == 0) {
        // Roads and terrain named, none built: the rig would start falling.
        Fail(LevelText("map_error_no_ground", "None of its roads or terrain could be built."));
        co_return;
    }
    co_await Progress(0.7f, "setting_up_road_signs", "Placing road signs...");
    co_await Phase(signs);
    engine::AssetLoader::ReleaseUnused();
    co_await Progress(0.75f, "setting_up_vegetation", "Generating vegetation...");
    keptTrees_ = 0;
    // The footprints are filed after roads, buildings and terrain and dropped right after the
    // trees, the phase they are made for.
    FileFootprints(e);
    co_await Phase(trees);
    footprints_.Clear();
    engine::AssetLoader::ReleaseUnused();
    co_await Progress(0.8f, "setting_up_special_points", "Setting up special points...");
    SpecialPoints();
    if (!truckHome || !trailerHome) {
        // Vehicles without a home would be placed nowhere: the map is refused.
        Fail(std::string("It has no place where the ") + (truckHome ? "trailer" : "truck") + " starts (\"" +
             (truckHome ? "trailer_spawn" : "truck_spawn") + "\").");
        co_return;
    }
    co_await Progress(0.85f, "setting_up_props", "Loading props...");
    co_await Phase(props);
    engine::AssetLoader::ReleaseUnused();
    // Checked after the last phase, so the share covers records of all categories. With 30 missing
    // among 400 tried it is 0.075. Copies are counted, not distinct templates, so one missing
    // template that is used often can be enough to refuse the map.
    if (triedRecords > 0 && float(missingTemplates) > maxMissingTemplateShare * float(triedRecords)) {
        engine::Log::Error("[GameMapManager] " + std::to_string(missingTemplates) + " of " +
                           std::to_string(triedRecords) + " records name templates the game lacks.");
        Fail(LevelText("map_error_missing_parts",
                       "Too many of its parts do not exist in this version of the game."));
        co_return;
    }
    co_await Progress(0.9f, "setting_up_waypoints", "Setting up waypoints...");
    // Comes after the phases that collect waypoints, and before the road graph that is built from
    // them.
    SetUpWaypoints();
    roadGraph.Build(*transform(), waypoints);
    if (FadeInOutManager* fader = FadeInOutManager::Existing()) fader->SetProgressbar(1.0f);
    onProgress.Invoke(1.0f);
    engine::AssetLoader::ReleaseUnused();

    engine::Log::Info("[GameMapManager] World has been created!");
    OnStatusChanged.Invoke("Escenario created.");
    // Fired while escenarioLoaded is still false; a listener that needs the flag set has to use
    // OnMapLoaded, which follows a frame later.
    onWorldCreated.Invoke();
    escenarioLoaded = true;
    // Frees the parsed records. Kept ground tiles are not affected, as they carry their own
    // copies.
    escenario = SaveEscenario{};
    // The kept tree groups stand on the heights of the ground tiles not yet built.
    if (keptTrees_ == 0) deferredTiles_.clear();
    if (QRN2Manager* boot = QRN2Manager::Existing()) boot->UnloadUnusedAssets(1);
    StartCoroutine(CheckPlayerDistanceToCities(), "CheckPlayerDistanceToCities");
    co_await engine::NextFrame();
    OnMapLoaded.Invoke();
}

// Checks every 5 seconds, for as long as the manager runs it, whether the truck is near a city,
// and sets the map scale to match. Rounds without a level or a vehicle are skipped.
engine::Routine GameMapManager::CheckPlayerDistanceToCities() {
    while (true) {
        co_await engine::WaitForSeconds(5.0f);
        LevelManager* level = LevelManager::Existing();
        if (!level || !level->currentVehicleGo) continue;
        // Starts from the scale for open country; the loop below switches it off when a city is
        // near enough.
        level->ChangeMapScale(true);
        const engine::Vector3 truck = level->currentVehicleGo->transform()->position();
        float nearest = 10000.0f;
        for (const auto& city : ciudadesTransforms) {
            if (!city) continue;
            nearest = std::min(nearest, engine::Vector3::Distance(truck, city->position()));
            // Tests the smallest distance so far: with cities at 900 m and 150 m, the first leaves
            // the scale alone and the second, under 200 m, changes it.
            if (nearest < 200.0f) level->ChangeMapScale(false);
        }
    }
}

}  // namespace game
