#include "engine/render/ModelPieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPalette.h"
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
    return Solid(name, parent, MaterialPalette::Shared().UnitCylinder(rodSides_), material, center,
                 Vector3(2 * radius, length, 2 * radius), Vector3(0, 0, 90));
}

MeshRenderer* ModelPieces::RodZ(const std::string& name, Transform* parent,
                                const std::shared_ptr<Material>& material, const Vector3& center,
                                float radius, float length) const {
    return Solid(name, parent, MaterialPalette::Shared().UnitCylinder(rodSides_), material, center,
                 Vector3(2 * radius, length, 2 * radius), Vector3(90, 0, 0));
}

}  // namespace engine
