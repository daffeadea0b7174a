/*
 * Builds models from child objects that each carry a mesh filter and a renderer, then can bake the
 * still ones together. Block, RodX and RodZ only work out a scale and a rotation for a shared unit
 * mesh and hand them to Solid, which makes the object through Child. MergeStill comes last, once
 * the pieces are in place: it bakes their current local transforms, so moving a merged piece
 * afterwards changes nothing on screen. It also destroys the renderers it merges, so pointers
 * returned earlier for those pieces must not be used after it.
 */
#include "engine/render/ModelPieces.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject* ModelPieces::Child(const std::string& name, Transform* parent, const Vector3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

MeshRenderer* ModelPieces::Solid(const std::string& name, Transform* parent,
                                 const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                                 const Vector3& position, const Vector3& scale, const Vector3& euler) const {
    GameObject* go = Child(name, parent, position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    // Filter and renderer are the only components added, which keeps the piece plain enough for
    // MergeStill.
    go->AddComponent<MeshFilter>(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    if (!castShadows_) renderer->SetShadowCastingMode(ShadowCastingMode::Off);
    return renderer;
}

MeshRenderer* ModelPieces::Block(const std::string& name, Transform* parent,
                                 const std::shared_ptr<Material>& material, const Vector3& center,
                                 const Vector3& size) const {
    return Solid(name, parent, MaterialPalette::Shared().UnitBox(), material, center, size);
}

MeshRenderer* ModelPieces::RodX(const std::string& name, Transform* parent,
                                const std::shared_ptr<Material>& material, const Vector3& center,
                                float radius, float length) const {
    // The scale acts along the mesh's own axes before the rotation, so the length goes into y, and
    // 90 degrees about z then lays y along x. The radius is doubled because the unit mesh is one
    // across: radius 0.4 and length 2 give a scale of (0.8, 2, 0.8).
    return Solid(name, parent, MaterialPalette::Shared().UnitCylinder(rodSides_), material, center,
                 Vector3(2 * radius, length, 2 * radius), Vector3(0, 0, 90));
}

MeshRenderer* ModelPieces::RodZ(const std::string& name, Transform* parent,
                                const std::shared_ptr<Material>& material, const Vector3& center,
                                float radius, float length) const {
    return Solid(name, parent, MaterialPalette::Shared().UnitCylinder(rodSides_), material, center,
                 Vector3(2 * radius, length, 2 * radius), Vector3(90, 0, 0));
}

int ModelPieces::MergeStill(Transform* parent) {
    if (!parent) return 0;
    struct Piece {
        GameObject* go;
        MeshFilter* filter;
        MeshRenderer* renderer;
    };
    // By material, layer and shadow settings, in the order the pieces were built.
    using Key = std::tuple<const Material*, int, ShadowCastingMode, bool, bool>;
    std::map<Key, std::vector<Piece>> groups;
    // The map sorts by material address, which can differ between runs; this list keeps the merged
    // objects in the order their first pieces were found.
    std::vector<Key> order;
    // Pieces are only collected here. The merged objects become children of the same parent, so
    // creating them inside this loop would change the list being walked.
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* go = parent->GetChild(i)->gameObject();
        // Only a plain piece: its transform, filter and renderer, and no children.
        if (go->transform()->childCount() != 0 || go->components().size() != 3) continue;
        auto* filter = go->GetComponent<MeshFilter>();
        auto* renderer = go->GetComponent<MeshRenderer>();
        if (!filter || !renderer || !filter->sharedMesh() || renderer->sharedMaterials().size() != 1 ||
            !renderer->sharedMaterial() || renderer->HasPropertyBlock() || !filter->sharedMesh()->colors().empty())
            continue;
        const Key key{renderer->sharedMaterial().get(), go->layer(), renderer->shadowCastingMode(),
                      renderer->receiveShadows(), go->activeSelf() && renderer->enabled()};
        // Hidden pieces stay as they are; merged, they would become visible.
        if (!std::get<4>(key)) continue;
        auto [it, added] = groups.try_emplace(key);
        if (added) order.push_back(key);
        it->second.push_back({go, filter, renderer});
    }
    int merged = 0;
    for (const Key& key : order) {
        const std::vector<Piece>& pieces = groups[key];
        // A lone piece gains nothing from merging and is not counted: three red pieces and one
        // blue return 3.
        if (pieces.size() < 2) continue;
        std::vector<MeshBuilder::Placed> placed;
        for (const Piece& p : pieces) {
            const Transform* t = p.go->transform();
            // Local transforms suffice, because the merged object sits at the parent's origin
            // without rotation or scale of its own.
            placed.push_back({p.filter->sharedMesh().get(),
                              Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale())});
        }
        const std::shared_ptr<Material> material = pieces.front().renderer->sharedMaterial();
        GameObject* go = Child("Merged " + material->name(), parent);
        go->SetLayer(std::get<1>(key));
        go->AddComponent<MeshFilter>(MeshBuilder::Merge(placed, "Merged " + material->name()));
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        renderer->SetShadowCastingMode(std::get<2>(key));
        renderer->SetReceiveShadows(std::get<3>(key));
        // Only now may the filters go: `placed` holds bare mesh pointers, and a filter may be the
        // last owner of its mesh.
        for (const Piece& p : pieces) {
            Object::DestroyImmediate(p.renderer);
            Object::DestroyImmediate(p.filter);
        }
        merged += static_cast<int>(pieces.size());
    }
    return merged;
}

}  // namespace engine
