/*
 * Repaints built map parts by swapping shared materials or shifting mesh UVs. Each change starts
 * from a PartePintable, climbs from its object to the owning map part, and works on what it finds
 * there: terrain and UV changes collect all markers with the same key, so the detail levels stay
 * alike, while a verge change touches one renderer. The terrain must be painted before a verge
 * that is to match it, because the verge takes the material the terrain has at that moment.
 */
#include "game/world/VelkorPainter.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/world/GroundMaterials.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

namespace {

// The paintable markers of the part that owns `object` whose key is `key`, inactive ones included.
std::vector<Pintable*> MarkersOf(engine::GameObject* object, const std::string& key,
                                 VelkorObjectGame** owner) {
    // The owner is written even when none is found, so the caller gets null rather than a stale
    // pointer.
    std::vector<Pintable*> found;
    auto* part = object ? object->GetComponentInParent<VelkorObjectGame>(true) : nullptr;
    if (owner) *owner = part;
    if (!part) return found;
    for (Pintable* marker : part->GetComponentsInChildren<Pintable>(true))
        if (VelkorObjectGame::MarkerKey(marker->gameObject()->name()) == key) found.push_back(marker);
    return found;
}

}  // namespace

// Materials set beforehand are kept; only an empty list or a missing verge material is filled in.
void VelkorPainter::Awake() {
    if (terrains.empty()) terrains = GroundMaterials::Terrains();
    if (!banquina) banquina = GroundMaterials::Banquina();
}

void VelkorPainter::CambiarTerreno(PartePintable& pintableTerreno, int) {
    // The index comes from the part, not from the second argument. With 4 materials, 0 to 3 are
    // used as they are, while -1 or 4 warns and becomes 0. The correction is stored even when the
    // list is empty and nothing can be painted.
    if (pintableTerreno.textureIndex < 0 || pintableTerreno.textureIndex >= int(terrains.size())) {
        engine::Log::Warning("[VelkorPainter] No hay material de terreno " +
                             std::to_string(pintableTerreno.textureIndex) + " para \"" + pintableTerreno.id +
                             "\"; se usa el primero.");
        pintableTerreno.textureIndex = 0;
    }
    if (terrains.empty()) return;
    const std::shared_ptr<engine::Material>& material = terrains[size_t(pintableTerreno.textureIndex)];
    for (Pintable* marker : MarkersOf(pintableTerreno.go.get(), pintableTerreno.id, nullptr))
        if (auto* renderer = marker->GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(material);
}

void VelkorPainter::CambiarBanquina(PartePintable& parte, int indexMaterial) {
    engine::GameObject* verge = parte.go.get();
    auto* road = verge ? verge->GetComponentInParent<RutaGame>(true) : nullptr;
    PartePintable* terrain = road ? road->GetPartePintable("terreno") : nullptr;
    // Any nonzero index is stored as 1, so 3 becomes 1. This happens before the checks below, so
    // the choice is remembered even when no material can be set.
    parte.textureIndex = indexMaterial != 0 ? 1 : 0;
    // Also covers a null verge: without it there is no road and hence no terrain, so verge can be
    // used from here on.
    if (!terrain || !terrain->go) return;
    auto* renderer = verge->GetComponent<engine::Renderer>();
    if (!renderer) return;
    if (parte.textureIndex == 1) {
        if (auto* beside = terrain->go->GetComponent<engine::Renderer>())
            renderer->SetSharedMaterial(beside->sharedMaterial());
    } else if (banquina) {
        renderer->SetSharedMaterial(banquina);
    }
}

void VelkorPainter::CambiarUV(PartePintable& parte, int indexUV, bool) {
    if (!parte.go) return;
    VelkorObjectGame* part = nullptr;
    const std::vector<Pintable*> markers =
        MarkersOf(parte.go.get(), VelkorObjectGame::MarkerKey(parte.go->name()), &part);
    const PartePintableScheme* scheme = part ? part->GetPartePintableScheme(parte.id) : nullptr;
    if (!scheme) return;
    newUVPoints.clear();
    const int sets = int(scheme->uvSet.size());
    // An index equal to the number of sets means "leave the UVs alone" and gives no warning. With
    // 3 sets, 0 to 2 move the UVs, 3 does nothing, and 4 or -1 warns.
    if (indexUV == sets) return;
    if (indexUV < 0 || indexUV > sets || !scheme->uvSet[size_t(indexUV)].uvSetData) {
        engine::Log::Warning("[VelkorPainter] \"" + parte.id + "\" no tiene el juego de UV " +
                             std::to_string(indexUV) + ".");
        return;
    }
    const engine::Vector2 target = scheme->uvSet[size_t(indexUV)].uvSetData->pos;
    engine::Vector2 minimum(1, 1);
    for (Pintable* marker : markers) {
        auto* filter = marker->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        // This object's own mesh: the other instances of the template keep their UVs.
        std::shared_ptr<engine::Mesh> mesh = filter->mesh();
        newUVPoints.clear();
        // The lowest u and lowest v are sought separately. If the first mesh has UVs (0.25, 0.75)
        // and (0.5, 0.5) and the target is (0.5, 0), the corner is (0.25, 0.5) and the UVs become
        // (0.5, 0.25) and (0.75, 0).
        for (const engine::Vector2& uv : mesh->uv())
            minimum = engine::Vector2(std::min(minimum.x, uv.x), std::min(minimum.y, uv.y));
        for (const engine::Vector2& uv : mesh->uv()) newUVPoints.push_back(uv - minimum + target);
        mesh->SetUV(newUVPoints);
    }
}

}  // namespace game
