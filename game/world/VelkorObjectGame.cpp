/*
 * Gives a map part its paintable parts, render layers, light masks and detail-level lookups.
 * Creation fills partesPintables by matching marker objects with the entries of the paint scheme,
 * so paintScheme and the child objects must be in place before OnCreated runs; later lookups by id
 * read that map. Layer changes walk the meshes at once and reach the ad folder through a delayed
 * routine. A logistics yard also holds the handle of its wall from the load until it is destroyed.
 */
#include "game/world/VelkorObjectGame.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartPieces.h"
#include "game/world/RutaLightController.h"
#include "game/world/Visible.h"
#include "game/world/WaypointGame.h"

namespace game {

// Erases five characters from the first "_LOD" on, so "terreno_LOD0" and "terreno_LOD2" both give
// "terreno", which lets one key find every detail level. A name without "_LOD" is its own key.
std::string VelkorObjectGame::MarkerKey(const std::string& objectName) {
    std::string key = objectName;
    const std::size_t at = key.find("_LOD");
    if (at != std::string::npos) key.erase(at, 5);
    return key;
}

void VelkorObjectGame::Awake() {
    OnCreated();
}

void VelkorObjectGame::OnCreated() {
    AwakePartesPintables();
    RemoverPasto();
}

// Registers at most one object per scheme id: the first active marker whose name, less "_LOD0",
// equals the id. For the id "terreno" that is "terreno_LOD0"; "terreno_LOD1" is passed over.
// Running it again keeps existing entries, since keys already in the map are skipped. Without a
// scheme the map stays as it is.
void VelkorObjectGame::AwakePartesPintables() {
    if (!paintScheme) return;
    const std::vector<Pintable*> markers = GetComponentsInChildren<Pintable>(false);
    for (const PartePintableScheme& scheme : paintScheme->partesPintables) {
        for (Pintable* marker : markers) {
            engine::GameObject* object = marker->gameObject();
            const std::string& name = object->name();
            const std::size_t at = name.find("_LOD0");
            if (!object->activeInHierarchy() || at == std::string::npos) continue;
            const std::string key = std::string(name).erase(at, 5);
            if (key != scheme.id || partesPintables.contains(key)) continue;
            partesPintables.emplace(
                key, PartePintable(scheme.id, scheme.nombre, 0,
                                   scheme.uvSet.empty() ? nullptr : scheme.uvSet.front().uvSetData, object));
        }
    }
}

// Looks at direct children only and stops at the first "flores_LOD0", whether or not it has a
// collider. The flowers themselves stay.
void VelkorObjectGame::RemoverPasto() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->name() != "flores_LOD0") continue;
        if (auto* collider = child->GetComponent<engine::Collider>()) engine::Object::Destroy(collider);
        return;
    }
}

PartePintable* VelkorObjectGame::GetPartePintable(const std::string& parteId) {
    auto found = partesPintables.find(parteId);
    return found == partesPintables.end() ? nullptr : &found->second;
}

// The id is ignored: the result holds every registered part, in key order. The pointers lead into
// partesPintables and last as long as their entries.
std::vector<PartePintable*> VelkorObjectGame::GetPartesPintables(const std::string&) {
    std::vector<PartePintable*> all;
    for (auto& [key, parte] : partesPintables) all.push_back(&parte);
    return all;
}

const PartePintableScheme* VelkorObjectGame::GetPartePintableScheme(const std::string& parteId) const {
    if (!paintScheme) return nullptr;
    const auto& parts = paintScheme->partesPintables;
    // Searched from the back, so the last entry wins where an id is repeated.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (it->id == parteId) return &*it;
    return nullptr;
}

std::vector<engine::Renderer*> VelkorObjectGame::GetRenderersOfLOD(int lodIndex,
                                                                   const std::string& lodGroupName) const {
    std::vector<engine::Renderer*> renderers;
    for (engine::LODGroup* group : GetComponentsInChildren<engine::LODGroup>(true)) {
        if (group->gameObject()->name() != lodGroupName) continue;
        // The first group with the name decides: a level it does not have gives an empty list, and
        // a later group of the same name is not tried.
        if (lodIndex < 0 || lodIndex >= group->lodCount()) return renderers;
        for (const auto& renderer : group->GetLODs()[size_t(lodIndex)].renderers)
            if (renderer) renderers.push_back(renderer.get());
        return renderers;
    }
    return renderers;
}

engine::Renderer* VelkorObjectGame::GetFirstRendererOfLOD(int lodIndex) const {
    auto* group = GetComponentInChildren<engine::LODGroup>(true);
    if (!group || lodIndex < 0 || lodIndex >= group->lodCount()) return nullptr;
    for (const auto& renderer : group->GetLODs()[size_t(lodIndex)].renderers)
        if (renderer) return renderer.get();
    return nullptr;
}

