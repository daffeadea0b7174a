#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartStatus.h"

namespace game {

namespace {

// m: how far a part of an unknown template is taken to reach from its centre.
constexpr float kUnknownReach = 150.0f;

// m, the radius of the circle round a part's centre that holds its footprint.
float Reach(const std::string& key, const engine::Vector3& scale) {
    const MapPartShape* shape = MapPartCatalog::Find(key);
    if (!shape) return kUnknownReach;
    const float grow = scale == engine::Vector3::zero()
                           ? 1.0f
                           : std::max({std::fabs(scale.x), std::fabs(scale.z), 1.0f});
    return 0.5f * std::hypot(shape->sizeX, shape->sizeZ) * grow;
}

}  // namespace

void GameMapManager::FileFootprints(const SaveEscenario& map) {
    footprints_.Clear();
    for (const SaveRuta& road : map.rutas) footprints_.Add(road.pos.x, road.pos.z, Reach(road.gamePrefab, road.scale));
    for (const SaveCiudad& town : map.ciudades)
        footprints_.Add(town.pos.x, town.pos.z, Reach(town.id, engine::Vector3::zero()));
    for (const SaveEdificio& site : map.edificios)
        footprints_.Add(site.pos.x, site.pos.z, Reach(site.gamePrefab, engine::Vector3::zero()));
    for (const SaveLogistica& yard : map.logisticas)
        footprints_.Add(yard.pos.x, yard.pos.z, Reach(yard.gamePrefab, engine::Vector3::zero()));
}

bool GameMapManager::DeferTrees(const SaveArbol& record, const std::string& name,
                                const std::function<void(engine::GameObject&)>& place) {
    const MapPartShape* shape = deferGround_ ? MapPartCatalog::Find(record.gamePrefab) : nullptr;
    if (!shape || shape->category != MapPartCategory::Trees || !engine::AssetLoader::KeyExists(record.gamePrefab))
        return false;
    // A group whose trees could stand on a road is built now, while every road is there to drop
    // them from.
    const float reach = 0.5f * std::hypot(shape->sizeX, shape->sizeZ);
    if (footprints_.Meets(record.pos.x, record.pos.z, reach)) return false;
    engine::GameObject& holder = *engine::GameObject::Create(name);
    place(holder);
    auto* status = holder.AddComponent<MapPartStatus>();
    status->Init(MapPartType::Tree, int(std::ceil(std::max(shape->sizeX, shape->sizeZ))));
    status->isActive = false;
    engine::Ref<GameMapManager> self = this;
    engine::Ref<engine::GameObject> kept = &holder;
    status->buildWhenInRange = [self, kept, record, name] {
        if (self && kept) self->BuildDeferredTrees(record, name, *kept);
    };
    ++keptTrees_;
    return true;
}

void GameMapManager::BuildDeferredTrees(const SaveArbol& record, const std::string& name,
                                        engine::GameObject& holder) {
    const SharedPartMeshes::Use sharing(&meshes_);
    if (engine::GameObject* go = Instantiate(laterTemplates_, record.gamePrefab, "arbol")) {
        go->SetName(name);
        engine::Transform* own = go->transform();
        own->SetParent(transform(), false);
        own->SetLocalPosition(holder.transform()->localPosition());
        own->SetLocalRotation(holder.transform()->localRotation());
        if (!own->Find("contenedor") || !SetUpTrees(*go, record)) {
            engine::Log::Warning("[GameMapManager] arbol \"" + name + "\" sin las piezas que necesita; se omite.");
            engine::Object::DestroyImmediate(go);
        }
    }
    // The holder may be in the middle of its own measure: it goes at the end of the frame.
    engine::Object::Destroy(&holder);
}

}  // namespace game