engine::GameObject* VelkorObjectGame::GetGOFromLOD(int lodIndex, const std::string& lodGroupName,
                                                   const std::string& rendererName1,
                                                   const std::string& rendererName2) const {
    // Either name will do. Renderer order decides between them, so rendererName1 has no priority
    // over rendererName2.
    for (engine::Renderer* renderer : GetRenderersOfLOD(lodIndex, lodGroupName)) {
        const std::string& name = renderer->gameObject()->name();
        if (name == rendererName1 || name == rendererName2) return renderer->gameObject();
    }
    return nullptr;
}

void VelkorObjectGame::SetLayer(int layerIndex) {
    gameObject()->SetLayer(layerIndex);
    // Looked up by name at each call. The checks for >= 0 below keep a negative result from being
    // compared with an object's layer.
    const int gpsCoord = engine::Layers::NameToLayer("GPSCoord");
    const int gpsRoad = engine::Layers::NameToLayer("GpsRoad");
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>(true)) {
        engine::GameObject* object = filter->gameObject();
        const int layer = object->layer();
        if (object->name() == "techo_LOD0" || (gpsCoord >= 0 && layer == gpsCoord) ||
            (gpsRoad >= 0 && layer == gpsRoad))
            continue;
        object->SetLayer(layerIndex);
    }
    if (adsFolder) StartCoroutine(MoveAdsFolder(layerIndex), "MoveAdsFolder");
}

engine::Routine VelkorObjectGame::MoveAdsFolder(int layerIndex) {
    co_await engine::WaitForSeconds(0.2f);
    // The folder is tested again because it may have been destroyed during the 0.2 s wait.
    if (adsFolder) SetLayerRecursively(adsFolder.get(), layerIndex);
}

void VelkorObjectGame::SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->SetLayer(layer);
    for (int i = 0; i < obj->transform()->childCount(); ++i)
        SetLayerRecursively(obj->transform()->GetChild(i)->gameObject(), layer);
}

// Layer 13, for example, gives index 1: group "B" and the mask layerBPlayer. A layer outside 12 to
// 15 leaves layerMaskName as it was and sets the culling masks to 0, so the lights reach no layer.
void VelkorObjectGame::SetLightLayerMask(int layerIndex, Visible* vis) {
    // Layers 12 to 15 are the light groups "A" to "D".
    static constexpr const char* kGroups[] = {"A", "B", "C", "D"};
    // Shares its index with kGroups, so both tables must keep the same order.
    static constexpr uint32_t GameMapManager::*kMasks[] = {
        &GameMapManager::layerAPlayer, &GameMapManager::layerBPlayer, &GameMapManager::layerCPlayer,
        &GameMapManager::layerDPlayer};
    uint32_t mask = 0;
    if (layerIndex >= 12 && layerIndex <= 15) {
        const GameMapManager* builder = GameMapManager::Existing();
        layerMaskName = kGroups[layerIndex - 12];
        // With no map manager there is no mask to read, and the lights then reach every layer.
        mask = builder ? builder->*kMasks[layerIndex - 12] : engine::LayerMask::Everything();
    }
    for (engine::Light* light : GetComponentsInChildren<engine::Light>(true)) {
        const engine::Transform* parent = light->transform()->parent();
        // Lights directly under "LightOnlyForCartel" keep their own mask; only the immediate
        // parent is checked.
        if (parent && parent->gameObject()->name() == "LightOnlyForCartel") continue;
        light->SetCullingMask(mask);
    }
    // Comes after the group name is settled, because the controller is handed layerMaskName.
    if (auto* controller = GetComponentInChildren<RutaLightController>(false))
        controller->Setup(layerMaskName, overrideRutaLightsControl, vis);
}

void LogisticaGame::LoadMuro(const std::string& type, const std::string& name) {
    const std::string key = "Muros/" + type + "/" + name;
    // An unknown key starts no load and leaves the handle untouched.
    if (!MapPartPieces::Known(key)) return;
    handler = engine::AssetLoader::InstantiateAsync(key, transform(), false);
}

void LogisticaGame::OnDestroy() {
    // Gives back the load begun by LoadMuro; the validity check covers a yard that holds no load.
    if (handler.IsValid()) engine::AssetLoader::Release(handler);
}

std::vector<WaypointGame*> RutaGame::GetWaypoints() const {
    return GetComponentsInChildren<WaypointGame>(true);
}

}  // namespace game
